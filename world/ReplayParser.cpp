// SPDX-License-Identifier: GPL-3.0-or-later
// A replay's text read back, refusing anything damaged or beyond bounds.
#include "world/ReplayFile.h"

#include "world/DecimalInteger.h"
#include "world/EscapedText.h"
#include "world/LineReader.h"
#include "world/ReplayKeyLines.h"

#include <optional>

namespace equilo {

namespace {

// Walks the text front to back in the writer's order: magic line, header fields, key lines, level,
// end. The stages share one reader and one result and must run in that order: the header leaves
// the announced key count for the key stage, which stops at the level line and leaves it for the
// level stage. The first failure records its kind, line and detail and ends the walk. The result
// is moved out, so a parser serves one parse.
class ReplayParser {
public:
    explicit ReplayParser(std::string_view text) : lines_(text) {}

    ReplayParse parse()
    {
        const auto first = lines_.next();
        const auto magic = first ? splitWords(*first) : std::vector<std::string_view>{};
        if (magic.size() != 2 || magic[0] != kReplayMagic)
            return fail(ReplayParseError::NotAReplay, "not a replay");
        // Compared as text, so "01" is refused as another version although its number is 1.
        if (magic[1] != std::to_string(kReplayFormatVersion))
            return fail(ReplayParseError::UnsupportedVersion, "format version " + std::string(magic[1]));
        // Stops at the first stage that fails; that stage has already marked the result, which
        // goes out with whatever part of the replay was filled by then.
        if (!readHeader() || !readKeys() || !readLevel())
            return std::move(result_);
        result_.error = ReplayParseError::None;
        return std::move(result_);
    }

private:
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
        // The length is tested before the character after the name is indexed. For "seed", the
        // line "seed 7" yields "7" and "seed " an empty value, while "seed" and "seeds 7" are
        // damage.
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
        // The limit applies to the unescaped bytes, not to their escaped form.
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
        // The chain runs left to right and stops at the first failure, so it fixes the order of
        // the lines in the text, with the optional zoom between seed and result.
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
        // The reader is copied to look one line ahead and put back either way: without a zoom the
        // line belongs to the next field and startZoom keeps its default; with one, field reads it
        // again.
        const LineReader before = lines_;
        const auto line = lines_.next();
        if (!line || line->substr(0, 5) != "zoom ") {
            lines_ = before;
            return true;
        }
        lines_ = before;
        return integerField<std::int32_t>("zoom", 1, kMaxReplayStartZoom, result_.replay.startZoom);
    }

    // Expands the lines into one event per key, adding each step to a running tick. "3 65"
    // followed by "*2" gives code 65 at ticks 3, 6 and 9.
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
            if (!line->empty() && line->front() == '*') {
                const auto count = parseInteger<std::int64_t>(line->substr(1));
                // A repeat needs a line before it; previous survives a repeat, so a second one
                // carries on from the same line.
                if (!previous || !count || *count < 1)
                    return damaged("bad repeat");
                keyLine = *previous;
                repeats = *count;
            } else {
                const auto words = splitWords(*line);
                // A step without codes is refused, which also keeps the division by codes.size()
                // below from dividing by zero.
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
            // This check keeps keys.size() within keyCount_, so the subtraction cannot wrap. With
            // 10 keys announced, 4 held and 2 codes a line, 3 repeats fit and 4 are refused.
            if (static_cast<std::size_t>(repeats) > (keyCount_ - keys.size()) / keyLine.codes.size())
                return damaged("more keys than announced");
            for (std::int64_t n = 0; n < repeats; ++n) {
                tick += keyLine.delta;
                // One tick past the claimed count is accepted: a match of 5 ticks may hold keys
                // for tick 6, not 7.
                if (tick > result_.replay.match.ticks + 1)
                    return damaged("key beyond the last tick");
                for (const int code : keyLine.codes)
                    keys.push_back({tick, code});
            }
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
            // Taken by count, not by line, so the level's bytes may contain newlines or a line
            // reading "end".
            const auto bytes = lines_.take(*size);
            if (!bytes)
                return damaged("ends inside the level");
            r.source = ReplayLevelSource::LevelFile;
            r.levelBytes = std::string(*bytes);
            // The writer puts a newline after the bytes, so the rest of that line must be empty. A
            // missing line compares unequal too, so a text that stops here is refused.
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

ReplayParse parseReplay(std::string_view text)
{
    if (text.size() > kMaxReplayFileBytes) {
        ReplayParse parse;
        // An oversized text is not parsed: its first bytes alone decide whether it counts as a
        // damaged replay or as none, and line stays 0.
        parse.error = text.substr(0, kReplayMagic.size()) == kReplayMagic ? ReplayParseError::Damaged
                                                                          : ReplayParseError::NotAReplay;
        parse.detail = "too large";
        return parse;
    }
    return ReplayParser(text).parse();
}

} // namespace equilo
