// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TownMap.h"

#include "render/WorldView.h"
#include "world/WrapInt.h"

#include <algorithm>

namespace equilo {

namespace {

// Space left on both axes: below the view's top edge, and beside its left or right edge, whichever
// corner is taken.
constexpr int kMargin = 4; // between the map and the view's edges
// Bounds the inner size, so an area length times a map length stays far inside 64 bits in the
// scaling below.
constexpr std::int64_t kLargestInner = 4096;
constexpr int kSmallestInner = 8;

constexpr Colour kFrame = rgb(255, 255, 0); // the playing area's border colour
constexpr Colour kGround = rgb(10, 10, 50);
constexpr Colour kObstacle = rgb(110, 110, 130);
constexpr Colour kViewOutline = rgb(255, 255, 255);
constexpr Colour kRedCircle = rgb(255, 50, 50);
constexpr Colour kPoliceman = rgb(0, 230, 255);

// Widened before subtracting, so edges far apart do not overflow. The result can be zero or
// negative, which callers must rule out or clamp before dividing by it.
std::int64_t areaWidth(const MatchState &state)
{
    return std::int64_t(state.level.areaRight) - state.level.areaLeft;
}
std::int64_t areaHeight(const MatchState &state)
{
    return std::int64_t(state.level.areaBottom) - state.level.areaTop;
}

// Fills [left, right) x [top, bottom) clipped to the map's inside.
void fillInside(Surface &target, const WindowRect &place, int left, int top, int right, int bottom,
                Colour colour)
{
    // Holds the fill one pixel inside the place so the frame is never painted over: a map at x =
    // 10 with w = 100 lets columns 11 to 108 through. What lies wholly outside ends up with left
    // >= right and draws nothing.
    left = std::max(left, place.x + 1);
    top = std::max(top, place.y + 1);
    right = std::min(right, place.x + place.w - 1);
    bottom = std::min(bottom, place.y + place.h - 1);
    if (left < right && top < bottom)
        target.fillRect(left, top, right, bottom, colour);
}

// A dot of size x size pixels around a subject's centre.
void dot(Surface &window, const MatchState &state, const WindowRect &place, const Subject &subject,
         int size, Colour colour)
{
    const std::int64_t centreX = (std::int64_t(subject.currentLeft()) + subject.currentRight()) / 2;
    const std::int64_t centreY = (std::int64_t(subject.currentTop()) + subject.currentBottom()) / 2;
    const MapPoint p = townMapPoint(state, place, centreX, centreY);
    // An odd size centres on the point, an even one leans right and down: size 3 covers p.x - 1 to
    // p.x + 1, size 2 covers p.x and p.x + 1.
    const int left = p.x - (size - 1) / 2, top = p.y - (size - 1) / 2;
    fillInside(window, place, left, top, left + size, top + size, colour);
}

} // namespace

WindowRect townMapPlace(const MatchState &state)
{
    const std::int64_t areaW = areaWidth(state), areaH = areaHeight(state);
    // The 2 taken off is the frame's pixel on each side. A 640 x 480 view gives at most 126 x 118
    // inside; a view narrower than 50 or lower than 40 falls below kSmallestInner and gets no map.
    const std::int64_t innerMaxW = std::min<std::int64_t>(viewWidth(state) / 5 - 2, kLargestInner);
    const std::int64_t innerMaxH = std::min<std::int64_t>(viewHeight(state) / 4 - 2, kLargestInner);
    if (areaW <= 0 || areaH <= 0 || innerMaxW < kSmallestInner || innerMaxH < kSmallestInner)
        return {0, 0, 0, 0};
    // The shapes are compared by cross products, so no rounding enters the choice. With 126 x 118
    // of room, a 2000 x 1000 area is limited by its width: innerH = 1000 * 126 / 2000 = 63, and
    // the framed map is 128 x 65. A very thin area still gets one pixel.
    std::int64_t innerW = innerMaxW, innerH = innerMaxH;
    // The area's shape kept: the side that fills its room first decides.
    if (areaW * innerMaxH >= areaH * innerMaxW)
        innerH = std::max<std::int64_t>(1, areaH * innerMaxW / areaW);
    else
        innerW = std::max<std::int64_t>(1, areaW * innerMaxH / areaH);
    const int w = int(innerW) + 2, h = int(innerH) + 2;
    const WindowRect right{state.view.viewRight - kMargin - w, state.view.viewTop + kMargin, w, h};
    const std::span<const Subject> subjects = state.level.subjects();
    if (subjects.empty())
        return right;
    // The policeman's picture on the window (subjects are as large as their box).
    const Subject &player = subjects[0];
    // worldToView counts from the view's corner, so the view's place is added to compare with the
    // map's window rectangle.
    const Point at = worldToView(state, player.currentLeft(), player.currentTop());
    const std::int64_t left = std::int64_t(at.x) + state.view.viewLeft,
                       top = std::int64_t(at.y) + state.view.viewTop;
    const std::int64_t width = scaledLength(
        state, wrap32(std::int64_t(player.currentRight()) - player.currentLeft()));
    const std::int64_t height = scaledLength(
        state, wrap32(std::int64_t(player.currentBottom()) - player.currentTop()));
    // Strict comparisons: a picture that merely touches the map's edge does not move it, one pixel
    // of overlap does.
    const bool covers = left < right.x + right.w && right.x < left + width && top < right.y + right.h &&
                        right.y < top + height;
    if (!covers)
        return right;
    return {state.view.viewLeft + kMargin, right.y, w, h};
}

MapPoint townMapPoint(const MatchState &state, const WindowRect &place, std::int64_t worldX,
                      std::int64_t worldY)
{
    // The lower bounds of 1 keep the divisions and the clamps valid for an empty place or area.
    const std::int64_t innerW = std::max(place.w - 2, 1), innerH = std::max(place.h - 2, 1);
    const std::int64_t areaW = std::max<std::int64_t>(areaWidth(state), 1);
    const std::int64_t areaH = std::max<std::int64_t>(areaHeight(state), 1);
    // Across an area from 0 to 2000 and 126 inner pixels, world 1000 lands on pixel 63; world 2000
    // would give 126 and is held at 125, the last one inside the frame.
    const std::int64_t x = (worldX - state.level.areaLeft) * innerW / areaW;
    const std::int64_t y = (worldY - state.level.areaTop) * innerH / areaH;
    return {place.x + 1 + int(std::clamp<std::int64_t>(x, 0, innerW - 1)),
            place.y + 1 + int(std::clamp<std::int64_t>(y, 0, innerH - 1))};
}

void TownMap::makeBackdrop(const MatchState &state, const WindowRect &place)
{
    // Filled wholly with the frame colour; the ground painted one pixel in leaves the border
    // standing.
    backdrop_ = Surface(place.w, place.h, kFrame);
    // Drawn in the backdrop's own coordinates: the same place at (0, 0).
    const WindowRect here{0, 0, place.w, place.h};
    backdrop_.fillRect(1, 1, place.w - 1, place.h - 1, kGround);
    const LevelContent &level = state.level;
    for (const Obstacle &o : level.obstacles()) {
        // Without this test townMapPoint would hold an obstacle outside the area at the edge and
        // paint it there as a false strip.
        if (o.right <= o.left || o.bottom <= o.top || o.right <= level.areaLeft ||
            o.left >= level.areaRight || o.bottom <= level.areaTop || o.top >= level.areaBottom)
            continue;
        const MapPoint a = townMapPoint(state, here, o.left, o.top);
        // Right and bottom edges are exclusive, so the last covered unit is mapped and one pixel
        // added for the fill. An obstacle smaller than a map pixel therefore still shows as one.
        const MapPoint b = townMapPoint(state, here, std::int64_t(o.right) - 1,
                                        std::int64_t(o.bottom) - 1);
        fillInside(backdrop_, here, a.x, a.y, b.x + 1, b.y + 1, kObstacle);
    }
    // The key draw() compares. Obstacles are not part of it, so a new level with an equal area
    // needs forget().
    backdropPlace_ = place;
    areaOfBackdrop_[0] = level.areaLeft;
    areaOfBackdrop_[1] = level.areaTop;
    areaOfBackdrop_[2] = level.areaRight;
    areaOfBackdrop_[3] = level.areaBottom;
    backdropMade_ = true;
}

WindowRect TownMap::draw(const MatchState &state, Surface &window)
{
    const WindowRect place = townMapPlace(state);
    if (place.w <= 0 || place.h <= 0)
        return {0, 0, 0, 0};
    const LevelContent &level = state.level;
    const bool samePlace = backdropPlace_.x == place.x && backdropPlace_.y == place.y &&
                           backdropPlace_.w == place.w && backdropPlace_.h == place.h;
    const bool sameArea = areaOfBackdrop_[0] == level.areaLeft && areaOfBackdrop_[1] == level.areaTop &&
                          areaOfBackdrop_[2] == level.areaRight &&
                          areaOfBackdrop_[3] == level.areaBottom;
    // The place includes its corner, so a map that changes sides is remade too.
    if (!backdropMade_ || !samePlace || !sameArea)
        makeBackdrop(state, place);
    window.blit(place.x, place.y, place.w, place.h, backdrop_, 0, 0);

    // The view's rectangle, where it meets the area: the world it shows.
    const std::int64_t zoom = std::max(state.view.zoom, 1);
    const std::int64_t left = state.view.pageX, top = state.view.pageY;
    // A view pixel spans zoom / 2 world units: 640 pixels show 640 units at zoom 2 and 1280 at
    // zoom 4.
    const std::int64_t right = left + std::int64_t(viewWidth(state)) * zoom / 2;
    const std::int64_t bottom = top + std::int64_t(viewHeight(state)) * zoom / 2;
    if (right > level.areaLeft && left < level.areaRight && bottom > level.areaTop &&
        top < level.areaBottom) {
        const MapPoint a = townMapPoint(state, place, left, top);
        const MapPoint b = townMapPoint(state, place, right - 1, bottom - 1);
        // Four strips one pixel thick, with the corners a and b included. They go onto the window,
        // not the backdrop, because the page can move while the backdrop stays valid.
        fillInside(window, place, a.x, a.y, b.x + 1, a.y + 1, kViewOutline);
        fillInside(window, place, a.x, b.y, b.x + 1, b.y + 1, kViewOutline);
        fillInside(window, place, a.x, a.y, a.x + 1, b.y + 1, kViewOutline);
        fillInside(window, place, b.x, a.y, b.x + 1, b.y + 1, kViewOutline);
    }

    const std::span<const Subject> subjects = level.subjects();
    for (const Subject &subject : subjects)
        if (subject.kind == SubjectKind::RedCircle && subject.active)
            dot(window, state, place, subject, 2, kRedCircle);
    // The player last, over everything.
    if (!subjects.empty())
        dot(window, state, place, subjects[0], 3, kPoliceman);
    return place;
}

} // namespace equilo
