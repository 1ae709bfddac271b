// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the level reader found wrong, in plain English for tools and logs.

#include "world/LevelReader.h"

namespace equilo {

const char *levelReadReason(LevelReadFailure failure);

} // namespace equilo
