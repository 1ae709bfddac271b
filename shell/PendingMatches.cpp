// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PendingMatches.h"

#include "platform/PrintableText.h"
#include "world/EscapedText.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace equilo {

namespace {

// Keeps each finished match in a file of its own, with an exclusive flock marking who holds it.
// hold writes the header lines and the replay, and hands the open, locked descriptor to a
// PendingMatch. leftOver goes the other way: it locks and parses the files in the folder and
// returns those of the given store and login. The lock lasts as long as the descriptor is open, so
// destroying a PendingMatch leaves its file for a later login, while remove deletes the file
// before letting go.
constexpr std::string_view kMagic = "EQUILO-PENDING-MATCH 1\n";
constexpr std::string_view kExtension = ".pending";
// A replay and the few header lines: a larger file is no pending match.
constexpr std::size_t kMaxPendingBytes = kMaxReplayFileBytes + 4096;

std::string flag(bool value) { return value ? "1" : "0"; }

bool writeAll(int descriptor, std::string_view bytes)
{
    // One write may take only part of the bytes, so the rest is tried again, as is a call
    // interrupted by a signal. A write of nothing counts as failure, or the loop might never end.
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

std::optional<std::string> readAll(int descriptor)
{
    struct stat info {};
    // The open descriptor is examined, not the path, so the checks concern the very file that is
    // read. Size is checked before memory is set aside for it.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        std::uint64_t(info.st_size) > kMaxPendingBytes)
        return std::nullopt;
    std::string bytes(std::size_t(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pread takes its own offset and leaves the descriptor's position alone. Getting 0 before
        // the expected size means the file has shrunk, and the read fails.
        const ssize_t got = ::pread(descriptor, bytes.data() + done, bytes.size() - done, off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        done += std::size_t(got);
    }
    return bytes;
}

// One header line "name value" at the front of text, taken off it.
std::optional<std::string> headerLine(std::string_view &text, std::string_view name)
{
    // With name "store" and text "store ab\nrest", end is 8, the value is the 2 characters from
    // position 6, and text becomes "rest". On a mismatch text is left untouched.
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || text.substr(0, name.size() + 1) != std::string(name) + " ")
        return std::nullopt;
    std::string value(text.substr(name.size() + 1, end - name.size() - 1));
    text.remove_prefix(end + 1);
    return value;
}

struct ReadPending {
    std::string store;
    FinishedMatch match;
    Replay replay;
};

std::optional<ReadPending> parsePending(std::string_view text)
{
    if (!text.starts_with(kMagic))
        return std::nullopt;
    text.remove_prefix(kMagic.size());
    // The lines must come in the order hold writes them. Each call takes its line off text, so
    // what remains after the third is the replay alone.
    const auto store = headerLine(text, "store");
    const auto debugVictory = headerLine(text, "debug-victory");
    const auto nothingToCatch = headerLine(text, "nothing-to-catch");
    if (!store || !debugVictory || !nothingToCatch)
        return std::nullopt;
    std::optional<std::string> storeKey = unescapeText(*store);
    ReplayParse parse = parseReplay(text);
    if (!storeKey || parse.error != ReplayParseError::None)
        return std::nullopt;
    // Braced initialisers are evaluated from left to right, so the match is copied out before the
    // replay is moved. Swapping the members of ReadPending would break this.
    ReadPending pending{std::move(*storeKey), parse.replay.match, std::move(parse.replay)};
    // The two flags come from the header lines, over whatever the parsed replay gave. Any value
    // but "1" reads as false.
    pending.match.debugVictory = *debugVictory == "1";
    pending.match.nothingToCatch = *nothingToCatch == "1";
    return pending;
}

// The milliseconds come first so that sorting the names puts the oldest match first, as leftOver
// relies on. The random number tells apart matches of the same millisecond.
std::string uniqueName()
{
    std::random_device device;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
           std::to_string(device());
}

// Syncing a file does not make its name in the folder durable; the folder needs an fsync of its
// own. A failure here is ignored.
void syncFolder(const std::filesystem::path &folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

// Takes over the descriptor, which must already hold the lock, and closes it in the end.
PendingMatch::PendingMatch(std::filesystem::path path, int descriptor, FinishedMatch match,
                           Replay replay)
    : path_(std::move(path)), descriptor_(descriptor), match_(match), replay_(std::move(replay))
{
}

// The source is left with -1, so its destructor cannot close the descriptor and drop the lock that
// has moved here.
PendingMatch::PendingMatch(PendingMatch &&other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)),
      match_(other.match_), replay_(std::move(other.replay_))
{
}

PendingMatch &PendingMatch::operator=(PendingMatch &&other) noexcept
{
    if (this != &other) {
        // The file held so far is let go, not removed. The self-assignment test keeps an object
        // from closing its own descriptor.
        release();
        path_ = std::move(other.path_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        match_ = other.match_;
        replay_ = std::move(other.replay_);
    }
    return *this;
}

PendingMatch::~PendingMatch() { release(); }

void PendingMatch::release()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

void PendingMatch::remove()
{
    // An object that is default-made, moved from or already removed holds no file, so the call
    // does nothing.
    if (descriptor_ < 0)
        return;
    // Removed while still locked, so no other copy takes it in between.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
        std::cerr << "equilo: " << printableText(path_.string())
                  << " cannot be removed: " << std::strerror(errno) << '\n';
    release();
}

PendingMatches::PendingMatches(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<PendingMatch> PendingMatches::hold(std::string_view storeKey, const FinishedMatch &match,
                                                 const Replay &replay)
{
    // The error is not looked at: if the folder is unusable, opening the file below fails and
    // reports it.
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    ::chmod(folder_.c_str(), 0700);
    const std::string name = uniqueName();
    const std::filesystem::path fresh = folder_ / ("." + name);
    const std::filesystem::path path = folder_ / (name + std::string(kExtension));
    // The store key is escaped because headerLine ends a value at the first newline.
    const std::string bytes = std::string(kMagic) + "store " + escapeText(storeKey) +
                              "\ndebug-victory " + flag(match.debugVictory) + "\nnothing-to-catch " +
                              flag(match.nothingToCatch) + "\n" + writeReplay(replay);
    // Written under a hidden name, locked, and only then given its name: no
    // other copy of the game ever sees it unlocked.
    const int descriptor = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                  0600);
    if (descriptor < 0) {
        std::cerr << "equilo: " << printableText(fresh.string())
                  << " cannot be made: " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    // The steps run in this order and the first failure stops the rest, so the final name only
    // ever appears on a locked, fully written and synced file. The lock belongs to the open file
    // and survives the rename.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !writeAll(descriptor, bytes) ||
        ::fsync(descriptor) != 0 || ::rename(fresh.c_str(), path.c_str()) != 0) {
        std::cerr << "equilo: " << printableText(path.string())
                  << " cannot be written: " << std::strerror(errno) << '\n';
        ::unlink(fresh.c_str());
        ::close(descriptor);
        return std::nullopt;
    }
    syncFolder(folder_);
    return PendingMatch(path, descriptor, match, replay);
}

std::vector<PendingMatch> PendingMatches::leftOver(std::string_view storeKey, std::string_view login)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that does not exist sets error, and the result is simply empty.
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == kExtension && !it->path().filename().string().starts_with("."))
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::vector<PendingMatch> found;
    for (const std::filesystem::path &path : files) {
        // O_NOFOLLOW refuses a symbolic link. O_NONBLOCK keeps the open from waiting on something
        // other than a regular file, which readAll then turns down.
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0)
            continue;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) { // another copy holds it
            ::close(descriptor);
            continue;
        }
        const std::optional<std::string> bytes = readAll(descriptor);
        std::optional<ReadPending> pending = bytes ? parsePending(*bytes) : std::nullopt;
        if (!pending) {
            std::cerr << "equilo: " << printableText(path.string())
                      << " is no match the game kept; left alone\n";
            ::close(descriptor);
            continue;
        }
        // Closing gives up the lock, so the match stays free for its own player's login.
        if (pending->store != storeKey || pending->replay.player != login) {
            ::close(descriptor);
            continue;
        }
        // The descriptor passes to the PendingMatch still open, which keeps the file locked for
        // the caller.
        found.emplace_back(path, descriptor, pending->match, std::move(pending->replay));
    }
    return found;
}

} // namespace equilo
