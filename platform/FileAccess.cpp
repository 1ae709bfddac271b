// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileAccess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace equilo {

// Answers questions about a path by asking the kernel afresh on each call; no state is kept, so an
// answer may be out of date by the time the caller acts on it. The text helpers split a path at
// its last slash without touching the disk, and the link walk and the folder test build on that
// split. lstat is used where a link itself matters, stat where its destination does.
std::string fileNameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // The prefix before a leading slash is empty, so "/x" needs its folder named here.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::optional<std::string> followLinks(const std::string &path)
{
    // The kernel's own limit on links followed in one lookup.
    constexpr int kMaxLinks = 40;
    std::string current = path;
    // The bound is inclusive: after 40 links, one more pass looks at where the last one led.
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0)
            return current; // nothing there (yet): the path itself is the target
        if (!S_ISLNK(info.st_mode))
            return current;
        // readlink cuts a long target silently and adds no terminator. The spare byte exposes
        // this: a 7-byte target gets 8 bytes, and a result filling all 8 is rejected.
        std::vector<char> target(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size())
            return std::nullopt; // unreadable, or changed while being read
        const std::string next(target.data(), std::size_t(length));
        if (next.empty())
            return std::nullopt;
        // A link "/a/b" to "c/d" continues at "/a/c/d"; any ".." stays in the path for the kernel
        // to resolve.
        current = next.front() == '/' ? next : folderOf(current) + "/" + next;
    }
    return std::nullopt;
}

bool isWriteProtected(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false; // no file to protect
    if (::access(path.c_str(), W_OK) != 0)
        return errno == EACCES || errno == EROFS || errno == EPERM || errno == ETXTBSY;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

SaveTarget saveTargetOf(const std::string &path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? SaveTarget::New : SaveTarget::Unknown;
    // For a link, stat overwrites info with the destination's data, so the type tests below judge
    // what the link leads to.
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ELOOP ? SaveTarget::DanglingLink : SaveTarget::Unknown;
    if (S_ISREG(info.st_mode))
        return SaveTarget::RegularFile;
    if (S_ISDIR(info.st_mode))
        return SaveTarget::Folder;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return SaveTarget::Device;
    if (S_ISFIFO(info.st_mode))
        return SaveTarget::NamedPipe;
    if (S_ISSOCK(info.st_mode))
        return SaveTarget::Socket;
    return SaveTarget::Unknown;
}

std::string saveTargetRefusal(SaveTarget target)
{
    switch (target) {
    case SaveTarget::New:
    case SaveTarget::RegularFile: return {};
    case SaveTarget::Folder: return "a folder, not a file";
    case SaveTarget::Device: return "a device, not a file";
    case SaveTarget::NamedPipe: return "a named pipe, not a file";
    case SaveTarget::Socket: return "a socket, not a file";
    case SaveTarget::DanglingLink: return "a link to nothing, not a file";
    // Unknown shares the final return. Without a default label, compilers can warn about an
    // enumerator that has no case.
    case SaveTarget::Unknown: break;
    }
    return "cannot be examined";
}

bool isRegularFile(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool folderExists(const std::string &path)
{
    struct stat info {};
    return ::stat(folderOf(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace equilo
