// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/WorldView.h"

#include "render/MaskedCopy.h"
#include "render/ViewDamage.h"
#include "world/WrapInt.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace equilo {

namespace {

constexpr Colour kAreaBorderColour = rgb(255, 255, 0);

// A 1-pixel horizontal or vertical line from (x0, y0) up to, not including,
// (x1, y1), clipped to the target first so that far-off ends cost nothing.
void axisLine(Surface &target, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              Colour colour)
{
    // The pixels covered, as a half-open range along the line's own axis.
    auto span = [](std::int64_t from, std::int64_t to) {
        return from <= to ? std::pair{from, to} : std::pair{to + 1, from + 1};
    };
    std::int64_t left, right, top, bottom;
    if (y0 == y1) {
        std::tie(left, right) = span(x0, x1);
        top = y0;
        bottom = std::int64_t(y0) + 1;
    } else {
        std::tie(top, bottom) = span(y0, y1);
        left = x0;
        right = std::int64_t(x0) + 1;
    }
    left = std::clamp<std::int64_t>(left, 0, target.width());
    right = std::clamp<std::int64_t>(right, 0, target.width());
    top = std::clamp<std::int64_t>(top, 0, target.height());
    bottom = std::clamp<std::int64_t>(bottom, 0, target.height());
    target.fillRect(int(left), int(top), int(right), int(bottom), colour);
}

void drawObject(Surface &target, const MatchState &state, std::int32_t x, std::int32_t y,
                const Surface &bitmap, std::int32_t w, std::int32_t h)
{
    const Point v = worldToView(state, x, y);
    const std::int32_t dw = scaledLength(state, w);
    const std::int32_t dh = scaledLength(state, h);
    if (objectVisible(state, v.x, v.y, dw, dh))
        maskedCopy(target, v.x, v.y, dw, dh, bitmap, w, h);
}

// Visits the candidates in ascending order, or every index when there is no
// narrowed list.
template <typename Visit>
void forEachCandidate(std::size_t count, bool narrowed, const std::vector<int> &candidates, Visit visit)
{
    if (!narrowed) {
        for (std::size_t i = 0; i < count; ++i)
            visit(i);
        return;
    }
    for (const int k : candidates)
        if (std::size_t(k) < count)
            visit(std::size_t(k));
}

} // namespace

std::int32_t scaledLength(const MatchState &state, std::int32_t length)
{
    return wrap32(std::int64_t(length) * 2 / std::max(state.view.zoom, 1));
}

std::int32_t viewWidth(const MatchState &state) { return state.view.viewRight - state.view.viewLeft; }
std::int32_t viewHeight(const MatchState &state) { return state.view.viewBottom - state.view.viewTop; }

bool objectVisible(const MatchState &state, std::int32_t vx, std::int32_t vy, std::int32_t dw,
                   std::int32_t dh)
{
    return std::int64_t(vx) + dw > 0 && vx < viewWidth(state) && std::int64_t(vy) + dh > 0 &&
           vy < viewHeight(state);
}

bool subjectInside(const MatchState &state, std::int32_t vx, std::int32_t vy, std::int32_t dw,
                   std::int32_t dh)
{
    return !(vx < -std::int64_t(dw) || vy < -std::int64_t(dh) || vx > viewWidth(state) ||
             vy > viewHeight(state));
}

// Whether a picture of w x h world pixels at (x, y) is certainly one that
// subjectInside refuses, found without the divisions of its place and size:
// in a crowd most subjects are far from the view. With a zoom of at least 1
// the picture is at most 2w x 2h view pixels, and the view offset is
// 2 * (x - pageX) / zoom, truncated; a place beyond these bounds is beyond
// the view whatever the truncation. An offset that the place's wrap to 32
// bits would fold back is left to the exact test.
bool surelyOutsideView(const MatchState &state, std::int32_t x, std::int32_t y, std::int32_t w,
                       std::int32_t h)
{
    const std::int64_t zoom = state.view.zoom;
    const std::int64_t viewW = viewWidth(state), viewH = viewHeight(state);
    if (zoom < 1 || w < 0 || h < 0 || viewW < 0 || viewH < 0)
        return false;
    const std::int64_t dx = 2 * std::int64_t(wrap32(std::int64_t(x) - state.view.pageX));
    const std::int64_t dy = 2 * std::int64_t(wrap32(std::int64_t(y) - state.view.pageY));
    constexpr std::int64_t kFar = std::int64_t(1) << 31;
    if (dx >= kFar || dx < -kFar || dy >= kFar || dy < -kFar)
        return false;
    return dx >= (viewW + 1) * zoom || dy >= (viewH + 1) * zoom ||
           dx <= -(2 * std::int64_t(w) + 1) * zoom || dy <= -(2 * std::int64_t(h) + 1) * zoom;
}

