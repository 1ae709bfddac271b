// SPDX-License-Identifier: GPL-3.0-or-later
// equilo-artgen: draws every picture and synthesises every sound cue of the
// game, and writes them with the Qt resource list, the icons and a contact
// sheet for review into the resources folder.
//
//   equilo-artgen <resources folder> [--review <folder>]
//
// --review also writes the contact sheet as the game shows it at zoom 3 and 4.

#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/Pictures.h"
#include "tools/artgen/Sounds.h"
#include "tools/artgen/TownPreview.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace artgen;

// Draws the pictures, saves them as PNG files and the cues as WAV files, and gathers a resource
// list entry for each on the way. Icons and the contact sheet are saved too but stay out of that
// list. A failed save is reported on stderr and clears a shared flag while the run carries on, so
// one run shows every such failure; the exit code is then 1, or 2 for wrong arguments. The picture
// lists stay alive in main because the contact sheet and the town preview reuse them.
bool save(const QImage &image, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
        std::fprintf(stderr, "equilo-artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Icons keep a real alpha channel: black around the badge becomes see-through.
QImage iconImage(const Canvas &canvas)
{
    QImage out(canvas.width(), canvas.height(), QImage::Format_ARGB32);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb c = canvas.at(x, y);
            // Other colours get full alpha forced on, so only kClear pixels turn transparent.
            out.setPixel(x, y, c == kClear ? qRgba(0, 0, 0, 0) : (c | 0xFF000000u));
        }
    return out;
}

// The resource compiler finds the file relative to the folder of the .qrc, and the alias is its
// name at run time: bitmaps/500.png loads as :/bitmaps/500.png.
std::string qrcEntry(const std::string &alias, const std::string &file)
{
    return "    <file alias=\"" + alias + "\">" + file + "</file>\n";
}

} // namespace

int main(int argc, char **argv)
{
    // Accepts one argument or exactly three, so --review without a folder is refused before
    // anything is written.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--review")) {
        std::fprintf(stderr, "usage: equilo-artgen <resources folder> [--review <folder>]\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    std::string qrc = "<!-- Written by equilo-artgen; regenerate rather than edit. -->\n"
                      "<RCC>\n  <qresource prefix=\"/\">\n";

    const std::vector<Picture> obstacles = obstaclePictures();
    const std::vector<Picture> decorations = decorationPictures();
    const std::vector<Picture> subjects = subjectPictures();
    std::vector<Picture> window = windowPictures();

    for (const auto *list : {&obstacles, &decorations, &subjects})
        for (const Picture &p : *list) {
            // The &= always calls save, even after an earlier failure; && would skip the remaining
            // files.
            ok &= save(p.canvas.image(), root + "/bitmaps/" + QString::fromStdString(p.file));
            qrc += qrcEntry("bitmaps/" + p.file, "bitmaps/" + p.file);
        }

    // The two masked pictures carry their 1-bit masks.
    const std::pair<const char *, const char *> masks[] = {{"capPicture.png", "capMask.png"},
                                                           {"tribunalPicture.png", "tribunalMask.png"}};
    // Copies of the window pictures for the sheet, each mask placed right after its picture, which
    // makes seven entries from five pictures.
    std::vector<Picture> sheetWindow;
    for (const Picture &p : window) {
        ok &= save(p.canvas.image(), root + "/form/" + QString::fromStdString(p.file));
        qrc += qrcEntry("form/" + p.file, "form/" + p.file);
        sheetWindow.push_back(p);
        for (const auto &[picture, mask] : masks)
            if (p.file == picture) {
                const QImage m = maskOf(p.canvas);
                ok &= save(m, root + "/form/" + mask);
                qrc += qrcEntry(std::string("form/") + mask, std::string("form/") + mask);
                Canvas shown(m.width(), m.height());
                // The sheet takes canvases, so the mask is redrawn as one. pixel() returns opaque
                // black as 0xFF000000, which is not zero, so the alpha has to be masked off before
                // the test. Black is drawn as kInk because kClear would count as unpainted.
                for (int y = 0; y < m.height(); ++y)
                    for (int x = 0; x < m.width(); ++x)
                        shown.px(x, y, (m.pixel(x, y) & 0xFFFFFF) ? qRgb(255, 255, 255) : kInk);
                sheetWindow.push_back({mask, 0, shown});
            }
    }

    for (const Cue &cue : soundCues()) {
        const QString path = root + "/sounds/" + QString::fromStdString(cue.file);
        // writeWav does not create folders, so the folder has to be made first; if that fails, the
        // write is not tried.
        if (!QDir().mkpath(root + "/sounds") || !writeWav(path.toStdString(), cue.format, cue.samples)) {
            std::fprintf(stderr, "equilo-artgen: cannot write %s\n", qPrintable(path));
            ok = false;
        }
        qrc += qrcEntry("sounds/" + cue.file, "sounds/" + cue.file);
    }
    qrc += "  </qresource>\n</RCC>\n";
    // The stream cannot create the root folder either, and relies on the saves above having made
    // it.
    std::ofstream(QString(root + "/resources.qrc").toStdString(), std::ios::trunc) << qrc;

    // Both %1 marks take the same size, so 16 gives icons/hicolor/16x16/apps/equilo.png.
    for (int size : {16, 32, 48, 64, 128, 256})
        ok &= save(iconImage(appIcon(size)),
                   root + QString("/icons/hicolor/%1x%1/apps/equilo.png").arg(size));

    const QImage sheet = contactSheet({{"OBSTACLES", &obstacles},
                                       {"DECORATIONS", &decorations},
                                       {"SUBJECTS", &subjects},
                                       {"WINDOW", &sheetWindow}});
    ok &= save(sheet, root + "/contact-sheet.png");
    if (argc == 4) {
        const QString review = QString::fromLocal8Bit(argv[3]);
        for (int zoom : {1, 3, 4})
            ok &= save(atZoom(sheet, zoom), review + QString("/contact-sheet-zoom%1.png").arg(zoom));
        const QImage town = townPreview(obstacles, decorations, subjects);
        for (int zoom : {1, 2, 4})
            ok &= save(atZoom(town, zoom), review + QString("/town-zoom%1.png").arg(zoom));
        // Doubled tiles of the sheet at zoom 2 and of the sheet as zoom 3
        // and 4 shrink it, small enough to inspect one by one.
        for (int zoom : {2, 3, 4}) {
            const QImage doubled = atZoom(atZoom(sheet, zoom), 1);
            // The tile number n keeps counting across rows: a sheet 2080 wide has tiles 0 and 1 in
            // the first row, 2 and 3 in the second. copy() fills whatever lies beyond the image,
            // so edge tiles are full size too.
            for (int y = 0, n = 0; y < doubled.height(); y += 700)
                for (int x = 0; x < doubled.width(); x += 1040, ++n)
                    ok &= save(doubled.copy(x, y, 1040, 700),
                               review + QString("/zoom%1-tile%2.png").arg(zoom).arg(n));
        }
    }
    return ok ? 0 : 1;
}
