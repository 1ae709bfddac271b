// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowNote.h"

#include "gamewindow/MatchSession.h"
#include "shell/FormStyle.h"

#include <QFontMetrics>

namespace equilo {

namespace {

// The note stands over the top of the view, which starts at (5, 100) of the
// window: below the frame's title and hints, above the town.
constexpr int kNoteTop = 108;
constexpr int kPadding = 6;

QFont noteFont() { return formFont("Tahoma", 14, true); }

} // namespace

WindowNote::WindowNote(std::function<void(const QRect &)> repaint) : repaint_(std::move(repaint))
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { hide(); });
}

void WindowNote::show(const QString &text)
{
    const QRect before = area_;
    const bool wasVisible = visible_;
    const QFontMetrics metrics(noteFont());
    const int width = metrics.horizontalAdvance(text) + 2 * kPadding + 2;
    const int height = metrics.height() + 2 * kPadding;
    area_ = QRect((kGameWindowWidth - width) / 2, kNoteTop, width, height);
    text_ = text;
    visible_ = true;
    timer_.start(kShownMs);
    if (wasVisible && repaint_)
        repaint_(before);
    if (repaint_)
        repaint_(area_);
}

void WindowNote::hide()
{
    timer_.stop();
    if (!visible_)
        return;
    visible_ = false;
    if (repaint_)
        repaint_(area_);
}

QRect onScreen(const QRect &surfaceArea, const ScreenFit &fit)
{
    return {fit.left + surfaceArea.x() * fit.scale, fit.top + surfaceArea.y() * fit.scale,
            surfaceArea.width() * fit.scale, surfaceArea.height() * fit.scale};
}

void WindowNote::paint(QPainter &painter, const ScreenFit &fit) const
{
    if (!visible_)
        return;
    painter.save();
    painter.translate(fit.left, fit.top);
    painter.scale(fit.scale, fit.scale);
    // Dark under light text, with the yellow of the game's captions round
    // it: readable over any part of the town.
    painter.setPen(QPen(QColor(255, 214, 0), 1));
    painter.setBrush(QColor(0, 0, 0, 200));
    painter.drawRect(area_.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.setFont(noteFont());
    painter.drawText(area_, Qt::AlignCenter, text_);
    painter.restore();
}

} // namespace equilo