void drawAreaBorder(const MatchState &state, Surface &target)
{
    const std::int32_t viewW = viewWidth(state), viewH = viewHeight(state);
    const Point a = worldToView(state, state.level.areaLeft, state.level.areaTop);
    if (0 < a.x && a.x < viewW)
        axisLine(target, a.x, a.y, a.x, viewH, kAreaBorderColour);
    if (0 < a.y && a.y < viewH)
        axisLine(target, a.x, a.y, viewW, a.y, kAreaBorderColour);
    const Point b = worldToView(state, state.level.areaRight, state.level.areaBottom);
    if (0 < b.x && b.x < viewW)
        axisLine(target, b.x, 0, b.x, b.y, kAreaBorderColour);
    if (0 < b.y && b.y < viewH)
        axisLine(target, 0, b.y, b.x, b.y, kAreaBorderColour);
}

void drawWorld(const MatchState &state, std::span<const Sprite> sprites, RenderTargets &targets,
               WorldDrawIndex *index)
{
    Surface &target = targets.backBuffer;
    target.fillRect(0, 0, target.width(), target.height(), 0);

    // Every picture laid over the town is gone now; what was kept under it
    // belongs to the old picture and must not be pasted into the new one.
    targets.forgetSaveUnders();
    targets.chargeUnderSaved = false;
    targets.blastShown = false;

    std::vector<int> nearDecors, nearBuildings;
    bool decorsNarrowed = false, buildingsNarrowed = false;
    if (index && !state.run.editorMode) {
        index->prepare(state);
        decorsNarrowed = index->decorCandidates(state, nearDecors);
        buildingsNarrowed = index->buildingCandidates(state, nearBuildings);
    }
    forEachCandidate(state.level.decorations().size(), decorsNarrowed, nearDecors, [&](std::size_t i) {
        const Decoration &decor = state.level.decorationStorage[i];
        if (decor.sprite)
            drawObject(target, state, decor.x, decor.y, decor.sprite->bitmap, decor.sprite->width,
                       decor.sprite->height);
    });
    forEachCandidate(
        state.level.obstacles().size(), buildingsNarrowed, nearBuildings, [&](std::size_t i) {
            const Obstacle &building = state.level.obstacleStorage[i];
            if (building.sprite)
                drawObject(target, state, building.left, building.top, building.sprite->bitmap,
                           wrap32(std::int64_t(building.right) - building.left),
                           wrap32(std::int64_t(building.bottom) - building.top));
        });
    if (state.run.editorMode) {
        const std::span<const Subject> subjects = state.level.subjects();
        for (std::size_t i = 0; i < subjects.size(); ++i)
            drawSubject(subjects[i], targets.saveUnderOf(i), state, sprites, target);
    }
    drawAreaBorder(state, target);
}

void windDownPicture(const Subject &person, SubjectSaveUnder &under)
{
    // In this order: the picture erased at this move is the one drawn at the last.
    if (!under.drawn)
        under.shown = false;
    if (!person.active)
        under.drawn = false;
}

void drawSubject(const Subject &person, SubjectSaveUnder &under, const MatchState &state,
                 std::span<const Sprite> sprites, Surface &target, ViewDamage *damage)
{
    if (!under.shown || !under.drawn)
        return;
    const std::size_t slot = std::size_t(kSubjectSpriteBase) + std::size_t(person.kind);
    if (person.kind < SubjectKind::Policeman || person.kind > SubjectKind::GreenSquare ||
        slot >= sprites.size())
        return; // no picture for such a kind
    const Sprite &sprite = sprites[slot];
    if (surelyOutsideView(state, person.currentLeft(), person.currentTop(), sprite.width,
                          sprite.height)) {
        under.saved = false;
        return;
    }
    const Point v = worldToView(state, person.currentLeft(), person.currentTop());
    const std::int32_t dw = scaledLength(state, sprite.width);
    const std::int32_t dh = scaledLength(state, sprite.height);
    if (!subjectInside(state, v.x, v.y, dw, dh)) {
        under.saved = false;
        return;
    }
    under.background.blit(0, 0, dw, dh, target, v.x, v.y);
    maskedCopy(target, v.x, v.y, dw, dh, sprite.bitmap, sprite.width, sprite.height);
    under.saved = true;
    if (damage)
        damage->add(v.x, v.y, dw, dh);
}

void erase(const Subject &person, const SubjectSaveUnder &under, const MatchState &state,
           Surface &target, ViewDamage *damage)
{
    if (!under.shown || !under.saved)
        return;
    const Point v = worldToView(state, person.seenLeft, person.seenTop);
    const int size = kSubjectBackgroundSize / std::max(state.view.zoom, 1);
    target.blit(v.x, v.y, size, size, under.background, 0, 0);
    if (damage)
        damage->add(v.x, v.y, size, size);
}

void presentView(const MatchState &state, RenderTargets &targets)
{
    if (targets.window)
        targets.window->blit(state.view.viewLeft, state.view.viewTop, viewWidth(state),
                             viewHeight(state), targets.backBuffer, 0, 0);
}

void refreshView(const MatchState &state, std::span<const Sprite> sprites, RenderTargets &targets)
{
    drawWorld(state, sprites, targets);
    presentView(state, targets);
}

} // namespace equilo
