// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short note over the game window's picture for a moment (what Ctrl+M
// did to the sound). The window paints it over the surface it shows; it
// never enters the surface, so neither the run's frames nor a recording of
// them see it, and it is no window of its own: it takes no key, no click
// and no focus, and the match runs on under it.

#include "shell/ScreenFit.h"

#include <QPainter>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>

namespace equilo {

// A rectangle of the surface on the widget, where fit puts the surface.
QRect onScreen(const QRect &surfaceArea, const ScreenFit &fit);

class WindowNote {
public:
    // How long a note stays, in milliseconds.
    static constexpr int kShownMs = 1500;

    // repaint asks the window to show that part of the surface (in surface
    // pixels) again: where a note appears, and where it was once it goes.
    explicit WindowNote(std::function<void(const QRect &)> repaint);
    WindowNote(const WindowNote &) = delete;
    WindowNote &operator=(const WindowNote &) = delete;

    // Shows text for kShownMs from now, in place of a note still shown.
    void show(const QString &text);
    void hide();
    bool visible() const { return visible_; }
    const QString &text() const { return text_; }
    // Where the note stands on the surface: centred at the top of the view.
    QRect area() const { return area_; }

    // Draws the note, when shown, over what the painter has painted.
    void paint(QPainter &painter, const ScreenFit &fit) const;

private:
    std::function<void(const QRect &)> repaint_;
    QTimer timer_;
    QString text_;
    QRect area_;
    bool visible_ = false;
};

} // namespace equilo
