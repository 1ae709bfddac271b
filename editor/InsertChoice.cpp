// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/InsertChoice.h"

#include "platform/Texts.h"

#include "editor/ObjectPicking.h"

#include <algorithm>

namespace equilo {

// Numbers count from 0, so the maximum is the last id minus the list's base: a last id 7 above its
// base gives 7, which is eight choices.
InsertRow insertRow(const ObjectCatalogue &catalogue, InsertList insertKind)
{
    switch (insertKind) {
    case InsertList::Obstacle:
        return {markedText("InsertChoice", "препятствие"),
                catalogue.lastObstacleId - kObstacleBitmapBase};
    case InsertList::Decoration:
        return {markedText("InsertChoice", "декорация"), catalogue.lastDecorId - kDecorBitmapBase};
    default: return {markedText("InsertChoice", "субъект"), kSubjectKindCount - 1};
    }
}

int clampInsertNumber(const ObjectCatalogue &catalogue, InsertList insertKind, std::int64_t n)
{
    // The clamp runs in 64 bits before narrowing, so a huge n cannot wrap into the range. It needs
    // a maximum of at least 0.
    return int(std::clamp<std::int64_t>(n, 0, insertRow(catalogue, insertKind).maximum));
}

InsertPreview insertPreview(const ObjectCatalogue &catalogue, InsertList insertKind, std::int64_t n)
{
    const int number = clampInsertNumber(catalogue, insertKind, n);
    // An obstacle's number is already its catalogue entry; the other two lists start at their own
    // offsets.
    int entry = number;
    if (insertKind == InsertList::Decoration)
        entry = kDecorEntryBase + number;
    else if (insertKind == InsertList::Subject)
        entry = kSubjectEntryBase + number;
    const auto i = std::size_t(entry);
    // The pointers lead into the catalogue, which must outlive the preview.
    return {entry, &catalogue.objectNames[i], &catalogue.sprites[i]};
}

} // namespace equilo
