#pragma once
// The about box: the game's title, its version and the credits, with the
// drifting colours and the scrolling line of AboutAnimation.

#include "shell/AboutAnimation.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTimer;

namespace equilo {

class TForm2 : public QDialog {
public:
    TForm2(std::string programVersion, QWidget *parent = nullptr);

    // The animation's state, kept from one showing to the next.
    const AboutAnimation &animation() const { return animation_; }
    QTimer *timer() const { return Timer1; }
    QLabel *versionLabel() const { return Label3; }
    QLabel *scrollLabel() const { return ScrollString; }
    QPushButton *closeButton() const { return Button1; }

    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    void applyColours();

    std::string programVersion_;
    AboutAnimation animation_;
    bool timerBusy = false;

    QLabel *Label3 = nullptr;
    QLabel *ScrollString = nullptr;
    QPushButton *Button1 = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace equilo
