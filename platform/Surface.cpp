// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Surface.h"

#include "platform/Fonts.h"
#include "platform/SurfaceImage.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace equilo {

namespace {

constexpr Pixel kColourBits = 0x00FFFFFFu;

// 128-bit products keep the line arithmetic exact for any int coordinates.
__extension__ typedef __int128 Wide;

// A clipped span [begin, end) of one axis.
struct Span {
    long long begin;
    long long end;
    bool empty() const { return begin >= end; }
};

Span clipSpan(long long begin, long long end, long long limit)
{
    return {std::max(begin, 0LL), std::min(end, limit)};
}

// The destination columns (or rows) of a stretched copy that lie inside the
// destination and map to a source index inside the source. The mapping is
// nearest neighbour: destination offset i takes source offset i * sourceLength
// / destLength, which repeats pixels when enlarging and drops them when
// shrinking.
struct StretchAxis {
    Span dest{0, 0};
    long long origin = 0; // destination coordinate of source offset 0
    long long sourceStart = 0;
    long long sourceLength = 0;
    long long destLength = 0;

    long long sourceAt(long long d) const
    {
        return sourceStart + (long long)(Wide(d - origin) * sourceLength / destLength);
    }
};

StretchAxis makeAxis(long long destStart, long long destLength, long long destLimit,
                     long long sourceStart, long long sourceLength, long long sourceLimit)
{
    StretchAxis axis{clipSpan(destStart, destStart + destLength, destLimit), destStart, sourceStart,
                     sourceLength, destLength};
    if (axis.dest.empty())
        return axis;
    // The mapping is monotonic, so the destinations with a valid source form
    // one run; trim both ends of it.
    if (axis.sourceAt(axis.dest.begin) < 0) {
        // First d with sourceStart + (d - origin) * sl / dl >= 0.
        const long long need = -sourceStart; // (d - origin) * sl / dl >= need
        const long long offset = (long long)((Wide(need) * destLength + sourceLength - 1) /
                                             sourceLength);
        axis.dest.begin = std::max(axis.dest.begin, destStart + offset);
    }
    if (!axis.dest.empty() && axis.sourceAt(axis.dest.end - 1) >= sourceLimit) {
        // First d with source index >= sourceLimit ends the run.
        const long long need = sourceLimit - sourceStart;
        const long long offset =
            need <= 0 ? 0 : (long long)((Wide(need) * destLength + sourceLength - 1) / sourceLength);
        axis.dest.end = std::min(axis.dest.end, destStart + offset);
    }
    return axis;
}

// Calls f(destinationPixel, sourcePixel) for every destination pixel of a
// stretched copy that lies inside both surfaces.
template <typename F>
void forEachStretched(Surface &dst, int dx, int dy, int dw, int dh, const Surface &src, int sx, int sy,
                      int sw, int sh, F f)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || dst.isNull() || src.isNull())
        return;
    const StretchAxis across = makeAxis(dx, dw, dst.width(), sx, sw, src.width());
    const StretchAxis down = makeAxis(dy, dh, dst.height(), sy, sh, src.height());
    if (across.dest.empty() || down.dest.empty())
        return;
    const int x0 = int(across.dest.begin);
    const int count = int(across.dest.end - across.dest.begin);
    if (dw == sw) {
        for (long long y = down.dest.begin; y < down.dest.end; ++y) {
            const Pixel *s = src.row(int(down.sourceAt(y))) + across.sourceAt(x0);
            Pixel *d = dst.row(int(y)) + x0;
            for (int i = 0; i < count; ++i)
                f(d[i], s[i]);
        }
        return;
    }
    // Source column of each destination column, worked out once per copy.
    thread_local std::vector<int> columns;
    columns.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        columns[std::size_t(i)] = int(across.sourceAt(x0 + i));
    for (long long y = down.dest.begin; y < down.dest.end; ++y) {
        const Pixel *s = src.row(int(down.sourceAt(y)));
        Pixel *d = dst.row(int(y)) + x0;
        const int *column = columns.data();
        for (int i = 0; i < count; ++i)
            f(d[i], s[column[i]]);
    }
}

} // namespace

