// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded pictures: every catalogue and window picture present at its
// size, black transparency where the game relies on it, the 1-bit masks equal
// to their pictures, road pieces that tile, and window-lighting variants that
// really light more windows.

#include "platform/Pictures.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

using equilo::loadPicture;
using equilo::Surface;

constexpr equilo::Colour kBlack = 0;

// What a picture's black pixels must be.
enum class Black {
    Required,  // drawn on black: part of it must be see-through
    Forbidden, // must cover its whole rectangle (road pieces, the opaque blast)
    Allowed,   // either
};

struct PictureCase {
    int bitmap;
    int width;
    int height;
    Black black;
};

constexpr auto R = Black::Required, F = Black::Forbidden, A = Black::Allowed;

// The sizes are the size of the object in the world, part of the level format.
constexpr PictureCase kCatalogue[] = {
    {1000, 120, 50, A}, {1001, 120, 50, A}, {1002, 120, 50, A}, {1003, 120, 50, A}, {1004, 64, 64, R},
    {1005, 64, 64, R},  {1006, 64, 64, R},  {1007, 64, 64, R},  {1008, 90, 48, R},  {1009, 90, 48, R},
    {1010, 90, 48, R},  {1011, 90, 48, R},  {1012, 24, 16, R},  {1013, 32, 16, R},  {1014, 48, 24, R},
    {1015, 117, 54, A}, {1016, 117, 54, A}, {1017, 117, 54, A}, {1018, 32, 120, A}, {1019, 32, 120, A},
    {1020, 32, 120, A}, {1021, 32, 120, A}, {1022, 32, 120, A}, {1023, 32, 120, A}, {1024, 32, 120, A},
    {1025, 96, 120, A}, {1026, 96, 120, A}, {1027, 96, 120, A}, {1028, 96, 120, A}, {1029, 80, 70, A},
    {1030, 64, 64, A},  {1031, 67, 90, R},  {5000, 8, 8, R},    {5001, 32, 64, R},  {5002, 32, 64, R},
    {5003, 64, 64, R},  {5004, 64, 64, R},  {5005, 8, 48, R},   {5006, 8, 48, R},   {5007, 16, 48, R},
    {5008, 64, 16, F},  {5009, 64, 16, F},  {5010, 64, 16, F},  {5011, 16, 48, F},  {5012, 16, 48, F},
    {5013, 16, 48, F},  {5014, 64, 48, F},  {5015, 64, 48, F},  {5016, 64, 48, F},  {5017, 64, 48, F},
    {5018, 64, 48, F},  {5019, 61, 100, R}, {5020, 61, 100, R}, {5021, 48, 48, F},  {5022, 64, 48, F},
    {5023, 16, 32, R},  {5024, 16, 32, R},  {5025, 16, 32, R},  {5026, 16, 32, R},  {5027, 16, 32, R},
    {5028, 16, 32, R},  {5029, 16, 32, R},  {5030, 16, 32, R},  {5031, 64, 48, F},  {5032, 64, 48, F},
    {5033, 64, 48, F},  {5034, 64, 48, F},  {5035, 64, 48, F},  {5036, 64, 48, F},  {5037, 64, 48, F},
    {5038, 64, 48, F},  {5039, 64, 48, F},  {5040, 64, 48, F},  {5041, 8, 48, F},   {5042, 48, 8, F},
    {500, 32, 32, R},   {501, 32, 32, R},   {502, 32, 32, R},   {503, 32, 32, R},
};

std::string bitmapPath(int id) { return ":/bitmaps/" + std::to_string(id) + ".png"; }

int countPixels(const Surface &s, bool (*pred)(equilo::Colour))
{
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            n += pred(s.pixel(x, y)) ? 1 : 0;
    return n;
}

bool isBlack(equilo::Colour c) { return c == kBlack; }

void expectShape(const Surface &s, int width, int height, Black black, const std::string &what)
{
    ASSERT_FALSE(s.isNull()) << what << " is missing";
    EXPECT_EQ(s.width(), width) << what;
    EXPECT_EQ(s.height(), height) << what;
    const int blacks = countPixels(s, isBlack);
    EXPECT_LT(blacks, s.width() * s.height()) << what << " draws nothing";
    if (black == Black::Required) {
        EXPECT_GT(blacks, 0) << what << " has no transparent pixel";
    }
    if (black == Black::Forbidden) {
        EXPECT_EQ(blacks, 0) << what << " has holes the background would show through";
    }
}

TEST(PictureCatalogue, EveryPictureHasItsSizeAndTransparency)
{
    for (const PictureCase &c : kCatalogue)
        expectShape(loadPicture(bitmapPath(c.bitmap)), c.width, c.height, c.black, bitmapPath(c.bitmap));
}

