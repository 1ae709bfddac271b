// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace equilo {

namespace {

std::string describe(const char *what, const std::filesystem::path &path, int error)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

} // namespace

InstanceLock::InstanceLock(const std::filesystem::path &lockFile)
{
    // The folder is the account store's: made private, as the store makes it.
    std::filesystem::path folder;
    for (const auto &part : lockFile.parent_path()) {
        folder /= part;
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            problem_ = describe("cannot create folder", folder, errno);
            return;
        }
    }
    // Read-only is enough for flock. No following a link and no waiting on
    // a FIFO put in its place: only a regular file is locked.
    fd_ = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        problem_ = describe("cannot open lock file", lockFile, errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem_ = "not a regular file: " + lockFile.string();
        return;
    }
    int result = 0;
    do
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        outcome_ = Outcome::Acquired;
    else if (errno == EWOULDBLOCK)
        outcome_ = Outcome::HeldElsewhere;
    else
        problem_ = describe("cannot lock", lockFile, errno);
}

InstanceLock::~InstanceLock()
{
    // Closing the only descriptor of the open file releases the lock.
    if (fd_ >= 0)
        ::close(fd_);
}

std::filesystem::path InstanceLock::besideDatabase(const std::filesystem::path &databaseFile)
{
    std::filesystem::path lockFile = databaseFile;
    lockFile += ".lock";
    return lockFile;
}

} // namespace equilo
