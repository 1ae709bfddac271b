// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of one match or editing run, held by the game window, in parts
// with one concern each. Field names and start values follow the game's data model.

#include "platform/Surface.h"
#include "world/MatchResult.h"
#include "world/Sprite.h"
#include "world/Subject.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace equilo {

// An obstacle: its rectangle is its picture's size.
struct Obstacle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    const Sprite *sprite = nullptr; // catalogue entry 0..99; the kind is its index
};

// A decoration, drawn beneath everything and taking no part in play.
struct Decoration {
    std::int32_t x = 0;
    std::int32_t y = 0;
    const Sprite *sprite = nullptr; // catalogue entry 100..199
};

// A weapon slot: radio-controlled grenades.
struct GrenadeSlot {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t blastRadius = 0;
    std::int32_t stock = 0;
};

constexpr int kEditorSubjectCapacity = 25;

// What the level holds. The vectors' sizes are the capacities; the counts
// say how many elements are in use, and the spans below are those elements.
struct LevelContent {
    std::vector<Subject> subjectStorage;
    std::int32_t subjectCount = 0;
    std::vector<Obstacle> obstacleStorage;
    std::int32_t obstacleCount = 0;
    std::vector<Decoration> decorationStorage;
    std::int32_t decorationCount = 0;
    std::vector<GrenadeSlot> grenadeSlotStorage;
    std::int32_t grenadeSlotCount = 0;
    std::int32_t chosenGrenadeSlot = 0;
    // The playing area in world coordinates.
    std::int32_t areaLeft = 0;
    std::int32_t areaTop = 0;
    std::int32_t areaRight = 0;
    std::int32_t areaBottom = 0;

    // The elements in use of each list: the first count ones, never more than
    // the vector holds (a negative count is none).
    std::span<Subject> subjects() { return inUse(subjectStorage, subjectCount); }
    std::span<const Subject> subjects() const { return inUse(subjectStorage, subjectCount); }
    std::span<Obstacle> obstacles() { return inUse(obstacleStorage, obstacleCount); }
    std::span<const Obstacle> obstacles() const { return inUse(obstacleStorage, obstacleCount); }
    std::span<Decoration> decorations() { return inUse(decorationStorage, decorationCount); }
    std::span<const Decoration> decorations() const { return inUse(decorationStorage, decorationCount); }
    std::span<GrenadeSlot> grenadeSlots() { return inUse(grenadeSlotStorage, grenadeSlotCount); }
    std::span<const GrenadeSlot> grenadeSlots() const
    {
        return inUse(grenadeSlotStorage, grenadeSlotCount);
    }

    // Releases the arrays (run end).
    void release();

private:
    template <typename T>
    static std::span<T> inUse(std::vector<T> &items, std::int32_t count)
    {
        return std::span<T>(items).first(std::min(items.size(), std::size_t(std::max(count, 0))));
    }
    template <typename T>
    static std::span<const T> inUse(const std::vector<T> &items, std::int32_t count)
    {
        return std::span<const T>(items).first(std::min(items.size(), std::size_t(std::max(count, 0))));
    }
};

// Where the world is seen from and at what scale.
struct ViewGeometry {
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t viewLeft = 0;
    std::int32_t viewTop = 0;
    std::int32_t viewRight = 0;
    std::int32_t viewBottom = 0;
    std::int32_t pageX = 0;
    std::int32_t pageY = 0;
    std::int32_t zoom = 2; // never reset between runs
    std::int32_t playerViewX = 0;
    std::int32_t playerViewY = 0;
};

// How the run was started and what the player has asked of it.
struct RunControl {
    bool editorMode = false;
    bool loadFromFile = false;
    std::string levelPath;
    bool runStarted = false;
    bool motionStarted = false;
    bool zoomOutRequest = false;
    bool zoomInRequest = false;
    std::int64_t playStartMs =
        0; // toolkit clock at the run's start (beginRun), moved later by frozen time
};

// Counters and outcome of the match.
struct MatchTally {
    std::int32_t caughtCount = 0;
    std::int32_t redCircleTotal = 0;
    bool selfBlown = false;
    bool tribunalFlag = false;
    MatchResult result = MatchResult::None;
    std::int32_t matchScore = 0;
    // The match was ended by the debug victory key: it must not count.
    bool debugVictory = false;
    bool matchOver = false;
};

// The radio-controlled grenade: a charge lies, the player asked for the
// grenade step, a charge went off in the last tick (its blast ends this one).
struct GrenadeState {
    bool grenadePlaced = false;
    bool grenadeRequest = false;
    bool blastPending = false;
};

// The state of one run: each part has its own concern.
struct MatchState {
    LevelContent level;
    ViewGeometry view;
    RunControl run;
    MatchTally tally;
    GrenadeState grenade;
};

// view = ((world - page) * 2) / zoom, truncating towards zero.
Point worldToView(const MatchState &state, std::int32_t worldX, std::int32_t worldY);
// world = (view * zoom) / 2 + page, truncating towards zero.
Point viewToWorld(const MatchState &state, std::int32_t viewX, std::int32_t viewY);

} // namespace equilo
