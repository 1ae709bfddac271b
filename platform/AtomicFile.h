// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file replaced whole or not at all: the new bytes go into a new file
// beside it, are flushed to disk, and that file is renamed over the old
// one. A failure at any step leaves the old file as it was and no new file
// behind. Plain POSIX; paths are UTF-8.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace equilo {

struct FileReplacement {
    // 0 when path now holds the bytes, else the errno of the step that failed.
    int error = 0;
    // False when no file could be made beside path (error says why), so that
    // nothing was written at all.
    bool temporaryMade = false;
    // stillReplaceable said no: nothing was replaced (error is EPERM).
    bool refused = false;
};

struct ReplacementOptions {
    // The permissions the file gets; nothing: those of a newly created file
    // (0666 without the bits of the umask).
    std::optional<mode_t> mode;
    // Also flush the folder, so that the rename itself survives a crash.
    bool syncFolder = false;
    // Asked once more just before the rename: false leaves whatever now
    // stands at path alone (the outcome is then refused).
    std::function<bool()> stillReplaceable;
};

// Replaces the file at path with bytes. A symbolic link at path is replaced
// by the file, not followed: a caller that keeps links resolves them first.
FileReplacement replaceFileAtomically(const std::string &path, std::string_view bytes,
                                      const ReplacementOptions &options = {});

} // namespace equilo
