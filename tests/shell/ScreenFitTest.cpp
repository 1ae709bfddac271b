// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's picture on a fullscreen window: the largest whole
// factor that fits, centred, and pointer positions mapped back; the whole
// factor of the windowed picture.

#include "shell/ScreenFit.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

TEST(ScreenFitTest, TheLargestWholeFactorThatFitsCentred)
{
    struct Case {
        int screenWidth, screenHeight;
        int scale, left, top;
    };
    const Case cases[] = {
        {632, 453, 1, 0, 0},       // exactly the window
        {800, 600, 1, 84, 73},     // odd margin: the extra pixel goes right and down
        {1263, 905, 1, 315, 226},  // one pixel short of twice in each direction
        {1264, 906, 2, 0, 0},      // exactly twice
        {1920, 1080, 2, 328, 87},  // the height decides
        {3840, 2160, 4, 656, 174}, // the height decides
        {2000, 4000, 3, 52, 1320}, // the width decides
        {600, 400, 1, -16, -27},   // a smaller screen cuts the edges off evenly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight));
        const ScreenFit fit = fitWholeFactor(c.screenWidth, c.screenHeight, 632, 453);
        EXPECT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.left, c.left);
        EXPECT_EQ(fit.top, c.top);
        // The picture never spills over a screen it fits on.
        if (c.screenWidth >= 632 && c.screenHeight >= 453) {
            EXPECT_LE(fit.left + 632 * fit.scale, c.screenWidth);
            EXPECT_LE(fit.top + 453 * fit.scale, c.screenHeight);
        }
    }
}

TEST(ScreenFitTest, ScreenPointsMapToThePicturesPixels)
{
    const ScreenFit fit = fitWholeFactor(1920, 1080, 632, 453); // scale 2 at 328, 87
    struct Case {
        int x, y;
        int pictureX, pictureY;
        bool covered;
    };
    const Case cases[] = {
        {328, 87, 0, 0, true},
        {329, 88, 0, 0, true}, // both screen pixels of one picture pixel
        {330, 89, 1, 1, true},
        {327, 86, -1, -1, false}, // the border left of and above the picture
        {326, 85, -1, -1, false},
        {325, 84, -2, -2, false},
        {328 + 1263, 87 + 905, 631, 452, true},
        {328 + 1264, 87 + 906, 632, 453, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(fit.pictureX(c.x), c.pictureX);
        EXPECT_EQ(fit.pictureY(c.y), c.pictureY);
        EXPECT_EQ(fit.coversPoint(c.x, c.y), c.covered);
    }
    const ScreenFit windowed = fitWholeFactor(632, 453, 632, 453);
    EXPECT_EQ(windowed.pictureX(-5), -5); // a drag beyond the window keeps going
    EXPECT_EQ(windowed.pictureY(500), 500);
}

TEST(ScreenFitTest, TheWindowedFactorTakesAtMostTwoThirdsOfTheHeightOrThePlayersOwnThatFits)
{
    struct Case {
        int chosen;
        int screenHeight, areaWidth, areaHeight;
        int scale;
    };
    const Case cases[] = {
        {0, 600, 1024, 600, 1},    // a small screen: never below 1
        {0, 768, 1366, 740, 1},    //
        {0, 1080, 1920, 1040, 1},  // 906 lines would be more than two thirds
        {0, 1358, 2560, 1358, 1},  // 906 lines are more than two thirds of 1358
        {0, 1359, 2560, 1359, 2},  // and exactly two thirds of 1359
        {0, 1440, 2560, 1400, 2},  //
        {0, 2160, 3840, 2120, 3},  // 1359 lines of 2160
        {0, 4320, 7680, 4320, 4},  // no more than the largest factor
        {0, 2160, 1900, 2160, 3},  // the width still fits three
        {0, 2160, 1800, 2160, 2},  // but not here
        {1, 2160, 3840, 2160, 1},  // the player's own
        {4, 2160, 3840, 2160, 4},  //
        {4, 1080, 1920, 1080, 2},  // cut down to what fits whole
        {3, 768, 1366, 768, 1},    //
        {9, 4320, 7680, 4320, 4},  // beyond the largest: the largest
        {2, 300, 300, 300, 1},     // smaller than the picture: 1, cut by the screen
        {-1, 1440, 2560, 1440, 2}, // below 0 counts as automatic
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("chosen " + std::to_string(c.chosen) + " on " + std::to_string(c.areaWidth) +
                     " x " + std::to_string(c.areaHeight));
        EXPECT_EQ(windowedScale(c.chosen, 4, c.screenHeight, c.areaWidth, c.areaHeight, 632, 453),
                  c.scale);
    }
    EXPECT_EQ(windowedScale(0, 4, 2160, 3840, 2160, 0, 0), 1) << "no picture, no division";
}

} // namespace
} // namespace equilo
