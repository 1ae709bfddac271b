// SPDX-License-Identifier: GPL-3.0-or-later
// The map of the town: where it stands over the view and at what scale, and
// what it shows (the obstacles, the view's rectangle, the red circles still
// in play and the policeman), also for areas no real level has.
#include "render/TownMap.h"
#include "RenderFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace equilo::test {
namespace {

constexpr Colour kFrame = rgb(255, 255, 0);
constexpr Colour kGround = rgb(10, 10, 50);
constexpr Colour kObstacle = rgb(110, 110, 130);
constexpr Colour kViewOutline = rgb(255, 255, 255);
constexpr Colour kRedCircle = rgb(255, 50, 50);
constexpr Colour kPoliceman = rgb(0, 230, 255);

void setArea(RenderWorld &w, int left, int top, int right, int bottom)
{
    w.state.level.areaLeft = left;
    w.state.level.areaTop = top;
    w.state.level.areaRight = right;
    w.state.level.areaBottom = bottom;
}

TEST(TownMap, StandsInTheViewsTopRightCornerWithTheAreasShape)
{
    struct Case {
        int left, top, right, bottom;
        int w, h; // 0 x 0: no map
    };
    // The view is 622 x 273 at (5, 100): at most 124 x 68 with the frame.
    const Case cases[] = {
        {0, 0, 2000, 1200, 112, 68},      // the largest shipped town: the height decides
        {0, 0, 622, 273, 124, 55},        // the default area, the view's own
        {-500, -500, 6000, -400, 124, 3}, // a long street: at least a line inside
        {0, 0, 10, 5000, 3, 68},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 68, 68},
        {0, 0, 0, 1200, 0, 0}, // no area
        {100, 0, 50, 1200, 0, 0},
        {0, 300, 2000, 300, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ' ' << c.top << ' ' << c.right << ' ' << c.bottom);
        RenderWorld w;
        setArea(w, c.left, c.top, c.right, c.bottom);
        const WindowRect place = townMapPlace(w.state);
        EXPECT_EQ(place.w, c.w);
        EXPECT_EQ(place.h, c.h);
        if (c.w == 0)
            continue;
        EXPECT_EQ(place.x + place.w, 627 - 4);
        EXPECT_EQ(place.y, 104);
        // Drawing it changes nothing but its place, whatever the area.
        const Surface before = w.window;
        EXPECT_EQ(TownMap().draw(w.state, w.window).w, place.w);
        Surface outside = w.window;
        outside.blit(place.x, place.y, place.w, place.h, before, place.x, place.y);
        EXPECT_TRUE(outside == before);
        EXPECT_EQ(w.window.pixel(place.x, place.y), kFrame);
        EXPECT_EQ(w.window.pixel(place.x + place.w - 1, place.y + place.h - 1), kFrame);
    }
    // The map gives way to the policeman: while his picture would lie under
    // the top-right corner (window x 511 .. 622, y 104 .. 171), the map
    // stands in the top-left one.
    struct Under {
        int x, y, zoom, mapX;
    };
    const Under unders[] = {
        {560, 30, 2, 9}, {475, 30, 2, 9},   {474, 30, 2, 511}, {617, 30, 2, 9},   {618, 30, 2, 511},
        {560, 71, 2, 9}, {560, 72, 2, 511}, {280, 10, 1, 9},   {220, 10, 1, 511}, {1100, 10, 4, 9},
    };
    for (const Under &u : unders) {
        SCOPED_TRACE(testing::Message() << u.x << ", " << u.y << " at zoom " << u.zoom);
        RenderWorld w;
        setArea(w, 0, 0, 2000, 1200);
        w.state.view.zoom = u.zoom;
        w.addPerson(SubjectKind::Policeman, u.x, u.y);
        EXPECT_EQ(townMapPlace(w.state).x, u.mapX);
    }
    // A window too small for a map draws none.
    RenderWorld small;
    small.state.view.viewRight = small.state.view.viewLeft + 40;
    const Surface before = small.window;
    EXPECT_EQ(TownMap().draw(small.state, small.window).w, 0);
    EXPECT_TRUE(small.window == before);
}

TEST(TownMap, ShowsTheObstaclesTheViewTheRedCirclesLeftAndThePoliceman)
{
    RenderWorld w;
    setArea(w, 0, 0, 2000, 1200); // 18 world pixels to a map pixel, nearly
    w.addBuilding(1000, 600);
    Subject &player = w.addPerson(SubjectKind::Policeman, 984, 284); // centre (1000, 300)
    w.addPerson(SubjectKind::RedCircle, 1484, 884);                  // centre (1500, 900)
    Subject &caught = w.addPerson(SubjectKind::RedCircle, 184, 884); // centre (200, 900)
    caught.active = false;
    w.addPerson(SubjectKind::GreenSquare, 484, 884); // not shown
    w.state.view.pageX = 400;
    w.state.view.pageY = 200;

    TownMap map;
    const WindowRect place = map.draw(w.state, w.window);
    ASSERT_EQ(place.w, 112);
    auto at = [&](std::int64_t x, std::int64_t y) {
        const MapPoint p = townMapPoint(w.state, place, x, y);
        return w.window.pixel(p.x, p.y);
    };
    EXPECT_EQ(at(1000, 300), kPoliceman);
    EXPECT_EQ(at(1500, 900), kRedCircle);
    EXPECT_EQ(at(200, 900), kGround) << "a caught red circle is no longer on the map";
    EXPECT_EQ(at(500, 900), kGround) << "only the red circles and the policeman";
    EXPECT_EQ(at(1010, 610), kObstacle);
    // The view: 622 x 273 world pixels from the page at zoom 2.
    EXPECT_EQ(at(400, 200), kViewOutline);
    EXPECT_EQ(at(1021, 472), kViewOutline);
    EXPECT_EQ(at(700, 200), kViewOutline);
    EXPECT_EQ(at(700, 350), kGround);
    // Points beyond the area are held at its edge, inside the frame.
    const MapPoint far = townMapPoint(w.state, place, -100000, 99999999);
    EXPECT_EQ(far.x, place.x + 1);
    EXPECT_EQ(far.y, place.y + place.h - 2);

    // Each draw shows where everyone is now.
    player.setLeft(1484);
    player.setTop(884);
    player.setRight(1516);
    player.setBottom(916);
    w.state.view.zoom = 4; // the view's rectangle twice as large
    map.draw(w.state, w.window);
    EXPECT_EQ(at(1000, 300), kGround);
    EXPECT_EQ(at(1500, 900), kPoliceman) << "the policeman over the red circle";
    EXPECT_EQ(at(1643, 745), kViewOutline);
    // A page beyond the area: no rectangle at all, not one held at the edge.
    w.state.view.pageX = 5000;
    map.draw(w.state, w.window);
    EXPECT_NE(at(1999, 300), kViewOutline);
}

} // namespace
} // namespace equilo::test
