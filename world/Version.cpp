// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Version.h"

namespace equilo {

const std::string_view programVersion = "0.2.1";

} // namespace equilo
