// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's version and where newer versions are offered. Level files
// record the oldest version that reads them; the about box shows it.

#include <string_view>

namespace equilo {

inline constexpr std::string_view programVersion = "0.2.1";

// The page named at the end of the "too new a level" message.
inline constexpr std::string_view kDownloadAddress = "https://equilo.games/download";

} // namespace equilo
