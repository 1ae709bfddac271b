// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Вид...": how the game window is drawn on this machine. The windowed
// picture's whole factor (automatic, or ×1..×4, cut down to what the screen
// holds), the subjects' smooth motion between ticks, the town's map and the
// time and red circles left beside the counter. OK keeps the choice;
// fullscreen stays F11's in the game window.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

namespace equilo {

class SettingsKeeper;
struct InterfaceSettings;

class ViewDialog : public QDialog {
    Q_OBJECT

public:
    // automaticScale: the factor "automatic" gives on the player's screen.
    ViewDialog(const InterfaceSettings &settings, int automaticScale, QWidget *parent = nullptr);

    // 0 automatic, 1..kMaxWindowScale.
    int windowScale() const;
    bool smoothMotion() const;
    bool townMap() const;
    bool timeAndCircles() const;

    QComboBox *scaleBox = nullptr; // item i is the setting i
    QCheckBox *smoothMotionBox = nullptr;
    QCheckBox *townMapBox = nullptr;
    QCheckBox *timeAndCirclesBox = nullptr;
};

// "Вид...": the dialog over `parent`; the choice is kept when the player
// confirms it. True when it was.
bool editView(QWidget *parent, SettingsKeeper &settings);

} // namespace equilo
