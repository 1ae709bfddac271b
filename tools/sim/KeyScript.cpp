// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyScript.h"

#include "gamewindow/CommandCodes.h"
#include "world/DecimalInteger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace equilo::sim {

// Reads a key script from disk and turns it into a list of key presses ordered by tick.
// readKeyScriptFile returns the text or an error and holds the size limits; parseKeyScript then
// takes the text line by line, a tick and a key on each, and stops at the first bad line. Keys are
// given by an exact, case-sensitive name or by a decimal code from 1 to 254. Words from the script
// go through quotedWord before they enter an error message.
std::optional<int> keyFromText(const std::string &text)
{
    // The script names the keys of the commands; it stores their codes.
    static const std::pair<const char *, MatchCommand> kNames[] = {
        {"Pause", MatchCommand::DebugVictory}, {"Esc", MatchCommand::Leave},
        {"Space", MatchCommand::Grenade},      {"Left", MatchCommand::SteerLeft},
        {"Up", MatchCommand::SteerUp},         {"Right", MatchCommand::SteerRight},
        {"Down", MatchCommand::SteerDown},     {"Add", MatchCommand::ZoomIn},
        {"Subtract", MatchCommand::ZoomOut},
    };
    for (const auto &[name, command] : kNames)
        if (text == name)
            return virtualKeyOf(command);
    const auto code = parseInteger<std::int64_t>(text);
    if (code && *code >= 1 && *code <= 254)
        return int(*code);
    return std::nullopt;
}

ParsedKeyScript parseKeyScript(const std::string &text)
{
    ParsedKeyScript result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string tickText, keyText, extra;
        // Blank and comment lines are skipped but still counted, so badLine matches what an editor
        // shows. The # must open the line's first word: in 10 Left # turn it is an extra word, and
        // the line is refused.
        if (!(words >> tickText) || tickText[0] == '#')
            continue;
        words >> keyText;
        const bool hasExtra = bool(words >> extra);
        const auto tick = parseInteger<std::int64_t>(tickText);
        const auto key = keyFromText(keyText);
        // Keys from earlier lines stay in the result, so a caller must look at ok before using
        // them. When several things are wrong, the tick is named first, then the key, then the
        // extra word.
        if (!tick || *tick < 1 || !key || hasExtra) {
            result.ok = false;
            result.badLine = number;
            result.error = !tick || *tick < 1 ? "the tick must be a whole number from 1"
                           : !key             ? "unknown key " + quotedWord(keyText)
                                              : "more than a tick and a key";
            return result;
        }
        result.keys.push_back({*tick, *key});
    }
    // Lines may come in any order, but keys of the same tick must keep theirs: 5 Left, 3 Up, 5
    // Space becomes Up, Left, Space.
    std::stable_sort(result.keys.begin(), result.keys.end(),
                     [](const ScriptedKey &a, const ScriptedKey &b) { return a.tick < b.tick; });
    return result;
}

std::string quotedWord(const std::string &word)
{
    // Counts bytes of the word, not of the output: an escaped byte takes four characters, so the
    // result can be longer than this.
    constexpr std::size_t kShown = 60;
    std::string out = "'";
    for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        // Keeps the message on one line and free of terminal controls. Quotes and backslashes are
        // escaped too, so the end of the word stays clear. A Cyrillic Ж comes out as \xd0\x96.
        if (c < 0x20 || c > 0x7e || c == '\'' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    out += "'";
    if (word.size() > kShown)
        out += "...";
    return out;
}

KeyScriptText readKeyScriptFile(const std::string &path)
{
    const std::string name = "the key script " + path;
    // Without O_NONBLOCK a named pipe with no writer would hold the open
    // for ever; what is opened must then be a regular file, as a level or
    // a replay must.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {std::nullopt, "cannot read " + name + ": " + std::strerror(errno)};
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the file examined is the one read
    // below, even if the path is replaced meanwhile.
    const bool examined = ::fstat(fd, &info) == 0;
    if (!examined || !S_ISREG(info.st_mode)) {
        const std::string why = !examined                ? " cannot be examined"
                                : S_ISDIR(info.st_mode)  ? " is a folder, not a file"
                                : S_ISFIFO(info.st_mode) ? " is a named pipe, not a file"
                                : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)
                                    ? " is a device, not a file"
                                    : " is not a regular file";
        ::close(fd);
        return {std::nullopt, name + why};
    }
    std::string text;
    std::string error;
    // Carried from one read to the next, so a line split between two buffers is still measured
    // whole. The newline itself is not counted.
    std::size_t lineBytes = 0;
    int line = 1;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = "cannot read " + name + ": " + std::strerror(errno);
            break;
        }
        if (n == 0)
            break;
        // Checked before appending, so text never grows past the limit; a file of exactly that
        // size is accepted.
        if (text.size() + std::size_t(n) > kMaxKeyScriptBytes) {
            error = name + " is larger than " + std::to_string(kMaxKeyScriptBytes >> 20) + " MiB";
            break;
        }
        for (ssize_t i = 0; i < n && error.empty(); ++i) {
            if (buffer[i] == '\n') {
                ++line;
                lineBytes = 0;
            } else if (++lineBytes > kMaxKeyScriptLineBytes) {
                error = path + ":" + std::to_string(line) + ": a line longer than " +
                        std::to_string(kMaxKeyScriptLineBytes) + " bytes";
            }
        }
        if (!error.empty())
            break;
        text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    if (!error.empty())
        return {std::nullopt, error};
    return {std::move(text), {}};
}

} // namespace equilo::sim
