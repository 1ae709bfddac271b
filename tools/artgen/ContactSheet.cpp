// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/ContactSheet.h"

#include "tools/artgen/PixelFont.h"

#include <algorithm>

namespace artgen {

namespace {
// Arranges groups of pictures in rows on a sheet of fixed width, each group under its title and
// each picture above its label. The same layout code runs once to measure and once to draw, so
// both runs must move x and y alike, and drawing must never affect the position. The groups only
// point to their picture lists, which have to outlive the call. atZoom() is a separate step that
// resamples a finished sheet.
constexpr int kSheetWidth = 1040;
constexpr int kGap = 10;

void checker(Canvas &c)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.px(x, y, ((x / 8) + (y / 8)) % 2 ? qRgb(120, 120, 124) : qRgb(146, 146, 150));
}

// Copies a picture with its black left out, so the checker board shows.
void place(Canvas &sheet, const Canvas &picture, int x, int y)
{
    for (int j = 0; j < picture.height(); ++j)
        for (int i = 0; i < picture.width(); ++i)
            if (picture.at(i, j) != kClear)
                sheet.px(x + i, y + j, picture.at(i, j));
}
} // namespace

QImage contactSheet(const std::vector<SheetGroup> &groups)
{
    // First pass lays out, second draws; the height is only known after the first.
    auto layout = [&](Canvas *sheet) {
        int y = kGap;
        for (const SheetGroup &group : groups) {
            if (sheet)
                sheet->text(kGap, y, group.title, qRgb(255, 255, 255), 2);
            y += 20;
            int x = kGap, rowHeight = 0;
            for (const Picture &p : *group.pictures) {
                // Narrow pictures still take 24 pixels, which leaves room for a label wider than
                // the picture.
                const int w = std::max(p.canvas.width(), 24);
                // Starts a new row when the picture would cross the right margin at 1030. The row
                // height restarts too, so a tall picture affects only its own row.
                if (x + w > kSheetWidth - kGap) {
                    x = kGap;
                    y += rowHeight + kGap;
                    rowHeight = 0;
                }
                if (sheet) {
                    place(*sheet, p.canvas, x, y);
                    std::string label = group.title == "WINDOW" ? p.file.substr(0, p.file.find('.'))
                                                                : std::to_string(p.kind);
                    // Only ASCII letters are raised to capitals; other bytes, such as those of
                    // UTF-8 sequences, pass unchanged.
                    for (char &ch : label)
                        if (ch >= 'a' && ch <= 'z')
                            ch = char(ch - 'a' + 'A');
                    sheet->text(x, y + p.canvas.height() + 2, label, qRgb(255, 255, 160), 1,
                                group.title != "WINDOW");
                }
                // The extra 10 rows hold the label, which starts two rows below the picture.
                rowHeight = std::max(rowHeight, p.canvas.height() + 10);
                x += w + kGap;
            }
            y += rowHeight + 2 * kGap;
        }
        return y;
    };
    const int height = layout(nullptr);
    Canvas sheet(kSheetWidth, height);
    checker(sheet);
    layout(&sheet);
    return sheet.image();
}

QImage atZoom(const QImage &sheet, int zoom)
{
    // Zoom 2 keeps the size, 4 halves it and 1 doubles it. At zoom 4 output column x reads sheet
    // column 2 * x, so every second pixel is dropped. The zoom must not be 0.
    const int w = sheet.width() * 2 / zoom, h = sheet.height() * 2 / zoom;
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.setPixel(x, y, sheet.pixel(x * sheet.width() / w, y * sheet.height() / h));
    return out;
}

} // namespace artgen
