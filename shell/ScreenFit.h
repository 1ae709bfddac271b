// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game window's fixed-size picture lies on a larger screen: grown
// by the largest whole factor that fits (so that every pixel stays a sharp
// square) and centred, the rest left black.

namespace equilo {

struct ScreenFit {
    int scale = 1;
    int left = 0; // the picture's top-left corner on the screen
    int top = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;

    // The picture's pixel under a screen point (rounded towards minus
    // infinity, so points left of or above the picture give negative ones).
    int pictureX(int screenX) const;
    int pictureY(int screenY) const;
    bool coversPoint(int screenX, int screenY) const;
};

// The scale is at least 1: on a screen smaller than the picture it is
// centred unscaled and its edges are cut off.
ScreenFit fitWholeFactor(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight);

// The whole factor of the picture in a window of its own, on a screen of
// the given size with the given free area (without panels). chosen 0 picks
// the largest factor whose picture takes at most two thirds of the screen's
// height, so that the window is neither lost on a large screen nor fills
// it; chosen 1..maxScale is the player's own. Either is cut down to the
// largest factor whose picture fits the free area whole, and is at least 1.
int windowedScale(int chosen, int maxScale, int screenHeight, int areaWidth, int areaHeight,
                  int pictureWidth, int pictureHeight);

} // namespace equilo
