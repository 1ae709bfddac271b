// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WorldTestSupport.h"

#include "world/Catalogue.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

using testing::catalogue;

// Checks the loaded pictures and names against the kind tables and against fixed values. The
// catalogue is one array shared by three groups: obstacles start at entry 0, decor at 100 and
// subjects at 200, while their picture numbers start at 1000, 5000 and 500. This helper compares a
// single entry with its kind, and the first test walks all three groups with it. The other tests
// look at the gaps between groups, the way back from a sprite to its kind, and the window pictures
// with their masks. Apart from the release test, they share one catalogue and must leave it
// unchanged.
void expectEntry(const ObjectCatalogue &c, int entry, int bitmapId, const KindInfo &kind)
{
    SCOPED_TRACE(::testing::Message() << "bitmap " << bitmapId);
    const Sprite &sprite = c.sprites[std::size_t(entry)];
    EXPECT_EQ(sprite.width, kind.width);
    EXPECT_EQ(sprite.height, kind.height);
    // A loaded picture's own size is the kind's size: obstacles take their
    // rectangle from it.
    EXPECT_EQ(sprite.bitmap.width(), kind.width);
    EXPECT_EQ(sprite.bitmap.height(), kind.height);
    EXPECT_EQ(c.objectNames[std::size_t(entry)], kind.name);
}

TEST(CatalogueTest, EveryKindIsLoadedFromTheProgramsPicturesWithItsSize)
{
    const ObjectCatalogue &c = catalogue();
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(c.missingBitmaps.empty()) << "first missing: " << c.missingBitmaps.front();
    // The last numbers follow from the counts: obstacle kinds 0 to 31 give 1000 + 31, and decor
    // kinds 0 to 42 give 5000 + 42.
    EXPECT_EQ(c.lastObstacleId, 1031);
    EXPECT_EQ(c.lastDecorId, 5042);
    for (int k = 0; k < kObstacleKindCount; ++k)
        expectEntry(c, k, 1000 + k, kObstacleKinds[std::size_t(k)]);
    // Decor kind 42, for example, is entry 142 with picture 5042.
    for (int k = 0; k < kDecorKindCount; ++k)
        expectEntry(c, 100 + k, 5000 + k, kDecorKinds[std::size_t(k)]);
    for (int k = 0; k < kSubjectKindCount; ++k)
        expectEntry(c, 200 + k, 500 + k, kSubjectKinds[std::size_t(k)]);
}

// The loops above take their expected values from the kind tables, so a mistake in a table could
// pass there. The literals here do not depend on the tables: entry 31 is the last obstacle, 142 is
// decor kind 42, and 200 is the first subject.
TEST(CatalogueTest, SpotChecksOfTheKindTables)
{
    const ObjectCatalogue &c = catalogue();
    EXPECT_EQ(c.objectNames[31], "фабрика");
    EXPECT_EQ(c.sprites[31].width, 67);
    EXPECT_EQ(c.sprites[31].height, 90);
    EXPECT_EQ(c.objectNames[142], "гориз. дорога: двойн. разд. линия");
    EXPECT_EQ(c.sprites[142].width, 48);
    EXPECT_EQ(c.sprites[142].height, 8);
    EXPECT_EQ(c.objectNames[200], "полицейский");
    EXPECT_EQ(c.objectNames[123], "знак «кирпич»");
}

TEST(CatalogueTest, UnusedSlotsStayEmpty)
{
    const ObjectCatalogue &c = catalogue();
    // Both edges of each gap and one entry inside it: 32 to 99 lies between obstacles and decor,
    // 143 to 199 between decor and subjects. A new kind at the end of the obstacles or decor would
    // fill 32 or 143 and has to be reflected here.
    for (int entry : {32, 64, 99, 143, 170, 199}) {
        EXPECT_TRUE(c.objectNames[std::size_t(entry)].empty()) << entry;
        EXPECT_TRUE(c.sprites[std::size_t(entry)].bitmap.isNull()) << entry;
    }
}

TEST(CatalogueTest, EveryCataloguePictureHasTransparentBlack)
{
    const ObjectCatalogue &c = catalogue();
    for (int entry = 0; entry < kCatalogueSize; ++entry) {
        const Surface &picture = c.sprites[std::size_t(entry)].bitmap;
        // Entries in the gaps have no picture and are passed over.
        if (picture.isNull())
            continue;
        bool anyBlack = false, anyColour = false;
        for (Pixel pixel : picture.pixels()) {
            anyBlack = anyBlack || pixel == kBlackPixel;
            anyColour = anyColour || pixel != kBlackPixel;
        }
        // Some black lets the background show; some colour makes it visible.
        EXPECT_TRUE(anyColour) << "entry " << entry;
        // Black is required of subjects alone, because an obstacle or decor picture may fill its
        // whole rectangle with colour.
        if (entry >= 200) {
            EXPECT_TRUE(anyBlack) << "subject pictures stand on black, entry " << entry;
        }
    }
}

