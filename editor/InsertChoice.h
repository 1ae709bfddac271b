// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the insert dialog offers for each list: the type word shown and the
// highest number its spinner allows. A number outside the row's range (typed,
// or left over from a list with a larger range) is clamped into it.

#include "editor/InsertList.h"
#include "world/Catalogue.h"

#include <cstdint>
#include <string_view>

namespace equilo {

struct InsertRow {
    std::string_view typeWord; // "препятствие", "декорация", "субъект"
    int maximum = 0;           // the minimum is always 0
};

InsertRow insertRow(const ObjectCatalogue &catalogue, InsertList insertKind);

// n clamped to 0 .. the row's maximum.
int clampInsertNumber(const ObjectCatalogue &catalogue, InsertList insertKind, std::int64_t n);

// What number n (clamped) of the list would insert: its catalogue entry,
// with the kind's Russian name and picture.
struct InsertPreview {
    int entry = 0;
    const std::string *name = nullptr;
    const Sprite *sprite = nullptr;
};
InsertPreview insertPreview(const ObjectCatalogue &catalogue, InsertList insertKind, std::int64_t n);

} // namespace equilo
