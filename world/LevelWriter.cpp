#include "world/LevelWriter.h"

#include "platform/FileAccess.h"
#include "world/Version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

namespace equilo {

namespace {

// The level's text, built in memory: a level of a million records is a few
// megabytes, and one write keeps the failure handling simple.
class LevelText {
public:
    void number(std::int32_t v, char after)
    {
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, v);
        text_.append(digits, result.ptr);
        text_.push_back(after);
    }
    void line(std::initializer_list<std::int32_t> values)
    {
        std::size_t i = 0;
        for (std::int32_t v : values)
            number(v, ++i == values.size() ? '\n' : ' ');
    }
    void raw(std::string_view s) { text_.append(s); }
    const std::string &text() const { return text_; }

private:
    std::string text_;
};

bool buildText(const MatchState &state, const ObjectCatalogue &catalogue, LevelText &out)
{
    if (state.level.buildingCount < 0 ||
        std::size_t(state.level.buildingCount) > state.level.buildings.size() ||
        state.level.decorCount < 0 || std::size_t(state.level.decorCount) > state.level.decors.size() ||
        state.level.personCount < 0 ||
        std::size_t(state.level.personCount) > state.level.persons.size() || state.level.armCount < 0 ||
        std::size_t(state.level.armCount) > state.level.arms.size())
        return false;

    // The oldest version that reads the file: the program's own major and minor digits.
    out.raw("0 ");
    out.raw(programVersion.substr(0, 1));
    out.raw(" ");
    out.raw(programVersion.substr(2, 1));
    out.raw("\n");
    out.line({state.level.areaLeft, state.level.areaTop, state.level.areaRight, state.level.areaBottom});
    out.line({state.view.pageX, state.view.pageY});
    out.line({state.level.buildingCount, state.level.decorCount, state.level.personCount,
              state.level.armCount});
    for (std::int32_t i = 0; i < state.level.buildingCount; ++i) {
        const Obstacle &b = state.level.buildings[std::size_t(i)];
        const int kind = catalogue.obstacleKindOf(b.sprite);
        if (kind < 0)
            return false;
        out.line({kind, b.left, b.top});
    }
    for (std::int32_t i = 0; i < state.level.decorCount; ++i) {
        const Decoration &d = state.level.decors[std::size_t(i)];
        const int kind = catalogue.decorKindOf(d.sprite);
        if (kind < 0)
            return false;
        out.line({kind, d.x, d.y});
    }
    for (std::int32_t i = 0; i < state.level.personCount; ++i) {
        const Subject &p = state.level.persons[std::size_t(i)];
        out.line({std::int32_t(p.kind), p.getLeft(), p.getTop()});
    }
    for (std::int32_t i = 0; i < state.level.armCount; ++i)
        out.line({i, state.level.arms[std::size_t(i)].stock});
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

// A new file gets the permissions an ordinary created file would get; a
// replaced one keeps its own.
mode_t modeFor(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
    std::string temporary = *target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        // A folder the user may not write (or a name too long to extend)
        // still holds a file the user may; anything else, such as a full
        // disk, would make writing in place lose the old file.
        const bool folderRefused = errno == EACCES || errno == EPERM || errno == ENAMETOOLONG;
        return folderRefused && isRegularFile(*target) && writeInPlace(*target, text.text());
    }
    bool ok = writeAll(fd, text.text()) && ::fchmod(fd, modeFor(*target)) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int folder = ::open(folderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace equilo
