// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/PlainFileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace equilo {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

PlainFileBytes readPlainFileBytes(const std::string &path, std::size_t limit)
{
    PlainFileBytes result;
    struct stat info {};
    // The kind is checked before opening (a pipe would block the open) and,
    // against a swap in between, again on what was opened.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return result;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return result;
    if (info.st_size < 0 || std::size_t(info.st_size) > limit) {
        result.status = PlainFileBytes::Status::TooLarge;
        return result;
    }
    std::string bytes;
    bytes.reserve(std::size_t(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return result;
        if (got == 0)
            break;
        // The file may grow while it is read.
        if (bytes.size() + std::size_t(got) > limit) {
            result.status = PlainFileBytes::Status::TooLarge;
            return result;
        }
        bytes.append(buffer, std::size_t(got));
    }
    result.status = PlainFileBytes::Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace equilo
