// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/WindowPictures.h"

#include "platform/Pictures.h"

namespace equilo {

std::string windowPicturePath(const std::string &name) { return ":/form/" + name + ".png"; }

namespace {

void loadOne(WindowPictures &pictures, Surface &target, const char *name, int width, int height)
{
    target = loadPicture(windowPicturePath(name));
    if (target.isNull()) {
        // Blank of the proper size: the drawing takes places from the sizes
        // (the blast's, the end screens'). White, so that a missing mask
        // hides nothing.
        pictures.missing.emplace_back(name);
        target = Surface(width, height, rgb(255, 255, 255));
    }
}

} // namespace

void WindowPictures::load()
{
    missing.clear();
    loadOne(*this, charge, "charge", 16, 16);
    loadOne(*this, blast, "blast", 64, 64);
    loadOne(*this, capPicture, "capPicture", 128, 64);
    loadOne(*this, capMask, "capMask", 128, 64);
    loadOne(*this, shoulderBoards, "shoulderBoards", 150, 38);
    loadOne(*this, tribunalPicture, "tribunalPicture", 300, 200);
    loadOne(*this, tribunalMask, "tribunalMask", 300, 200);
}

} // namespace equilo
