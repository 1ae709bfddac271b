// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain file's bytes, read whole and once: a level file, so that the match
// plays exactly what its replay embeds, or a replay file.

#include <cstddef>
#include <string>

namespace equilo {

struct PlainFileBytes {
    enum class Status {
        Read,       // bytes holds the whole file
        CannotOpen, // missing, unreadable, or not a plain file
        TooLarge,   // larger than the limit: nothing was kept
    };
    Status status = Status::CannotOpen;
    std::string bytes;
};

// Reads the plain file at path. A named pipe or a device is refused without
// waiting on it (it might block or never end), as the level reader does.
PlainFileBytes readPlainFileBytes(const std::string &path, std::size_t limit);

} // namespace equilo
