#include "editor/InsertChoice.h"

#include "editor/ObjectPicking.h"

#include <algorithm>

namespace equilo {

InsertRow insertRow(const ObjectCatalogue &catalogue, int insertKind)
{
    switch (insertKind) {
    case kObstacleList:
        return {"препятствие", catalogue.lastObstacleId - kObstacleBitmapBase};
    case kDecorList:
        return {"декорация", catalogue.lastDecorId - kDecorBitmapBase};
    default:
        return {"субъект", kPersonKindCount - 1};
    }
}

int clampInsertNumber(const ObjectCatalogue &catalogue, int insertKind, std::int64_t n)
{
    return int(std::clamp<std::int64_t>(n, 0, insertRow(catalogue, insertKind).maximum));
}

} // namespace equilo
