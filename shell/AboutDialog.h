// SPDX-License-Identifier: GPL-3.0-or-later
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

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    AboutDialog(std::string programVersion, QWidget *parent = nullptr);

    // The animation's state, kept from one showing to the next.
    const AboutAnimation &animation() const { return animation_; }
    QTimer *timer() const { return animationTimer_; }
    QLabel *versionLabel() const { return versionText_; }
    QLabel *scrollLabel() const { return scrollText_; }
    QPushButton *closeButton() const { return closeButton_; }

    void tick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void startAnimation();
    void stopAnimation();
    void applyColours();

    std::string programVersion_;
    AboutAnimation animation_;
    bool timerBusy = false;

    QLabel *versionText_ = nullptr;
    QLabel *scrollText_ = nullptr;
    QPushButton *closeButton_ = nullptr;
    QTimer *animationTimer_ = nullptr;
};

} // namespace equilo
