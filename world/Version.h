// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's version and where newer versions are offered. Level files
// record the oldest version that reads them; the about box shows it.

#include <string_view>

namespace equilo {

// Defined in Version.cpp alone, so that a test program may link another
// (replays of these rules hold for any program version).
extern const std::string_view programVersion;

// The page named at the end of the "too new a level" message.
inline constexpr std::string_view kDownloadAddress = "https://equilo.games/download";

} // namespace equilo
