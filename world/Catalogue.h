// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue of object kinds: obstacles, decorations and subjects, each
// with its number, Russian name and picture. Kind numbers are stored in level
// files, so the numbering here is part of the file format; an obstacle's or
// decoration's picture size is its size in the world.

#include "world/Sprite.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

constexpr int kCatalogueSize = 204;
constexpr int kObstacleKindCount = 32; // kinds 0..31, entries 0..31, bitmaps 1000..1031
constexpr int kDecorKindCount = 43;    // kinds 0..42, entries 100..142, bitmaps 5000..5042
constexpr int kSubjectKindCount = 4;   // kinds 0..3, entries 200..203, bitmaps 500..503
constexpr int kDecorEntryBase = 100;
constexpr int kSubjectEntryBase = 200;
constexpr int kObstacleBitmapBase = 1000;
constexpr int kDecorBitmapBase = 5000;
constexpr int kSubjectBitmapBase = 500;
constexpr int kSubjectSize = 32;

// One row of the kind tables.
struct KindInfo {
    std::string_view name; // UTF-8
    std::int32_t width;
    std::int32_t height;
};

extern const std::array<KindInfo, kObstacleKindCount> kObstacleKinds;
extern const std::array<KindInfo, kDecorKindCount> kDecorKinds;
extern const std::array<KindInfo, kSubjectKindCount> kSubjectKinds;

// The resource path of a catalogue picture: ":/bitmaps/1000.png".
std::string catalogueBitmapPath(int bitmapId);

struct ObjectCatalogue {
    std::array<Sprite, kCatalogueSize> sprites{};
    std::array<std::string, kCatalogueSize> objectNames{};
    std::int32_t lastObstacleId = 1031;
    std::int32_t lastDecorId = 5042;

    // Bitmap ids whose picture could not be loaded; such an entry gets a
    // blank picture of its kind's size so that the geometry stays right.
    std::vector<int> missingBitmaps;

    // Program start: sets the last ids, loads the pictures, stores the names.
    void fill();
    // Loads every catalogue picture into sprites (entries 0..31, 100..142, 200..203).
    void loadSprites();
    // Drops every picture loadSprites loaded.
    void releaseSprites();

    // Kind numbers valid for each list.
    int obstacleKindCount() const { return lastObstacleId - kObstacleBitmapBase + 1; }
    int decorKindCount() const { return lastDecorId - kDecorBitmapBase + 1; }
    bool isObstacleKind(std::int64_t kind) const { return kind >= 0 && kind < obstacleKindCount(); }
    bool isDecorKind(std::int64_t kind) const { return kind >= 0 && kind < decorKindCount(); }
    static bool isSubjectKind(std::int64_t kind) { return kind >= 0 && kind < kSubjectKindCount; }

    const Sprite *obstacleSprite(int kind) const { return &sprites[std::size_t(kind)]; }
    const Sprite *decorSprite(int kind) const { return &sprites[std::size_t(kDecorEntryBase + kind)]; }
    const Sprite *personSprite(int kind) const
    {
        return &sprites[std::size_t(kSubjectEntryBase + kind)];
    }

    // The entry index of a sprite pointer into sprites, or -1 when it points
    // elsewhere. Inline: the level writer asks it of every record.
    int entryOf(const Sprite *sprite) const
    {
        // Compare addresses as integers: pointer subtraction is only defined
        // within one array, and the argument may come from anywhere.
        const auto first = reinterpret_cast<std::uintptr_t>(sprites.data());
        const auto address = reinterpret_cast<std::uintptr_t>(sprite);
        if (address < first || address >= first + sizeof(Sprite) * sprites.size())
            return -1;
        if ((address - first) % sizeof(Sprite) != 0)
            return -1;
        return int((address - first) / sizeof(Sprite));
    }
    // The kind of an obstacle's or decoration's sprite, or -1 when it is not one.
    int obstacleKindOf(const Sprite *sprite) const
    {
        const int entry = entryOf(sprite);
        return isObstacleKind(entry) ? entry : -1;
    }
    int decorKindOf(const Sprite *sprite) const
    {
        const int kind = entryOf(sprite) - kDecorEntryBase;
        return isDecorKind(kind) ? kind : -1;
    }
};

} // namespace equilo
