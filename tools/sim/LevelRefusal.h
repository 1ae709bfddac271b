// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why equilo-sim could not play a level file, in one plain line for standard
// error: what the path is, or else what the level reader found wrong.

#include "world/LevelReader.h"

#include <string>

namespace equilo::sim {

// "PATH: REASON", for a read that failed with failure.
std::string levelRefusal(const std::string &path, LevelReadFailure failure);

} // namespace equilo::sim