Surface::Surface(int width, int height, Colour fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), toPixel(fill))
{
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

void Surface::fillRect(int left, int top, int right, int bottom, Colour colour)
{
    const Span xs = clipSpan(left, right, width_);
    const Span ys = clipSpan(top, bottom, height_);
    if (xs.empty() || ys.empty())
        return;
    for (long long y = ys.begin; y < ys.end; ++y)
        std::fill(row(int(y)) + xs.begin, row(int(y)) + xs.end, toPixel(colour));
}

void Surface::blit(int dx, int dy, int w, int h, const Surface &src, int sx, int sy, RasterOp op)
{
    // Clip against the source, then the destination, moving both origins together.
    long long dX = dx, dY = dy, sX = sx, sY = sy, W = w, H = h;
    if (sX < 0) {
        dX -= sX;
        W += sX;
        sX = 0;
    }
    if (sY < 0) {
        dY -= sY;
        H += sY;
        sY = 0;
    }
    if (dX < 0) {
        sX -= dX;
        W += dX;
        dX = 0;
    }
    if (dY < 0) {
        sY -= dY;
        H += dY;
        dY = 0;
    }
    W = std::min({W, src.width_ - sX, width_ - dX});
    H = std::min({H, src.height_ - sY, height_ - dY});
    if (W <= 0 || H <= 0)
        return;
    if (&src == this) {
        // Overlapping rectangles read the source as it was before the copy.
        const Surface copy = src;
        blit(int(dX), int(dY), int(W), int(H), copy, int(sX), int(sY), op);
        return;
    }
    for (long long y = 0; y < H; ++y) {
        const Pixel *s = src.row(int(sY + y)) + sX;
        Pixel *d = row(int(dY + y)) + dX;
        switch (op) {
        case RasterOp::Copy: std::copy_n(s, W, d); break;
        case RasterOp::And:
            for (long long x = 0; x < W; ++x)
                d[x] &= s[x];
            break;
        case RasterOp::Or:
            for (long long x = 0; x < W; ++x)
                d[x] |= s[x];
            break;
        }
    }
}

void Surface::stretchBlit(int dx, int dy, int dw, int dh, const Surface &src, int sx, int sy, int sw,
                          int sh, RasterOp op)
{
    if (dw == sw && dh == sh) {
        blit(dx, dy, dw, dh, src, sx, sy, op);
        return;
    }
    if (&src == this) {
        // A stretch onto itself would read pixels it has already written.
        const Surface copy = src;
        stretchBlit(dx, dy, dw, dh, copy, sx, sy, sw, sh, op);
        return;
    }
    switch (op) {
    case RasterOp::Copy:
        forEachStretched(*this, dx, dy, dw, dh, src, sx, sy, sw, sh, [](Pixel &d, Pixel s) { d = s; });
        break;
    case RasterOp::And:
        forEachStretched(*this, dx, dy, dw, dh, src, sx, sy, sw, sh, [](Pixel &d, Pixel s) { d &= s; });
        break;
    case RasterOp::Or:
        forEachStretched(*this, dx, dy, dw, dh, src, sx, sy, sw, sh, [](Pixel &d, Pixel s) { d |= s; });
        break;
    }
}

void Surface::maskedBlit(int dx, int dy, int dw, int dh, const Surface &src, int sx, int sy, int sw,
                         int sh)
{
    if (&src == this) {
        const Surface copy = src;
        maskedBlit(dx, dy, dw, dh, copy, sx, sy, sw, sh);
        return;
    }
    // AND with the mask keeps the destination where the source is black and
    // clears it elsewhere; OR with the source then writes the source there.
    forEachStretched(*this, dx, dy, dw, dh, src, sx, sy, sw, sh, [](Pixel &d, Pixel s) {
        if (s != kBlackPixel)
            d = s;
    });
}

Colour Surface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kInvalidColour;
    return toColour(row(y)[x]);
}

void Surface::setPixel(int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    row(y)[x] = toPixel(colour);
}

void Surface::line(int x0, int y0, int x1, int y1, Colour colour, PenMode mode)
{
    // Step t runs along the longer axis from the start point (t = 0) up to,
    // not including, the end point (t = n); the other coordinate is the
    // rounded exact position. Only the steps inside the surface are visited,
    // so lines with far-away end points cost no more than short ones.
    const long long ddx = (long long)x1 - x0, ddy = (long long)y1 - y0;
    const long long adx = ddx < 0 ? -ddx : ddx, ady = ddy < 0 ? -ddy : ddy;
    const long long n = std::max(adx, ady);
    if (n == 0 || isNull())
        return;
    const bool alongX = adx >= ady;
    const long long major0 = alongX ? x0 : y0, minor0 = alongX ? y0 : x0;
    const long long majorStep = (alongX ? ddx : ddy) < 0 ? -1 : 1;
    const long long minorStep = (alongX ? ddy : ddx) < 0 ? -1 : 1;
    const long long minorDelta = alongX ? ady : adx;
    const long long majorLimit = alongX ? width_ : height_;
    const long long minorLimit = alongX ? height_ : width_;

    // Steps whose major coordinate lies inside the surface.
    long long tBegin = 0, tEnd = n;
    if (majorStep > 0) {
        tBegin = std::max(tBegin, -major0);
        tEnd = std::min(tEnd, majorLimit - major0);
    } else {
        tBegin = std::max(tBegin, major0 - majorLimit + 1);
        tEnd = std::min(tEnd, major0 + 1);
    }
    // XOR leaves the alpha byte set.
    const Pixel pen = toPixel(colour);
    const Pixel xorPen = pen & kColourBits;
    const bool small = n < (1LL << 30); // 2 * t * minorDelta fits in 64 bits
    for (long long t = tBegin; t < tEnd; ++t) {
        const long long offset = small ? (2 * t * minorDelta + n) / (2 * n)
                                       : (long long)((Wide(2) * t * minorDelta + n) / (Wide(2) * n));
        const long long minor = minor0 + minorStep * offset;
        if (minor < 0 || minor >= minorLimit)
            continue;
        const long long major = major0 + majorStep * t;
        Pixel &d = alongX ? row(int(minor))[major] : row(int(major))[minor];
        d = mode == PenMode::Xor ? d ^ xorPen : pen;
    }
}

