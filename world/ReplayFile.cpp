// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace equilo {

namespace {

// Turns a replay into line-based text and back, and puts that text on disk. writeReplay emits the
// magic and version, the header fields, the key events as tick steps, the level and a closing
// "end"; ReplayParser expects the same order, so a change on one side needs its counterpart on the
// other. The parser stops at the first error and records its kind, line and detail in result_.
// saveReplayFile goes through a temporary file, so the target never holds half a replay.
constexpr std::string_view kMagic = "EQUILO-REPLAY";

// Control bytes and the backslash are escaped so that a name stays on its line.
std::string escapeText(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A plain char may be signed; a UTF-8 byte from 0x80 up would then be negative and pass
        // for a control byte.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Gives -1 for anything but a hex digit. Capitals are accepted too, though escapeText writes small
// letters.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reverses escapeText but accepts more than it writes: any byte may come as \x and two digits, so
// \x41 reads as A. A lone backslash, another escape letter or a bad digit gives nothing.
std::optional<std::string> unescapeText(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        // The length test must come first, as it keeps the index reads inside the text: for the
        // three characters \x4, 0 + 3 >= 3 refuses before a second digit is looked for.
        if (i + 3 >= text.size() || text[i + 1] != 'x')
            return std::nullopt;
        const int high = hexDigit(text[i + 2]);
        const int low = hexDigit(text[i + 3]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return out;
}

// One line of key events: the ticks since the previous line and the codes.
struct KeyLine {
    std::int64_t delta = 0;
    std::vector<int> codes;

    bool operator==(const KeyLine &) const = default;
};

std::string keyLineText(const KeyLine &line)
{
    std::string text = std::to_string(line.delta);
    for (const int code : line.codes)
        text += ' ' + std::to_string(code);
    return text;
}

// The keys must be in ascending tick order, starting at tick 1 or later, or the parser refuses the
// steps. Ticks 5, 5, 6, 7 with codes 37, 38, 37, 37 give three lines: step 5 with 37 and 38, then
// twice step 1 with 37.
std::vector<KeyLine> groupKeys(const std::vector<ReplayKey> &keys)
{
    std::vector<KeyLine> lines;
    std::int64_t previousTick = 0;
    for (std::size_t i = 0; i < keys.size();) {
        KeyLine line{keys[i].tick - previousTick, {}};
        const std::int64_t tick = keys[i].tick;
        for (; i < keys.size() && keys[i].tick == tick; ++i)
            line.codes.push_back(keys[i].code);
        lines.push_back(std::move(line));
        previousTick = tick;
    }
    return lines;
}

// Reads a text line by line and reports where it failed.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // A last line without a line end is still returned, while a line end at the very end opens no
    // further empty line. The result is a view into the text, which must outlive it.
    std::optional<std::string_view> next()
    {
        if (pos_ >= text_.size())
            return std::nullopt;
        const std::size_t end = text_.find('\n', pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        std::string_view line = text_.substr(pos_, stop - pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNumber_;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    // The next count bytes, raw, whatever they hold.
    std::optional<std::string_view> take(std::size_t count)
    {
        // pos_ never exceeds the size, so this subtraction cannot wrap, whereas pos_ + count could
        // for a huge count.
        if (text_.size() - pos_ < count)
            return std::nullopt;
        const std::string_view bytes = text_.substr(pos_, count);
        for (const char c : bytes)
            lineNumber_ += c == '\n';
        pos_ += count;
        return bytes;
    }

    std::string_view rest() const { return text_.substr(pos_); }
    int lineNumber() const { return lineNumber_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
};

// The whole text must be one decimal number that fits Int. from_chars skips no blanks and reports
// overflow, and comparing end with the text's end refuses leftovers such as "12x". Leading zeros
// pass.
template <typename Int>
std::optional<Int> parseInteger(std::string_view text)
{
    Int value{};
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Two spaces in a row give an empty word, which parseInteger then refuses, so a key line such as
// "5  37" is damaged.
std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t space = line.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return words;
}

// Good for one parse, since the result is moved out at the end. Its lines are views, so the text
// must stay alive while it runs.
class ReplayParser {
public:
    explicit ReplayParser(std::string_view text) : lines_(text) {}

    ReplayParse parse()
    {
        const auto first = lines_.next();
        const auto magic = first ? splitWords(*first) : std::vector<std::string_view>{};
        if (magic.size() != 2 || magic[0] != kMagic)
            return fail(ReplayParseError::NotAReplay, "not a replay");
        // Compared as text, so a version with a leading zero is refused.
        if (magic[1] != std::to_string(kReplayFormatVersion))
            return fail(ReplayParseError::UnsupportedVersion, "format version " + std::string(magic[1]));
        // The order carries data: readHeader sets the key count and last tick that readKeys checks
        // against, and readKeys leaves the level line for readLevel. After a failure the returned
        // replay still holds what was read so far.
        if (!readHeader() || !readKeys() || !readLevel())
            return std::move(result_);
        result_.error = ReplayParseError::None;
        return std::move(result_);
    }

private:
    // The line recorded is the last one read; when the text ends too soon, that is its final line.
    void mark(ReplayParseError error, std::string detail)
    {
        result_.error = error;
        result_.line = lines_.lineNumber();
        result_.detail = std::move(detail);
    }

    ReplayParse fail(ReplayParseError error, std::string detail)
    {
        mark(error, std::move(detail));
        return std::move(result_);
    }

    // Always false, so that a reader can record the error and leave in one statement.
    bool damaged(std::string detail)
    {
        mark(ReplayParseError::Damaged, std::move(detail));
        return false;
    }

    // The value of the next line, which must be "name value".
    std::optional<std::string_view> field(std::string_view name)
    {
        const auto line = lines_.next();
        if (!line) {
            damaged("ends before " + std::string(name));
            return std::nullopt;
        }
        // The size is tested before the character after the name is read. A value may be empty:
        // "player " is an empty name, but "player" without the space is refused.
        if (line->substr(0, name.size()) != name || line->size() <= name.size() ||
            (*line)[name.size()] != ' ') {
            damaged("expected " + std::string(name));
            return std::nullopt;
        }
        return line->substr(name.size() + 1);
    }

    template <typename Int>
    bool integerField(std::string_view name, Int low, Int high, Int &out)
    {
        const auto text = field(name);
        if (!text)
            return false;
        const auto value = parseInteger<Int>(*text);
        if (!value || *value < low || *value > high)
            return damaged("bad " + std::string(name));
        out = *value;
        return true;
    }

    bool readHeader()
    {
        Replay &r = result_.replay;
        const auto rules = field("rules");
        if (!rules)
            return false;
        if (rules->empty() || rules->size() > 32)
            return damaged("bad rules");
        r.rulesVersion = std::string(*rules);
        const auto player = field("player");
        if (!player)
            return false;
        // The limit counts the unescaped bytes; escaped, one byte can take four characters on the
        // line.
        auto name = unescapeText(*player);
        if (!name || name->size() > kMaxReplayPlayerBytes)
            return damaged("bad player");
        r.player = std::move(*name);
        const auto date = field("date");
        if (!date)
            return false;
        if (date->size() > 64)
            return damaged("bad date");
        r.date = std::string(*date);
        std::int32_t result = 0;
        std::int32_t left = 0;
        std::int64_t keyCount = 0;
        // Each call consumes one line and || stops at the first failure, so the order here is the
        // order of the lines in the file.
        if (!integerField<std::int64_t>("seed", INT64_MIN, INT64_MAX, r.seed) || !readStartZoom() ||
            !integerField<std::int32_t>("result", -1, 2, result) ||
            !integerField<std::int32_t>("left", 0, 1, left) ||
            !integerField<std::int32_t>("caught", 0, INT32_MAX, r.match.caught) ||
            !integerField<std::int64_t>("ticks", 0, kMaxReplayTicks, r.match.ticks) ||
            !integerField<std::int64_t>("elapsed-ms", 0, INT64_MAX / 2, r.match.elapsedMs) ||
            !integerField<std::int32_t>("score", INT32_MIN, INT32_MAX, r.match.score) ||
            !integerField<std::int64_t>("keys", 0, static_cast<std::int64_t>(kMaxReplayKeys), keyCount))
            return false;
        r.match.result = MatchResult(result); // -1..2, checked above
        r.match.leftEarly = left != 0;
        keyCount_ = static_cast<std::size_t>(keyCount);
        return true;
    }

    // "zoom Z" is written only when the match did not begin at the usual 2.
    bool readStartZoom()
    {
        // Copying the reader bookmarks both position and line number. It is rewound either way:
        // without a zoom line, the next field must see this line; with one, integerField reads it
        // again and applies the usual checks.
        const LineReader before = lines_;
        const auto line = lines_.next();
        if (!line || line->substr(0, 5) != "zoom ") {
            lines_ = before;
            return true;
        }
        lines_ = before;
        return integerField<std::int32_t>("zoom", 1, kMaxReplayStartZoom, result_.replay.startZoom);
    }

    // Expands the key lines into one entry for each code with its absolute tick. The lines "5 37
    // 38", "1 37" and "*1" give ticks 5, 5, 6 and 7.
    bool readKeys()
    {
        auto &keys = result_.replay.keys;
        keys.reserve(keyCount_);
        std::optional<KeyLine> previous;
        std::int64_t tick = 0;
        while (true) {
            const auto line = lines_.next();
            if (!line)
                return damaged("ends inside the keys");
            if (line->substr(0, 6) == "level ") {
                levelLine_ = *line;
                break;
            }
            KeyLine keyLine;
            std::int64_t repeats = 1;
            // "*N" stands for N more copies of the line before, each advancing by that line's
            // step, so it cannot come first.
            if (!line->empty() && line->front() == '*') {
                const auto count = parseInteger<std::int64_t>(line->substr(1));
                if (!previous || !count || *count < 1)
                    return damaged("bad repeat");
                keyLine = *previous;
                repeats = *count;
            } else {
                const auto words = splitWords(*line);
                // At least one code and a step of at least 1 are required; the limit checks below
                // divide by both numbers.
                if (words.size() < 2)
                    return damaged("bad key line");
                const auto delta = parseInteger<std::int64_t>(words[0]);
                if (!delta || *delta < 1)
                    return damaged("bad tick step");
                keyLine.delta = *delta;
                for (std::size_t i = 1; i < words.size(); ++i) {
                    const auto code = parseInteger<int>(words[i]);
                    if (!code || *code < 1 || *code > 254)
                        return damaged("bad key code");
                    keyLine.codes.push_back(*code);
                }
            }
            // Checked before expanding, so that a huge repeat costs nothing.
            if (repeats > (kMaxReplayTicks + 1) / keyLine.delta)
                return damaged("key beyond the last tick");
            // Dividing avoids the overflow a product could have. With 10 keys announced, 4 stored
            // and 2 codes a line, at most 3 repeats pass. This check also keeps keys.size() within
            // keyCount_, so the subtraction cannot wrap.
            if (static_cast<std::size_t>(repeats) > (keyCount_ - keys.size()) / keyLine.codes.size())
                return damaged("more keys than announced");
            for (std::int64_t n = 0; n < repeats; ++n) {
                tick += keyLine.delta;
                // One tick past the match's count is still allowed: with 100 ticks, a key at 101
                // passes and one at 102 does not.
                if (tick > result_.replay.match.ticks + 1)
                    return damaged("key beyond the last tick");
                for (const int code : keyLine.codes)
                    keys.push_back({tick, code});
            }
            // A repeat leaves the repeated line here, so a second "*N" directly after it repeats
            // the same line again.
            previous = std::move(keyLine);
        }
        if (keys.size() != keyCount_)
            return damaged("fewer keys than announced");
        return true;
    }

    bool readLevel()
    {
        Replay &r = result_.replay;
        const auto words = splitWords(levelLine_);
        if (words.size() == 2 && words[1] == "random") {
            r.source = ReplayLevelSource::RandomTown;
        } else if (words.size() == 3 && words[1] == "file") {
            const auto size = parseInteger<std::size_t>(words[2]);
            if (!size || *size > kMaxReplayLevelBytes)
                return damaged("bad level size");
            // Taken by size, not by line, because the level has line ends of its own and may even
            // hold a line "end".
            const auto bytes = lines_.take(*size);
            if (!bytes)
                return damaged("ends inside the level");
            r.source = ReplayLevelSource::LevelFile;
            r.levelBytes = std::string(*bytes);
            // The line end that writeReplay adds after the level is not in its size, so it reads
            // as an empty line here. A text that stops at this point gives nullopt, which is
            // unequal too.
            if (lines_.next() != std::string_view())
                return damaged("level longer than announced");
        } else {
            return damaged("bad level line");
        }
        const auto end = lines_.next();
        if (end != std::string_view("end"))
            return damaged("missing end");
        if (!lines_.rest().empty())
            return damaged("text after the end");
        return true;
    }

    LineReader lines_;
    ReplayParse result_;
    std::size_t keyCount_ = 0;
    std::string_view levelLine_;
};

} // namespace

// Only the player is escaped; rulesVersion and date go out as they are and must hold no line end.
// The keys must be sorted by tick, as groupKeys needs.
std::string writeReplay(const Replay &replay)
{
    std::string text;
    text += std::string(kMagic) + ' ' + std::to_string(kReplayFormatVersion) + '\n';
    text += "rules " + replay.rulesVersion + '\n';
    text += "player " + escapeText(replay.player) + '\n';
    text += "date " + replay.date + '\n';
    text += "seed " + std::to_string(replay.seed) + '\n';
    if (replay.startZoom != 2)
        text += "zoom " + std::to_string(replay.startZoom) + '\n';
    text += "result " + std::to_string(storedMatchResult(replay.match.result)) + '\n';
    text += "left " + std::to_string(replay.match.leftEarly ? 1 : 0) + '\n';
    text += "caught " + std::to_string(replay.match.caught) + '\n';
    text += "ticks " + std::to_string(replay.match.ticks) + '\n';
    text += "elapsed-ms " + std::to_string(replay.match.elapsedMs) + '\n';
    text += "score " + std::to_string(replay.match.score) + '\n';
    // Counts the key events, not the lines they are grouped into.
    text += "keys " + std::to_string(replay.keys.size()) + '\n';
    // A held key gives the same line tick after tick: runs become "*N".
    const auto lines = groupKeys(replay.keys);
    for (std::size_t i = 0; i < lines.size();) {
        text += keyLineText(lines[i]) + '\n';
        std::size_t same = i + 1;
        while (same < lines.size() && lines[same] == lines[i])
            ++same;
        // The count leaves out the line already written: three equal lines give the line and "*2".
        if (same - i > 1)
            text += '*' + std::to_string(same - i - 1) + '\n';
        i = same;
    }
    if (replay.source == ReplayLevelSource::RandomTown) {
        text += "level random\n";
    } else {
        text += "level file " + std::to_string(replay.levelBytes.size()) + '\n';
        text += replay.levelBytes;
        text += '\n';
    }
    text += "end\n";
    return text;
}

// Returns an empty string on success, otherwise the system's error text. On failure the target
// keeps its old content and the temporary file is removed.
std::string saveReplayFile(const Replay &replay, const std::string &path)
{
    const std::string text = writeReplay(replay);
    // A new name beside the target; the kernel applies the umask to 0666.
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    // Only a name already taken is worth another try; any other error ends the save at once. The
    // process id and the shared counter keep processes and threads apart, and O_EXCL refuses an
    // existing file.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            return std::strerror(errno);
    }
    if (fd < 0)
        return std::strerror(EEXIST);
    int error = 0;
    for (std::size_t done = 0; done < text.size() && error == 0;) {
        // write may take only part of the text, so done moves by what was taken; an interrupted
        // call is repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n >= 0)
            done += std::size_t(n);
        else if (errno != EINTR)
            error = errno;
    }
    // Flushed before the rename, so that after a crash the final name does not stand for data that
    // never reached the disk.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // Closed even after an error, to free the descriptor, but the first error is the one reported.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return std::strerror(error);
    }
    return {};
}

std::string replayDateText(std::int64_t calendarSeconds)
{
    // Days since 1970-01-01 to a civil date (the era algorithm, which holds
    // over the whole 64-bit range of seconds).
    constexpr std::int64_t kSecondsPerDay = 86400;
    std::int64_t days = calendarSeconds / kSecondsPerDay;
    std::int64_t secondOfDay = calendarSeconds % kSecondsPerDay;
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    // Moves day 0 from 1970-01-01 to 1 March of year 0, the start of a 400-year era of 146097
    // days.
    days += 719468;
    // Plain truncation would put day -1 in era 0; subtracting 146096 first gives era -1 and
    // dayOfEra 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // For 1970-01-01 dayOfEra is 135080: (135080 - 92 + 3 - 0) / 365 gives year 369 of era 4, and
    // dayOfYear becomes 306.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) /
                                   365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(secondOfDay / 3600),
                  static_cast<long long>(secondOfDay / 60 % 60),
                  static_cast<long long>(secondOfDay % 60));
    return text;
}

ReplayParse parseReplay(std::string_view text)
{
    if (text.size() > kMaxReplayFileBytes) {
        ReplayParse parse;
        // The opening bytes alone choose the error, so a huge file of another kind is not called a
        // damaged replay.
        parse.error = text.substr(0, kMagic.size()) == kMagic ? ReplayParseError::Damaged
                                                              : ReplayParseError::NotAReplay;
        parse.detail = "too large";
        return parse;
    }
    return ReplayParser(text).parse();
}

} // namespace equilo
