#include "platform/Surface.h"

#include "platform/Fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace equilo {

namespace {

inline Colour applyOp(Colour dst, Colour src, RasterOp op)
{
    switch (op) {
    case RasterOp::Copy: return src;
    case RasterOp::And: return dst & src;
    case RasterOp::Paint: return dst | src;
    }
    return src;
}

// Converts between our 0x00BBGGRR pixels and QImage's 0xAARRGGBB.
inline QRgb toQRgb(Colour c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
inline Colour fromQRgb(QRgb c) { return rgb(qRed(c), qGreen(c), qBlue(c)); }

} // namespace

Surface::Surface(int width, int height, Colour fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill & 0x00FFFFFFu)
{
}

void Surface::fillRect(int left, int top, int right, int bottom, Colour colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    for (int y = top; y < bottom; ++y)
        std::fill(row(y) + left, row(y) + std::max(left, right), colour);
}

void Surface::blit(int dx, int dy, int w, int h, const Surface &src, int sx, int sy, RasterOp op)
{
    // Clip against the source, then the destination, moving both origins together.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min({w, src.width_ - sx, width_ - dx});
    h = std::min({h, src.height_ - sy, height_ - dy});
    if (w <= 0 || h <= 0)
        return;
    for (int y = 0; y < h; ++y) {
        const Colour *s = src.row(sy + y) + sx;
        Colour *d = row(dy + y) + dx;
        switch (op) {
        case RasterOp::Copy: std::copy(s, s + w, d); break;
        case RasterOp::And: for (int x = 0; x < w; ++x) d[x] &= s[x]; break;
        case RasterOp::Paint: for (int x = 0; x < w; ++x) d[x] |= s[x]; break;
        }
    }
}

namespace {

// Walks the destination pixels of a stretched copy that lie inside both
// surfaces, calling f(destPixel, sourcePixel) for each.
template <typename F>
void forEachStretched(Surface &dst, int dx, int dy, int dw, int dh, const Surface &src, int sx, int sy,
                      int sw, int sh, F f)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    const int x0 = std::max(dx, 0), x1 = std::min(dx + dw, dst.width());
    const int y0 = std::max(dy, 0), y1 = std::min(dy + dh, dst.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    // Source column for each destination column, computed once per copy.
    thread_local std::vector<int> columns;
    columns.resize(std::size_t(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[std::size_t(x - x0)] = sx + int((long long)(x - dx) * sw / dw);
    for (int y = y0; y < y1; ++y) {
        const int srcY = sy + int((long long)(y - dy) * sh / dh);
        if (srcY < 0 || srcY >= src.height())
            continue;
        const Colour *s = src.row(srcY);
        Colour *d = dst.row(y);
        for (int x = x0; x < x1; ++x) {
            const int srcX = columns[std::size_t(x - x0)];
            if (srcX >= 0 && srcX < src.width())
                f(d[x], s[srcX]);
        }
    }
}

} // namespace

void Surface::stretchBlit(int dx, int dy, int dw, int dh, const Surface &src, int sx, int sy, int sw,
                          int sh, RasterOp op)
{
    if (dw == sw && dh == sh) {
        blit(dx, dy, dw, dh, src, sx, sy, op);
        return;
    }
    forEachStretched(*this, dx, dy, dw, dh, src, sx, sy, sw, sh,
                     [op](Colour &d, Colour s) { d = applyOp(d, s, op); });
}

void Surface::maskedBlit(int dx, int dy, int dw, int dh, const Surface &src, int sx, int sy, int sw,
                         int sh)
{
    forEachStretched(*this, dx, dy, dw, dh, src, sx, sy, sw, sh, [](Colour &d, Colour s) {
        if (s != 0)
            d = s;
    });
}

Colour Surface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kInvalidColour;
    return row(y)[x];
}

void Surface::setPixel(int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    row(y)[x] = colour & 0x00FFFFFFu;
}

void Surface::line(int x0, int y0, int x1, int y1, Colour colour, PenMode mode)
{
    // Bresenham, stopping before the end point.
    const int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    int err = adx - ady;
    int x = x0, y = y0;
    while (x != x1 || y != y1) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            Colour &d = row(y)[x];
            d = mode == PenMode::Xor ? (d ^ colour) & 0x00FFFFFFu : colour;
        }
        const int e2 = 2 * err;
        if (e2 > -ady) { err -= ady; x += stepX; }
        if (e2 < adx) { err += adx; y += stepY; }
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
    fillRect(left + 1, top + 1, right - 1, bottom - 1, brush);
}

namespace {

// Runs a QPainter on a copy of the surface's pixels and writes the result back.
template <typename F>
void paintWithQt(Surface &surface, F f)
{
    if (surface.isNull())
        return;
    QImage image(surface.width(), surface.height(), QImage::Format_RGB32);
    for (int y = 0; y < surface.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const Colour *s = surface.row(y);
        for (int x = 0; x < surface.width(); ++x)
            line[x] = toQRgb(s[x]);
    }
    {
        QPainter painter(&image);
        f(painter);
    }
    for (int y = 0; y < surface.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        Colour *d = surface.row(y);
        for (int x = 0; x < surface.width(); ++x)
            d[x] = fromQRgb(line[x]);
    }
}

} // namespace

void Surface::ellipse(int left, int top, int right, int bottom, Colour brush)
{
    if (right - left < 2 || bottom - top < 2)
        return;
    paintWithQt(*this, [&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(QColor::fromRgb(toQRgb(brush)));
        p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    });
}

void Surface::textOut(int x, int y, std::string_view utf8, const FontSpec &spec, Colour textColour,
                      Colour backgroundColour)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (text.isEmpty())
        return;
    const QFont font = makeFont(spec);
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    paintWithQt(*this, [&](QPainter &p) {
        p.fillRect(QRect(x, y, w, h), QColor::fromRgb(toQRgb(backgroundColour)));
        p.setFont(font);
        p.setPen(QColor::fromRgb(toQRgb(textColour)));
        p.drawText(QPoint(x, y + metrics.ascent()), text);
    });
}

} // namespace equilo
