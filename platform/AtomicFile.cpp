// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AtomicFile.h"

#include "platform/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace equilo {

namespace {

// The permissions the kernel would give a file created with 0666.
mode_t createdFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return 0;
}

} // namespace

FileReplacement replaceFileAtomically(const std::string &path, std::string_view bytes,
                                      const ReplacementOptions &options)
{
    FileReplacement outcome;
    // mkstemp makes a name no other file has (O_EXCL: a link planted there
    // is not followed), readable only by the user until the mode is set.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        outcome.error = errno;
        return outcome;
    }
    outcome.temporaryMade = true;
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fchmod(fd, options.mode.value_or(createdFileMode())) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    outcome.refused = error == 0 && options.stillReplaceable && !options.stillReplaceable();
    if (error == 0 && !outcome.refused && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0 || outcome.refused) {
        ::unlink(temporary.c_str());
        outcome.error = outcome.refused ? EPERM : error;
        return outcome;
    }
    if (options.syncFolder) {
        const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    return outcome;
}

} // namespace equilo
