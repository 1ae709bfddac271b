// SPDX-License-Identifier: GPL-3.0-or-later
// This test program's own program version, linked in place of the game's:
// the program is the game in everything but its version.
#include "world/Version.h"

namespace equilo {

const std::string_view programVersion = "99.0.0";

} // namespace equilo