TEST(PictureCatalogue, WindowPicturesHaveTheirSizes)
{
    const struct {
        const char *name;
        int width, height;
        Black black;
    } pictures[] = {{"charge", 16, 16, A},          {"blast", 64, 64, F},
                    {"capPicture", 128, 64, R},     {"capMask", 128, 64, A},
                    {"shoulderBoards", 150, 38, F}, {"tribunalPicture", 300, 200, R},
                    {"tribunalMask", 300, 200, A}};
    for (const auto &p : pictures) {
        const std::string path = std::string(":/form/") + p.name + ".png";
        expectShape(loadPicture(path), p.width, p.height, p.black, path);
    }
}

TEST(PictureCatalogue, MasksAreOneBitAndMatchTheirPictures)
{
    for (const auto &[picture, mask] :
         {std::pair{"capPicture", "capMask"}, std::pair{"tribunalPicture", "tribunalMask"}}) {
        const QImage image(QStringLiteral(":/form/%1.png").arg(QLatin1String(picture)));
        const QImage maskImage(QStringLiteral(":/form/%1.png").arg(QLatin1String(mask)));
        ASSERT_FALSE(image.isNull()) << picture;
        ASSERT_FALSE(maskImage.isNull()) << mask;
        EXPECT_EQ(maskImage.depth(), 1) << mask;
        ASSERT_EQ(maskImage.size(), image.size()) << mask;
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        const QImage m = maskImage.convertToFormat(QImage::Format_RGB32);
        int mismatches = 0;
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) {
                const bool drawn = (rgb.pixel(x, y) & 0xFFFFFFu) != 0;
                const QRgb expected = drawn ? 0xFF000000u : 0xFFFFFFFFu;
                mismatches += m.pixel(x, y) != expected ? 1 : 0;
            }
        EXPECT_EQ(mismatches, 0) << mask << " differs from " << picture;
    }
}

// Plain road pieces of one orientation must join without a seam: each is the
// same pattern repeated along the road, so any piece continues any other.
TEST(PictureCatalogue, PlainRoadPiecesTileAlongTheirRoad)
{
    const Surface shortVertical = loadPicture(bitmapPath(5008));
    const Surface longVertical = loadPicture(bitmapPath(5022));
    const Surface shortHorizontal = loadPicture(bitmapPath(5011));
    const Surface longHorizontal = loadPicture(bitmapPath(5021));
    ASSERT_FALSE(shortVertical.isNull() || longVertical.isNull() || shortHorizontal.isNull() ||
                 longHorizontal.isNull());
    const int period = shortVertical.height();
    ASSERT_EQ(longVertical.height() % period, 0);
    for (const Surface *s : {&shortVertical, &longVertical})
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x)
                ASSERT_EQ(s->row(y)[x], shortVertical.row(y % period)[x]) << x << "," << y;
    const int hperiod = shortHorizontal.width();
    ASSERT_EQ(longHorizontal.width() % hperiod, 0);
    for (const Surface *s : {&shortHorizontal, &longHorizontal})
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x)
                ASSERT_EQ(s->row(y)[x], shortHorizontal.row(y)[x % hperiod]) << x << "," << y;
}

// Every special piece of the vertical road keeps the road's kerbs at its top
// and bottom edges, so it joins the plain pieces above and below.
TEST(PictureCatalogue, SpecialVerticalPiecesKeepTheKerbsAtTheirEnds)
{
    const Surface plain = loadPicture(bitmapPath(5008));
    ASSERT_FALSE(plain.isNull());
    for (int id : {5009, 5010, 5031, 5032, 5033, 5034, 5035, 5036, 5037, 5038, 5039, 5040}) {
        const Surface s = loadPicture(bitmapPath(id));
        ASSERT_FALSE(s.isNull()) << id;
        for (int y : {0, s.height() - 1})
            for (int x : {0, 1, 62, 63})
                EXPECT_EQ(s.row(y)[x], plain.row(0)[x]) << id << " at " << x << "," << y;
    }
}

bool isLitWindowYellow(equilo::Colour c)
{
    const int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), b = int((c >> 16) & 0xFF);
    return r > 220 && g > 190 && b < 130;
}

// The variants named after their lighting must light more and more windows.
TEST(PictureCatalogue, LightingVariantsLightMoreWindowsInTurn)
{
    const std::vector<std::vector<int>> series = {
        {1017, 1016, 1015},       // school: mostly dark, partly dark, all lit
        {1018, 1019, 1020},       // panel tower: dark, some lit, almost all lit
        {1021, 1022, 1023, 1024}, // brick tower: dark, two lit, many lit, almost all lit
    };
    for (const auto &ids : series)
        for (std::size_t i = 1; i < ids.size(); ++i)
            EXPECT_GT(countPixels(loadPicture(bitmapPath(ids[i])), isLitWindowYellow),
                      countPixels(loadPicture(bitmapPath(ids[i - 1])), isLitWindowYellow))
                << ids[i] << " should show more lit windows than " << ids[i - 1];
}

} // namespace
