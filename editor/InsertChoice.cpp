#include "editor/InsertChoice.h"

#include "editor/ObjectPicking.h"

#include <algorithm>

namespace equilo {

InsertRow insertRow(const ObjectCatalogue &catalogue, InsertList insertKind)
{
    switch (insertKind) {
    case InsertList::Obstacle: return {"препятствие", catalogue.lastObstacleId - kObstacleBitmapBase};
    case InsertList::Decoration: return {"декорация", catalogue.lastDecorId - kDecorBitmapBase};
    default: return {"субъект", kSubjectKindCount - 1};
    }
}

int clampInsertNumber(const ObjectCatalogue &catalogue, InsertList insertKind, std::int64_t n)
{
    return int(std::clamp<std::int64_t>(n, 0, insertRow(catalogue, insertKind).maximum));
}

InsertPreview insertPreview(const ObjectCatalogue &catalogue, InsertList insertKind, std::int64_t n)
{
    const int number = clampInsertNumber(catalogue, insertKind, n);
    int entry = number;
    if (insertKind == InsertList::Decoration)
        entry = kDecorEntryBase + number;
    else if (insertKind == InsertList::Subject)
        entry = kSubjectEntryBase + number;
    const auto i = std::size_t(entry);
    return {entry, &catalogue.objectNames[i], &catalogue.sprites[i]};
}

} // namespace equilo
