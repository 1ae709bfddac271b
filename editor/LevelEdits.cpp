// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LevelEdits.h"

#include "editor/ObjectPicking.h"

#include <algorithm>
#include <cstddef>

namespace equilo {

namespace {

// Edits the three object lists of a level by index, and copies its frame out and back in. The
// alternative held by an ObjectValue selects the list, so writing and inserting need no list
// argument, while reading and removing take one. Obstacles and decorations grow and shrink as
// vectors in step with a separate count; subjects sit in an array that may be longer than its
// count and are rotated within it. Indices are not checked here, so callers must keep them in
// range.
template <typename T>
void insertAt(std::vector<T> &array, std::int32_t &count, std::int32_t index, const T &value)
{
    array.insert(array.begin() + index, value);
    // Counted after the insertion, so an allocation that throws leaves count and array in
    // agreement.
    ++count;
}

template <typename T>
void eraseAt(std::vector<T> &array, std::int32_t &count, std::int32_t index)
{
    array.erase(array.begin() + index);
    --count;
}

} // namespace

bool sameObject(const ObjectValue &a, const ObjectValue &b)
{
    // Once the alternatives match, std::get on b with the type found in a cannot throw.
    if (a.index() != b.index())
        return false;
    // Sprites compare by pointer: equal pictures held in two Sprite instances make the obstacles
    // different.
    if (const auto *x = std::get_if<Obstacle>(&a)) {
        const auto &y = std::get<Obstacle>(b);
        return x->left == y.left && x->top == y.top && x->right == y.right && x->bottom == y.bottom &&
               x->sprite == y.sprite;
    }
    if (const auto *x = std::get_if<Decoration>(&a)) {
        const auto &y = std::get<Decoration>(b);
        return x->x == y.x && x->y == y.y && x->sprite == y.sprite;
    }
    return std::get<Subject>(a) == std::get<Subject>(b);
}

InsertList listOf(const ObjectValue &value)
{
    if (std::holds_alternative<Obstacle>(value))
        return InsertList::Obstacle;
    if (std::holds_alternative<Decoration>(value))
        return InsertList::Decoration;
    return InsertList::Subject;
}

ObjectValue readObject(const MatchState &state, InsertList list, std::int32_t index)
{
    const auto i = std::size_t(index);
    switch (list) {
    case InsertList::Obstacle: return state.level.obstacleStorage[i];
    case InsertList::Decoration: return state.level.decorationStorage[i];
    default: return state.level.subjectStorage[i];
    }
}

// The value's type picks the list, so index must come from that same list: a Decoration written
// with an obstacle's index overwrites the decoration at that position. Counts stay as they are.
void writeObject(MatchState &state, std::int32_t index, const ObjectValue &value)
{
    const auto i = std::size_t(index);
    if (const auto *b = std::get_if<Obstacle>(&value))
        state.level.obstacleStorage[i] = *b;
    else if (const auto *d = std::get_if<Decoration>(&value))
        state.level.decorationStorage[i] = *d;
    else
        state.level.subjectStorage[i] = std::get<Subject>(value);
}

void insertObject(MatchState &state, std::int32_t index, const ObjectValue &value)
{
    if (const auto *b = std::get_if<Obstacle>(&value))
        return insertAt(state.level.obstacleStorage, state.level.obstacleCount, index, *b);
    if (const auto *d = std::get_if<Decoration>(&value))
        return insertAt(state.level.decorationStorage, state.level.decorationCount, index, *d);
    // The subject array keeps its spare slots: fill the first unused one and
    // rotate it into place.
    const auto count = std::size_t(state.level.subjectCount);
    // Grows only when no spare slot is left: count 3 with size 3 becomes size 4, with size 8
    // nothing happens. This precedes the other changes, so a failed allocation leaves the list
    // intact.
    if (state.level.subjectStorage.size() <= count)
        state.level.subjectStorage.resize(count + 1);
    state.level.subjectStorage[count] = std::get<Subject>(value);
    // With A B C and X stored in slot 3, inserting at 1 rotates slots 1 to 3 into A X B C. Slots
    // past the count are not touched.
    std::rotate(state.level.subjectStorage.begin() + index,
                state.level.subjectStorage.begin() + std::ptrdiff_t(count),
                state.level.subjectStorage.begin() + std::ptrdiff_t(count) + 1);
    ++state.level.subjectCount;
}

void removeObject(MatchState &state, InsertList list, std::int32_t index)
{
    switch (list) {
    case InsertList::Obstacle:
        return eraseAt(state.level.obstacleStorage, state.level.obstacleCount, index);
    case InsertList::Decoration:
        return eraseAt(state.level.decorationStorage, state.level.decorationCount, index);
    default: {
        const auto last = std::ptrdiff_t(state.level.subjectCount) - 1;
        // Removing index 1 of A B C D gives A C D B, so the removed subject ends in the last used
        // slot, where it is replaced. The array keeps its length.
        std::rotate(state.level.subjectStorage.begin() + index,
                    state.level.subjectStorage.begin() + index + 1,
                    state.level.subjectStorage.begin() + last + 1);
        state.level.subjectStorage[std::size_t(last)] = Subject();
        --state.level.subjectCount;
    }
    }
}

LevelFrame readLevelFrame(const MatchState &state)
{
    LevelFrame frame{state.level.areaLeft,
                     state.level.areaTop,
                     state.level.areaRight,
                     state.level.areaBottom,
                     state.view.pageX,
                     state.view.pageY,
                     0};
    if (!state.level.grenadeSlotStorage.empty())
        frame.grenades = state.level.grenadeSlotStorage[0].stock;
    return frame;
}

// Without a first slot the grenade number is ignored, which matches the 0 that reading gives, so a
// frame read from a state can be written back without changing it.
void writeLevelFrame(MatchState &state, const LevelFrame &frame)
{
    state.level.areaLeft = frame.areaLeft;
    state.level.areaTop = frame.areaTop;
    state.level.areaRight = frame.areaRight;
    state.level.areaBottom = frame.areaBottom;
    state.view.pageX = frame.pageX;
    state.view.pageY = frame.pageY;
    if (!state.level.grenadeSlotStorage.empty())
        state.level.grenadeSlotStorage[0].stock = frame.grenades;
}

} // namespace equilo