void Surface::polyline(const std::vector<Point> &points, Colour colour, PenMode mode)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour, mode);
}

void Surface::rectangle(int left, int top, int right, int bottom, Colour brush)
{
    if (right <= left || bottom <= top)
        return;
    fillRect(left, top, right, bottom, 0);
    if (right - left > 2 && bottom - top > 2)
        fillRect(left + 1, top + 1, right - 1, bottom - 1, brush);
}

namespace {

// The columns [first, last] of row y inside the ellipse inscribed in a w x h
// box at (left, top), sampling pixel centres; first > last when none.
struct RowSpan {
    long long first;
    long long last;
};

RowSpan ellipseRow(long long left, long long top, long long w, long long h, long long y)
{
    if (y < top || y >= top + h)
        return {1, 0};
    // In units of half a pixel from the centre: u = 2x + 1 - 2*left - w and
    // v likewise; a pixel is inside when (u/w)^2 + (v/h)^2 <= 1.
    const double v = double(2 * (y - top) + 1 - h);
    const double ratio = 1.0 - (v * v) / (double(h) * double(h));
    if (ratio < 0)
        return {1, 0};
    long long umax = (long long)std::floor(double(w) * std::sqrt(ratio) + 1e-9);
    // u has the parity of w + 1.
    if (((umax - (w + 1)) % 2 + 2) % 2 != 0)
        --umax;
    if (umax < 0)
        return {1, 0};
    const long long centre2 = 2 * left + w - 1; // twice the centre column
    return {(centre2 - umax) / 2, (centre2 + umax) / 2};
}

} // namespace

void Surface::ellipse(int left, int top, int right, int bottom, Colour brush)
{
    if (right <= left || bottom <= top || isNull())
        return;
    const long long w = (long long)right - left, h = (long long)bottom - top;
    const Span rows = clipSpan(top, bottom, height_);
    auto paint = [this](long long y, long long first, long long last, Pixel c) {
        const Span xs = clipSpan(first, last + 1, width_);
        if (!xs.empty())
            std::fill(row(int(y)) + xs.begin, row(int(y)) + xs.end, c);
    };
    const Pixel fill = toPixel(brush);
    for (long long y = rows.begin; y < rows.end; ++y) {
        const RowSpan here = ellipseRow(left, top, w, h, y);
        if (here.first > here.last)
            continue;
        const RowSpan above = ellipseRow(left, top, w, h, y - 1);
        const RowSpan below = ellipseRow(left, top, w, h, y + 1);
        // A pixel is on the outline when a neighbour across any edge is
        // outside; the rest of the row is the inside.
        long long innerFirst = here.first + 1, innerLast = here.last - 1;
        if (above.first > above.last || below.first > below.last) {
            innerFirst = 1;
            innerLast = 0;
        } else {
            innerFirst = std::max({innerFirst, above.first, below.first});
            innerLast = std::min({innerLast, above.last, below.last});
        }
        if (innerFirst > innerLast) {
            paint(y, here.first, here.last, kBlackPixel);
        } else {
            paint(y, here.first, innerFirst - 1, kBlackPixel);
            paint(y, innerFirst, innerLast, fill);
            paint(y, innerLast + 1, here.last, kBlackPixel);
        }
    }
}

void Surface::textOut(int x, int y, std::string_view utf8, const FontSpec &fontSpec, Colour textColour,
                      Colour backgroundColour)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (text.isEmpty() || isNull())
        return;
    if (!textRenderingAvailable()) {
        // No font can be used in this process (nothing it draws is seen):
        // keep the cell so the layout stays.
        const int charWidth = fontSpec.averageWidth > 0 ? fontSpec.averageWidth
                                                        : std::max(1, std::abs(fontSpec.height) / 2);
        fillRect(x, y,
                 int(std::min<long long>((long long)x + (long long)charWidth * text.size(), INT32_MAX)),
                 int(std::min<long long>((long long)y + std::abs(fontSpec.height), INT32_MAX)),
                 backgroundColour);
        return;
    }
    const TextFont &font = textFont(fontSpec);
    const long long cellWidth = QFontMetrics(font.font).horizontalAdvance(text);
    // Only the part of the cell inside the surface is rendered.
    const Span xs = clipSpan(x, (long long)x + cellWidth, width_);
    const Span ys = clipSpan(y, (long long)y + font.cellHeight, height_);
    if (xs.empty() || ys.empty())
        return;
    QImage cell(int(xs.end - xs.begin), int(ys.end - ys.begin), QImage::Format_RGB32);
    cell.fill(toQRgb(backgroundColour));
    {
        QPainter painter(&cell);
        painter.setFont(font.font);
        painter.setPen(QColor::fromRgb(toQRgb(textColour)));
        painter.drawText(QPointF(double(x - xs.begin), double(y - ys.begin + font.ascent)), text);
    }
    copyIntoSurface(*this, int(xs.begin), int(ys.begin), cell);
}

} // namespace equilo
