// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the match state's level in the versioned layout, one record a line,
// "\n" line ends. An existing file is replaced only once the new one is
// completely on disk; through a symbolic link, the file it points to is
// replaced and the link kept. A file in a folder where no temporary file can
// be made is overwritten in place.

#include "world/Catalogue.h"
#include "world/MatchState.h"

#include <optional>
#include <string>

namespace equilo {

// False when the file could not be written, or is write-protected; the old
// file, if any, is intact (except after a failed write in place).
bool writeLevel(const MatchState &state, const ObjectCatalogue &catalogue, const std::string &path);

// The bytes writeLevel puts in the file; nothing when the level cannot be
// written (counts beyond the arrays, a picture not in the catalogue).
std::optional<std::string> levelText(const MatchState &state, const ObjectCatalogue &catalogue);

} // namespace equilo
