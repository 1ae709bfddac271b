// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game window's copy of its window surface to the screen: which part of
// the widget shows the changed pieces, and the paint of a region of it.

#include "render/WindowChanges.h"
#include "shell/ScreenFit.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace equilo {

// The widget pixels of the listed pieces, grown by the fit's scale and moved
// by its corner; the whole picture when the changes are the whole window.
QRegion screenRegion(const WindowChanges &changes, const ScreenFit &fit);

// Paints the region's part of the surface (seen as an image) where the fit
// puts it. Unscaled, each rectangle of the region is copied on its own: one
// image paint under a clip of many rectangles costs many times more.
void paintSurfaceRegion(QPainter &painter, const QImage &surface, const ScreenFit &fit,
                        const QRegion &region);

} // namespace equilo