TEST(CatalogueTest, KindRangesAndSpriteLookups)
{
    const ObjectCatalogue &c = catalogue();
    // The argument is a kind counted within its own group, not an entry: decor kind 42 is valid
    // although its entry is 142. Each limit is tested on both sides.
    EXPECT_TRUE(c.isObstacleKind(31));
    EXPECT_FALSE(c.isObstacleKind(32));
    EXPECT_FALSE(c.isObstacleKind(-1));
    EXPECT_TRUE(c.isDecorKind(42));
    EXPECT_FALSE(c.isDecorKind(43));
    EXPECT_TRUE(ObjectCatalogue::isSubjectKind(3));
    EXPECT_FALSE(ObjectCatalogue::isSubjectKind(4));

    // Going from a kind to its sprite and back must return the same kind, and a sprite from
    // another group gives -1 instead of a number that would look valid there.
    EXPECT_EQ(c.obstacleKindOf(c.obstacleSprite(31)), 31);
    EXPECT_EQ(c.decorKindOf(c.decorSprite(42)), 42);
    EXPECT_EQ(c.obstacleKindOf(c.decorSprite(0)), -1);
    EXPECT_EQ(c.decorKindOf(c.obstacleSprite(0)), -1);
    EXPECT_EQ(c.decorKindOf(c.personSprite(0)), -1);
    const Sprite elsewhere;
    // A sprite outside the catalogue's array, like a null pointer, has no entry and gives -1, so a
    // result must be checked before it is used as an index.
    EXPECT_EQ(c.entryOf(&elsewhere), -1);
    EXPECT_EQ(c.entryOf(nullptr), -1);
}

TEST(CatalogueTest, ResourcePaths)
{
    EXPECT_EQ(catalogueBitmapPath(1031), ":/bitmaps/1031.png");
    EXPECT_EQ(catalogueBitmapPath(500), ":/bitmaps/500.png");
    EXPECT_EQ(windowPicturePath("charge"), ":/form/charge.png");
}

TEST(CatalogueTest, ReleaseDropsEveryPicture)
{
    // Uses a catalogue of its own, since releasing the shared one would take the pictures away
    // from the other tests in this process.
    ObjectCatalogue c;
    c.fill();
    c.releaseSprites();
    for (const Sprite &sprite : c.sprites)
        EXPECT_TRUE(sprite.bitmap.isNull());
}

TEST(CatalogueTest, WindowPicturesHaveTheirSizesAndMasksMatch)
{
    const WindowPictures &p = testing::pictures();
    EXPECT_TRUE(p.missing.empty()) << "first missing: " << p.missing.front();
    // Each picture and its mask are listed with equal sizes, which the pixel comparison below
    // needs, as it takes its bounds from the picture and uses them for the mask too.
    const std::tuple<const Surface *, int, int> sizes[] = {
        {&p.charge, 16, 16},         {&p.blast, 64, 64},           {&p.capPicture, 128, 64},
        {&p.capMask, 128, 64},       {&p.shoulderBoards, 150, 38}, {&p.tribunalPicture, 300, 200},
        {&p.tribunalMask, 300, 200},
    };
    for (const auto &[picture, width, height] : sizes) {
        EXPECT_EQ(picture->width(), width);
        EXPECT_EQ(picture->height(), height);
    }
    // A mask is black exactly where its picture is not black.
    const std::pair<const Surface *, const Surface *> masked[] = {{&p.capPicture, &p.capMask},
                                                                  {&p.tribunalPicture, &p.tribunalMask}};
    for (const auto &[picture, mask] : masked) {
        // Counts the pixels that disagree and checks once, so that a wrong mask gives one failure
        // with a number instead of up to 60000 for a picture of 300 by 200. Where the picture is
        // not 0 the mask must be 0, and the other way round.
        int mismatches = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                mismatches += (picture->pixel(x, y) != 0) != (mask->pixel(x, y) == 0);
        EXPECT_EQ(mismatches, 0);
    }
}

} // namespace
} // namespace equilo
