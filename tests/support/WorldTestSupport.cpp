// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WorldTestSupport.h"

#include "render/GrenadePictures.h"
#include "render/RenderTargets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace equilo::testing {

// Gives world tests a catalogue and a set of pictures, each made on first use and then shared by
// the whole program, and so not to be changed by a test. The other helpers build a standard state,
// compare a drawn charge pixel by pixel, and read, write and count files in a scratch folder.
const ObjectCatalogue &catalogue()
{
    static const ObjectCatalogue *filled = [] {
        auto *c = new ObjectCatalogue;
        c->fill();
        return c;
    }();
    return *filled;
}

const WindowPictures &pictures()
{
    // Loaded once, at the first call, and never deleted, so it stays valid during the program's
    // exit.
    static const WindowPictures *loaded = [] {
        auto *p = new WindowPictures;
        p->load();
        return p;
    }();
    return *loaded;
}

bool drawnWithCharge(const GrenadeSlot &slot)
{
    const Surface &charge = pictures().charge;
    constexpr int kAt = 8;
    RenderTargets targets;
    // Leaves a margin of 8 on each side: a charge 10 wide gets a buffer 26 wide and covers columns
    // 8 to 17.
    targets.createBackBuffer(charge.width() + 2 * kAt, charge.height() + 2 * kAt);
    targets.createBlastSave();
    const Colour town = rgb(1, 2, 3);
    targets.backBuffer.fillRect(0, 0, targets.backBuffer.width(), targets.backBuffer.height(), town);
    layCharge(targets, slot, charge, {kAt, kAt});
    for (int y = 0; y < targets.backBuffer.height(); ++y)
        for (int x = 0; x < targets.backBuffer.width(); ++x) {
            const bool onCharge = x >= kAt && x < kAt + charge.width() && y >= kAt &&
                                  y < kAt + charge.height();
            // The margin must keep the background colour, so drawing outside the charge's
            // rectangle fails the check too.
            const Colour expected = onCharge ? charge.pixel(x - kAt, y - kAt) : town;
            if (targets.backBuffer.pixel(x, y) != expected)
                return false;
        }
    return true;
}

MatchState standardState(bool editorMode)
{
    MatchState state;
    state.view.screenWidth = 632;
    state.view.screenHeight = 453;
    // The view measures 627 - 5 = 622 by 373 - 100 = 273, the same as the playing area, so the
    // whole area fits in it.
    state.view.viewLeft = 5;
    state.view.viewTop = 100;
    state.view.viewRight = 627;
    state.view.viewBottom = 373;
    state.level.areaLeft = 0;
    state.level.areaTop = 0;
    state.level.areaRight = 622;
    state.level.areaBottom = 273;
    state.run.editorMode = editorMode;
    return state;
}

std::string ScratchFolder::write(const std::string &name, const std::string &content) const
{
    const std::string file = path(name);
    std::ofstream out(file, std::ios::binary);
    out << content;
    return file;
}

std::string ScratchFolder::read(const std::string &name) const
{
    // A file that cannot be opened reads as empty text, the same as an empty file.
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t ScratchFolder::fileCount() const
{
    std::size_t n = 0;
    // Counts direct entries only; a subfolder counts as one.
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder_.path()))
        ++n;
    return n;
}

} // namespace equilo::testing
