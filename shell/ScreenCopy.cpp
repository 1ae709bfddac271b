// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ScreenCopy.h"

namespace equilo {

QRegion screenRegion(const WindowChanges &changes, const ScreenFit &fit)
{
    // With scale 2 and left 10, a piece at x 5 of width 3 covers the widget from x 20, 6 pixels
    // wide.
    auto onScreen = [&fit](int x, int y, int w, int h) {
        return QRect(fit.left + x * fit.scale, fit.top + y * fit.scale, w * fit.scale, h * fit.scale);
    };
    if (changes.whole())
        return onScreen(0, 0, fit.pictureWidth, fit.pictureHeight);
    QRegion region;
    for (const WindowRect &r : changes.rects())
        region += onScreen(r.x, r.y, r.w, r.h);
    return region;
}

void paintSurfaceRegion(QPainter &painter, const QImage &surface, const ScreenFit &fit,
                        const QRegion &region)
{
    const QRect picture(fit.left, fit.top, surface.width() * fit.scale, surface.height() * fit.scale);
    // A scaled picture is drawn in full and the region is not looked at.
    if (fit.scale != 1) {
        painter.drawImage(picture, surface);
        return;
    }
    for (const QRect &r : region) {
        // The part outside the picture is cut off first, since the surface has no pixels for the
        // margins. Moving the rest back by the corner gives its place in the surface.
        const QRect part = r.intersected(picture);
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), surface, part.translated(-fit.left, -fit.top));
    }
}

} // namespace equilo
