#pragma once
// A small window listing the keys of play, of the level editor and of the
// main menu. Opened with F1 from the main menu and from the game window.

#include <QDialog>

namespace equilo {

class KeyHelpWindow : public QDialog {
public:
    explicit KeyHelpWindow(QWidget *parent = nullptr);
};

// Shows the key list over `parent` and returns when it is closed.
void showKeyHelp(QWidget *parent);

} // namespace equilo
