// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/LevelWriter.h"

#include "platform/AtomicFile.h"
#include "platform/FileAccess.h"
#include "world/Version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace equilo {

namespace {

// "00" to "99", for writing two digits at once.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of v, with a '-' before a negative one, written at `at`
// (which has room for 12 bytes); returns where they end. Numbers of up to
// four digits, nearly all of a level's, are written here a pair of digits at
// a time; the lengths of a level's numbers follow its records' pattern, so
// the branches on them are well predicted.
inline char *writeDecimal(char *at, std::int32_t v)
{
    *at = '-';
    at += v < 0;
    const std::uint32_t u = v < 0 ? 0u - std::uint32_t(v) : std::uint32_t(v);
    if (u < 10) {
        *at = char('0' + u);
        return at + 1;
    }
    if (u < 100) {
        std::memcpy(at, kDigitPairs + 2 * u, 2);
        return at + 2;
    }
    if (u < 1'000) {
        *at = char('0' + u / 100);
        std::memcpy(at + 1, kDigitPairs + 2 * (u % 100), 2);
        return at + 3;
    }
    if (u < 10'000) {
        std::memcpy(at, kDigitPairs + 2 * (u / 100), 2);
        std::memcpy(at + 2, kDigitPairs + 2 * (u % 100), 2);
        return at + 4;
    }
    return std::to_chars(at, at + 10, u).ptr;
}

// The level's text, built in memory: a level of a million records is a few
// megabytes, and one write keeps the failure handling simple. Numbers are
// written straight into room made ahead for the whole line, not appended one
// call at a time.
class LevelText {
public:
    void line(std::initializer_list<std::int32_t> values)
    {
        makeRoom(12 * values.size());
        char *at = text_.data() + used_;
        for (std::int32_t v : values) {
            at = writeDecimal(at, v);
            *at++ = ' ';
        }
        at[-1] = '\n';
        used_ = std::size_t(at - text_.data());
    }
    void raw(std::string_view s)
    {
        makeRoom(s.size());
        std::copy(s.begin(), s.end(), text_.data() + used_);
        used_ += s.size();
    }
    void reserve(std::size_t bytes) { makeRoom(bytes); }
    const std::string &text()
    {
        text_.resize(used_);
        return text_;
    }
    std::string take()
    {
        text_.resize(used_);
        return std::move(text_);
    }

private:
    void makeRoom(std::size_t bytes)
    {
        if (text_.size() - used_ < bytes)
            text_.resize(std::max(2 * text_.size(), used_ + bytes + 64));
    }

    std::string text_; // text_[0, used_) is written; the rest is room
    std::size_t used_ = 0;
};

bool buildText(const MatchState &state, const ObjectCatalogue &catalogue, LevelText &out)
{
    if (state.level.obstacleCount < 0 ||
        std::size_t(state.level.obstacleCount) > state.level.obstacleStorage.size() ||
        state.level.decorationCount < 0 ||
        std::size_t(state.level.decorationCount) > state.level.decorationStorage.size() ||
        state.level.subjectCount < 0 ||
        std::size_t(state.level.subjectCount) > state.level.subjectStorage.size() ||
        state.level.grenadeSlotCount < 0 ||
        std::size_t(state.level.grenadeSlotCount) > state.level.grenadeSlotStorage.size())
        return false;

    // Records are mostly under 20 characters.
    out.reserve(
        64 + 20 * (std::size_t(state.level.obstacleCount) + std::size_t(state.level.decorationCount) +
                   std::size_t(state.level.subjectCount) + std::size_t(state.level.grenadeSlotCount)));
    // The oldest version that reads the file: the program's own major and minor digits.
    out.raw("0 ");
    out.raw(programVersion.substr(0, 1));
    out.raw(" ");
    out.raw(programVersion.substr(2, 1));
    out.raw("\n");
    out.line({state.level.areaLeft, state.level.areaTop, state.level.areaRight, state.level.areaBottom});
    out.line({state.view.pageX, state.view.pageY});
    out.line({state.level.obstacleCount, state.level.decorationCount, state.level.subjectCount,
              state.level.grenadeSlotCount});
    for (std::int32_t i = 0; i < state.level.obstacleCount; ++i) {
        const Obstacle &b = state.level.obstacleStorage[std::size_t(i)];
        const int kind = catalogue.obstacleKindOf(b.sprite);
        if (kind < 0)
            return false;
        out.line({kind, b.left, b.top});
    }
    for (std::int32_t i = 0; i < state.level.decorationCount; ++i) {
        const Decoration &d = state.level.decorationStorage[std::size_t(i)];
        const int kind = catalogue.decorKindOf(d.sprite);
        if (kind < 0)
            return false;
        out.line({kind, d.x, d.y});
    }
    for (std::int32_t i = 0; i < state.level.subjectCount; ++i) {
        const Subject &p = state.level.subjectStorage[std::size_t(i)];
        out.line({std::int32_t(p.kind), p.currentLeft(), p.currentTop()});
    }
    for (std::int32_t i = 0; i < state.level.grenadeSlotCount; ++i)
        out.line({i, state.level.grenadeSlotStorage[std::size_t(i)].stock});
    return true;
}

bool writeAll(int fd, const std::string &text)
{
    const char *data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= std::size_t(n);
    }
    return true;
}

// A replaced file keeps its permissions; a new one gets those an ordinary
// created file would get.
std::optional<mode_t> modeFor(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    return std::nullopt;
}

// When no temporary file can be made beside it, an existing file is
// overwritten where it is: the text first, then the length, then the disk.
bool writeInPlace(const std::string &path, const std::string &text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && writeAll(fd, text) &&
              ::ftruncate(fd, off_t(text.size())) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

} // namespace

std::optional<std::string> levelText(const MatchState &state, const ObjectCatalogue &catalogue)
{
    LevelText text;
    if (!buildText(state, catalogue, text))
        return std::nullopt;
    return text.take();
}

bool writeLevel(const MatchState &state, const ObjectCatalogue &catalogue, const std::string &path)
{
    LevelText text;
    if (path.empty() || !buildText(state, catalogue, text))
        return false;

    // A link is kept: the file it points to is the one replaced.
    const std::optional<std::string> target = followLinks(path);
    if (!target || isWriteProtected(*target))
        return false;

    // Written beside the target and renamed over it only when complete, so a
    // failure part-way leaves the old file as it was.
    const FileReplacement replaced = replaceFileAtomically(*target, text.text(),
                                                           {modeFor(*target), /*syncFolder=*/true, {}});
    if (!replaced.temporaryMade) {
        // A folder the user may not write (or a name too long to extend)
        // still holds a file the user may; anything else, such as a full
        // disk, would make writing in place lose the old file.
        const int error = replaced.error;
        const bool folderRefused = error == EACCES || error == EPERM || error == ENAMETOOLONG;
        return folderRefused && isRegularFile(*target) && writeInPlace(*target, text.text());
    }
    return replaced.error == 0;
}

} // namespace equilo
