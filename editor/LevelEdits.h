// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level's objects and frame as values, and the changes the editor makes
// to them by list and index: read, overwrite, insert and remove. Undo and
// redo replay these, so each one is exactly reversible.

#include "editor/InsertList.h"
#include "world/MatchState.h"

#include <cstdint>
#include <variant>

namespace equilo {

// One object of one list: an Obstacle (obstacle list), a Decoration
// (decoration list) or a Subject (subject list).
using ObjectValue = std::variant<Obstacle, Decoration, Subject>;

bool sameObject(const ObjectValue &a, const ObjectValue &b);

// The list an object belongs to.
InsertList listOf(const ObjectValue &value);

// The object at index of list; index must be below that list's count.
ObjectValue readObject(const MatchState &state, InsertList list, std::int32_t index);

// Overwrites the object at index (below the count) with value.
void writeObject(MatchState &state, std::int32_t index, const ObjectValue &value);

// Puts value at index (0 .. count) of its list, moving the later ones up by
// one. May throw std::bad_alloc, leaving the state as it was.
void insertObject(MatchState &state, std::int32_t index, const ObjectValue &value);

// Removes the object at index (below the count), moving the later ones down
// by one. A subject's freed slot gets a fresh subject, as an unused slot of
// the editor's array has.
void removeObject(MatchState &state, InsertList list, std::int32_t index);

// The level's frame that the properties dialog edits: the playing area, the
// start field and the first grenade slot's stock.
struct LevelFrame {
    std::int32_t areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    std::int32_t pageX = 0, pageY = 0;
    std::int32_t grenades = 0; // meaningful only when there is a first slot

    bool operator==(const LevelFrame &) const = default;
};

LevelFrame readLevelFrame(const MatchState &state);
void writeLevelFrame(MatchState &state, const LevelFrame &frame);

} // namespace equilo
