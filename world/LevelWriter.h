#pragma once
// Writes the match state's level in the versioned layout, one record a line,
// "\n" line ends. An existing file is replaced only once the new one is
// completely on disk.

#include "world/Catalogue.h"
#include "world/MatchState.h"

#include <string>

namespace equilo {

// False when the file could not be written; the old file, if any, is intact.
bool writeLevel(const MatchState &state, const ObjectCatalogue &catalogue, const std::string &path);

} // namespace equilo
