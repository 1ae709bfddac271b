// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the match and drawing benchmarks share: the real catalogue and window
// pictures, loaded once per process, with text drawn as the game draws it,
// and a game window host that ignores the timer and close requests.

#include "gamewindow/GameWindowHost.h"
#include "platform/Fonts.h"
#include "render/WindowPictures.h"
#include "world/Catalogue.h"

namespace equilo {

inline const ObjectCatalogue &benchCatalogue()
{
    static const ObjectCatalogue c = [] {
        ObjectCatalogue filled;
        filled.fill();
        return filled;
    }();
    return c;
}

inline const WindowPictures &benchPictures()
{
    static const WindowPictures p = [] {
        // The frame's and the counter's texts cost what they cost in the game.
        ensureTextRendering();
        WindowPictures loaded;
        loaded.load();
        return loaded;
    }();
    return p;
}

class QuietHost : public GameWindowHost {
public:
    void setTimerEnabled(bool) override {}
    void requestClose() override {}
};

} // namespace equilo
