// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace equilo::testing {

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
    static const WindowPictures *loaded = [] {
        auto *p = new WindowPictures;
        p->load();
        return p;
    }();
    return *loaded;
}

MatchState standardState(bool editorMode)
{
    MatchState state;
    state.view.screenWidth = 632;
    state.view.screenHeight = 453;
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
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t ScratchFolder::fileCount() const
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder_.path()))
        ++n;
    return n;
}

} // namespace equilo::testing
