// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line on stderr beside a store's error box: which file refused and why
// (a damaged file, another program's database, a newer format, a folder
// that cannot be written), so that the player or a helper can act on it.
// The path and the cause are escaped: either may hold any bytes.

#include <exception>
#include <filesystem>

namespace equilo {

// "equilo: <file> <what>: <cause>" on stderr; what is a constant of ours
// ("cannot be read"), cause may be null when none is known.
void reportStoreRefusal(const std::filesystem::path &file, const char *what,
                        const std::exception *cause);

} // namespace equilo
