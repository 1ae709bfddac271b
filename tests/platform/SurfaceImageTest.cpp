// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SurfaceImage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>

using namespace equilo;

namespace {

// Every raster operation leaves its mark somewhere on a 40 x 30 surface.
Surface drawnWithEveryOperation()
{
    // The background is a colour with three different channels, so swapped red and blue would
    // show.
    Surface s(40, 30, rgb(10, 200, 30));
    // A fixed start and unsigned arithmetic, which wraps at 32 bits, give the same picture on each
    // call.
    std::uint32_t state = 7;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) {
            state = state * 1664525u + 1013904223u;
            // About one pixel in four becomes black, which the masked copy below treats as
            // transparent. The mask keeps the other colours to 24 bits.
            s.setPixel(x, y, (state >> 8) % 4 == 0 ? 0 : Colour(state >> 8) & 0xFFFFFFu);
        }
    s.fillRect(2, 12, 12, 20, rgb(255, 0, 128));
    s.ellipse(14, 12, 26, 22, rgb(0, 0, 255));
    s.rectangle(28, 12, 38, 20, rgb(255, 255, 0));
    // XOR over black and over colour, then AND, OR and a masked copy of the
    // patterned rows.
    s.line(0, 25, 40, 25, rgb(150, 50, 255), PenMode::Xor);
    s.line(0, 5, 40, 9, rgb(255, 255, 255), PenMode::Xor);
    // The copies below read from this snapshot, so no operation takes its source from the surface
    // it is writing.
    const Surface top = s;
    s.blit(0, 22, 40, 3, top, 0, 0, RasterOp::And);
    s.blit(0, 26, 40, 3, top, 0, 3, RasterOp::Or);
    // Shrinks the 40 x 10 patterned rows to 20 x 5; black source pixels leave the target as it
    // was.
    s.maskedBlit(5, 10, 20, 5, top, 0, 0, 40, 10);
    return s;
}

TEST(SurfaceImage, SurfaceMemoryIsAnOpaqueRgb32ImageOfItsColours)
{
    const Surface s = drawnWithEveryOperation();
    const QImage over = imageOverSurface(s);
    ASSERT_EQ(over.format(), QImage::Format_RGB32);
    // The image points into the surface's own memory, so the surface has to outlive it.
    EXPECT_EQ(over.constBits(), reinterpret_cast<const uchar *>(s.row(0))) << "no copy";
    const QImage copied = toQImage(s);
    ASSERT_EQ(copied.format(), QImage::Format_RGB32);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Colour c = s.pixel(x, y);
            // Colour keeps red in the low byte, QRgb keeps blue there. For example rgb(10, 200,
            // 30) is 0x1EC80A as a Colour and 0xFF0AC81E as a QRgb, with qRgb setting the alpha to
            // 255.
            const QRgb expected = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
            // The raw word, alpha included: a cleared alpha byte shows as a
            // hole on a translucent window.
            ASSERT_EQ(reinterpret_cast<const QRgb *>(over.constScanLine(y))[x], expected)
                << x << "," << y;
            ASSERT_EQ(copied.pixel(x, y), expected) << x << "," << y;
        }
    // The way back must restore each pixel exactly, so the conversion loses nothing.
    EXPECT_EQ(fromQImage(copied), s);
}

TEST(SurfaceImage, PaintsTheSameOntoOpaqueAndTranslucentScreens)
{
    const Surface s = drawnWithEveryOperation();
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(int(format));
        // Four pixels larger each way, so that drawing at (2, 2) leaves a border of two.
        QImage screen(s.width() + 4, s.height() + 4, format);
        screen.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the screen's pixels are read.
            QPainter painter(&screen);
            painter.drawImage(QPoint(2, 2), imageOverSurface(s));
        }
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                ASSERT_EQ(screen.pixel(x + 2, y + 2), toQRgb(s.pixel(x, y))) << x << "," << y;
    }
}

TEST(SurfaceImage, CopiedImagesLoseTheirAlphaAndKeepTheirColours)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(12, 34, 56, 255));
    image.setPixel(2, 0, qRgba(255, 1, 2, 255));
    // Three pixels are copied to x = 1 of a five pixel row, so the first and last must keep their
    // colour.
    Surface s(5, 1, rgb(9, 9, 9));
    copyIntoSurface(s, 1, 0, image);
    EXPECT_EQ(s.pixel(0, 0), rgb(9, 9, 9));
    EXPECT_EQ(s.pixel(1, 0), 0u) << "transparent black is black";
    EXPECT_EQ(s.pixel(2, 0), rgb(12, 34, 56));
    EXPECT_EQ(s.pixel(3, 0), rgb(255, 1, 2));
    EXPECT_EQ(s.pixel(4, 0), rgb(9, 9, 9));
    // Stored words are opaque, so black stays the one transparent colour.
    const QImage over = imageOverSurface(s);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(reinterpret_cast<const QRgb *>(over.constScanLine(0))[x], toQRgb(s.pixel(x, 0))) << x;
}

} // namespace
