// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ObjectPicking.h"

#include "world/WrapInt.h"

#include <algorithm>

namespace equilo {

namespace {

// Finds the object at a world point, measures it and moves it. hitTest asks the lists one after
// another through hitTestList, which compares the point with the box pickBox gives for each index;
// the list and index found then identify the object for outlineSize and moveObject. The functions
// taking an index do not check it.
std::int32_t listCount(const MatchState &state, InsertList list)
{
    switch (list) {
    case InsertList::Subject: return std::int32_t(state.level.subjects().size());
    case InsertList::Obstacle: return std::int32_t(state.level.obstacles().size());
    default: return std::int32_t(state.level.decorations().size());
    }
}

} // namespace

Rect pickBox(const MatchState &state, InsertList list, std::int32_t index)
{
    const auto i = std::size_t(index);
    switch (list) {
    case InsertList::Subject: {
        const Subject &p = state.level.subjectStorage[i];
        return {p.currentLeft(), p.currentTop(), p.currentRight(), p.currentBottom()};
    }
    case InsertList::Obstacle: {
        const Obstacle &b = state.level.obstacleStorage[i];
        return {b.left, b.top, b.right, b.bottom};
    }
    default: {
        const Decoration &d = state.level.decorationStorage[i];
        // Without a sprite the box has no size, and the strict comparisons in hitTestList can
        // never hit it.
        const std::int64_t w = d.sprite ? d.sprite->width : 0;
        const std::int64_t h = d.sprite ? d.sprite->height : 0;
        // Summed in 64 bits, so a decoration near the 32-bit limit keeps its right edge beyond its
        // left.
        return {d.x, d.y, std::int64_t(d.x) + w, std::int64_t(d.y) + h};
    }
    }
}

// An obstacle is measured by its sprite here but by its stored edges in pickBox, so the two sizes
// may differ. Without a sprite the result is a default OutlineSize.
OutlineSize outlineSize(const MatchState &state, InsertList list, std::int32_t index)
{
    const auto i = std::size_t(index);
    switch (list) {
    case InsertList::Subject: {
        const Subject &p = state.level.subjectStorage[i];
        return {wrapSub(p.currentRight(), p.currentLeft()), wrapSub(p.currentBottom(), p.currentTop())};
    }
    case InsertList::Obstacle: {
        const Sprite *s = state.level.obstacleStorage[i].sprite;
        return s ? OutlineSize{s->width, s->height} : OutlineSize{};
    }
    default: {
        const Sprite *s = state.level.decorationStorage[i].sprite;
        return s ? OutlineSize{s->width, s->height} : OutlineSize{};
    }
    }
}

std::int32_t hitTestList(const MatchState &state, InsertList list, std::int32_t wx, std::int32_t wy)
{
    const std::int32_t count = listCount(state, list);
    for (std::int32_t i = 0; i < count; ++i) {
        const Rect box = pickBox(state, list, i);
        // The edges do not count: a box from 10 to 20 is hit from 11 to 19. Where boxes of one
        // list overlap, the lowest index wins.
        if (box.left < wx && wx < box.right && box.top < wy && wy < box.bottom)
            return i;
    }
    return -1;
}

HitResult hitTest(const MatchState &state, std::int32_t wx, std::int32_t wy)
{
    // The order sets the priority: a subject is found before an obstacle under the same point, and
    // an obstacle before a decoration.
    for (const InsertList list : {InsertList::Subject, InsertList::Obstacle, InsertList::Decoration}) {
        const std::int32_t index = hitTestList(state, list, wx, wy);
        if (index != -1)
            return {list, index};
    }
    // On a miss the list means nothing; callers must test the index for -1.
    return {InsertList::Decoration, -1};
}

// Opposite edges shift by the same amount, so subjects and obstacles keep their size; a decoration
// stores just its corner, and its far edges follow from the sprite.
void moveObject(MatchState &state, InsertList list, std::int32_t index, std::int32_t dx, std::int32_t dy)
{
    const auto i = std::size_t(index);
    switch (list) {
    case InsertList::Subject: {
        Subject &p = state.level.subjectStorage[i];
        p.setLeft(wrapAdd(p.currentLeft(), dx));
        p.setRight(wrapAdd(p.currentRight(), dx));
        p.setTop(wrapAdd(p.currentTop(), dy));
        p.setBottom(wrapAdd(p.currentBottom(), dy));
        break;
    }
    case InsertList::Obstacle: {
        Obstacle &b = state.level.obstacleStorage[i];
        b.left = wrapAdd(b.left, dx);
        b.right = wrapAdd(b.right, dx);
        b.top = wrapAdd(b.top, dy);
        b.bottom = wrapAdd(b.bottom, dy);
        break;
    }
    default: {
        Decoration &d = state.level.decorationStorage[i];
        d.x = wrapAdd(d.x, dx);
        d.y = wrapAdd(d.y, dy);
        break;
    }
    }
}

} // namespace equilo
