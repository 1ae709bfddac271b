// SPDX-License-Identifier: GPL-3.0-or-later
// The replay's text form: what is written reads back the same, a held key
// costs one line, and damaged or foreign text is refused with where and why.
#include "world/ReplayFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace equilo {
namespace {

// Checks the replay text by sending replays through writeReplay and parseReplay and comparing the
// whole result, then by damaging good text and checking how it is refused. sampleReplay supplies
// the common starting point, and the tests change single fields of their own copy. Further tests
// limit the size of a long recording, fix where the optional zoom line stands, and check how
// seconds become a date. Several expected strings repeat the sample's numbers, so changing the
// sample means changing them too.
Replay sampleReplay()
{
    Replay r;
    r.rulesVersion = "0.2.1";
    // The backslash, quotes, line break and tab are there to make the writer escape the name;
    // written raw, the break would split the line.
    r.player = "Вася \\ \"Пётр\"\n\t";
    r.date = "2026-12-15T13:45:00Z";
    r.seed = 1765800000;
    r.source = ReplayLevelSource::LevelFile;
    // The level contains an "end" line of its own, a control byte and no final line break, so its
    // extent has to come from the stated length and not from a search for the end.
    r.levelBytes = "0 0 2\n0 0 622 273\n0 0\n1 1 1 2\n0 50 30\n0 0 0\n0 15 20\n0 4\n1 0\nend\n\x01";
    r.match.result = MatchResult::Victory;
    r.match.caught = 3;
    r.match.ticks = 179;
    r.match.elapsedMs = 17900;
    r.match.score = 1716;
    // Pairs of tick and key code in tick order. Several keys may share a tick, and the same key
    // may repeat within it. The last key is at tick 180, one past the 179 ticks of the match, and
    // must still be accepted.
    r.keys = {{1, 39}, {1, 39}, {1, 40}, {5, 32},    {6, 39},
              {7, 39}, {8, 39}, {9, 39}, {100, 107}, {180, 27}};
    return r;
}

// The folder comes from EQUILO_SOURCE_DIR, or is the working directory when that is not set. A
// file that cannot be opened gives an empty string, which the caller has to check. Binary mode
// keeps the line ends as they are.
std::string readShippedLevel()
{
    const char *source = std::getenv("EQUILO_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/levels/03-market.eqv", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame)
{
    Replay fromFile = sampleReplay();
    Replay random = sampleReplay();
    // A random town carries no level bytes, and this replay has no keys either, so both empty
    // blocks are covered.
    random.source = ReplayLevelSource::RandomTown;
    random.levelBytes.clear();
    random.match.leftEarly = true;
    random.match.result = MatchResult::None;
    random.keys.clear();
    Replay shipped = sampleReplay();
    shipped.levelBytes = readShippedLevel();
    ASSERT_FALSE(shipped.levelBytes.empty());
    Replay zoomed = sampleReplay();
    zoomed.startZoom = 7;

    for (const Replay &replay : {fromFile, random, shipped, zoomed}) {
        const std::string text = writeReplay(replay);
        const ReplayParse parse = parseReplay(text);
        ASSERT_EQ(parse.error, ReplayParseError::None) << parse.line << ": " << parse.detail << "\n"
                                                       << text;
        EXPECT_EQ(parse.replay, replay);
        // The first line break after the name must be the one just before the date line, which
        // proves that the break inside the name was escaped.
        EXPECT_EQ(text.find('\n', text.find("player ")), text.find("date ") - 1)
            << "the name stays on its line";
    }
}

TEST(ReplayFile, AHeldKeyForTenMinutesStaysSmall)
{
    Replay replay = sampleReplay();
    replay.keys.clear();
    replay.match.ticks = 6000;
    // Three repeats of a held arrow each tick, turns now and then, a grenade
    // every ten seconds.
    for (std::int64_t tick = 1; tick <= replay.match.ticks; ++tick) {
        // The arrow code changes every 150 ticks and runs through 37 to 40: ticks 1 to 149 give
        // 37, tick 150 gives 38.
        const int arrow = 37 + static_cast<int>((tick / 150) % 4);
        for (int repeat = 0; repeat < 3; ++repeat)
            replay.keys.push_back({tick, arrow});
        if (tick % 100 == 0)
            replay.keys.push_back({tick, 32});
    }
    // There are 6000 * 3 arrows and 60 grenades, 18060 keys in all, so the limit of 10'000 bytes
    // allows less than one byte per key. Only folding equal lines into a repeat can reach that.
    // The level is taken off because its size has nothing to do with the keys.
    const std::string text = writeReplay(replay);
    EXPECT_LE(text.size() - replay.levelBytes.size(), std::size_t(10'000));
    const ReplayParse parse = parseReplay(text);
    ASSERT_EQ(parse.error, ReplayParseError::None) << parse.detail;
    EXPECT_EQ(parse.replay.keys, replay.keys);
}

TEST(ReplayFile, TheUsualZoomIsNotWritten)
{
    const std::string usual = writeReplay(sampleReplay());
    EXPECT_EQ(usual.find("\nzoom "), std::string::npos);
    Replay zoomed = sampleReplay();
    zoomed.startZoom = 3;
    const std::string text = writeReplay(zoomed);
    // The zoom line has one fixed place, between the seed and the result.
    EXPECT_NE(text.find("\nseed 1765800000\nzoom 3\nresult 0\n"), std::string::npos) << text;
}

TEST(ReplayFile, DatesAreCalendarSecondsInUtc)
{
    // The cases include the leap day of 2000, the end of February in 2100, which has none, and -1,
    // which must step back into 1969 instead of rounding towards zero. Years above 9999 simply
    // grow a digit.
    const std::pair<std::int64_t, const char *> cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {77, "1970-01-01T00:01:17Z"},
        {1765800000, "2025-12-15T12:00:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {4107542399, "2100-02-28T23:59:59Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {-62135596800, "0001-01-01T00:00:00Z"},
        {253402300800, "10000-01-01T00:00:00Z"},
    };
    for (const auto &[seconds, date] : cases)
        EXPECT_EQ(replayDateText(seconds), date) << seconds;
    // Whatever a run's seed, the line stays one short word.
    for (const std::int64_t extreme : {INT64_MIN, INT64_MAX})
        EXPECT_LE(replayDateText(extreme).size(), std::size_t(40));
}

// The name identifies a case in failure messages, since the text itself may be long or
// unprintable.
struct Refusal {
    const char *name;
    std::string text;
    ReplayParseError error;
};

// Replaces the first match only, which may be part of a line. If the match is missing, the
// expectation reports it and replace then throws, so a case cannot quietly test undamaged text.
std::string withLine(const std::string &text, const std::string &from, const std::string &to)
{
    std::string out = text;
    const auto at = out.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    out.replace(at, from.size(), to);
    return out;
}

TEST(ReplayFile, DamagedOrForeignTextIsRefused)
{
    const std::string good = writeReplay(sampleReplay());
    using E = ReplayParseError;
    // Most cases change one thing in good text. Adding a 1 after "level file " puts a digit in
    // front of the length, so 65 bytes are announced as 165. NoEnd cuts the four bytes of the last
    // line. Garbage gives its length of 10 because the bytes include zeros, which would otherwise
    // end the string early.
    const Refusal cases[] = {
        {"Empty", "", E::NotAReplay},
        {"LevelFile", "0 0 2\n0 0 622 273\n", E::NotAReplay},
        {"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), E::NotAReplay},
        {"NewerFormat", withLine(good, "EQUILO-REPLAY 1", "EQUILO-REPLAY 2"), E::UnsupportedVersion},
        {"TruncatedInHeader", good.substr(0, good.find("ticks")), E::Damaged},
        {"TruncatedInKeys", good.substr(0, good.find("level file")), E::Damaged},
        {"TruncatedInLevel", good.substr(0, good.find("level file") + 20), E::Damaged},
        {"NoEnd", good.substr(0, good.size() - 4), E::Damaged},
        {"TextAfterEnd", good + "more", E::Damaged},
        {"LevelLongerThanSaid", withLine(good, "level file ", "level file 1"), E::Damaged},
        {"HugeLevel", withLine(good, "level file ", "level file 99999999999"), E::Damaged},
        {"HugeKeyCount", withLine(good, "keys 10", "keys 99999999999"), E::Damaged},
        {"FewerKeysThanSaid", withLine(good, "keys 10", "keys 11"), E::Damaged},
        {"MoreKeysThanSaid", withLine(good, "keys 10", "keys 9"), E::Damaged},
        {"HugeRepeat", withLine(good, "1 39 39 40\n", "1 39 39 40\n*999999999999\n"), E::Damaged},
        {"RepeatFirst", withLine(good, "1 39 39 40\n", "*2\n"), E::Damaged},
        {"KeyAfterTheLastTick", withLine(good, "ticks 179", "ticks 100"), E::Damaged},
        {"TickStepZero", withLine(good, "1 39 39 40\n", "0 39 39 40\n"), E::Damaged},
        {"BadKeyCode", withLine(good, "1 39 39 40\n", "1 39 39 400\n"), E::Damaged},
        {"HugeTicks", withLine(good, "ticks 179", "ticks 99999999999"), E::Damaged},
        {"BadResult", withLine(good, "result 0", "result 7"), E::Damaged},
        {"NumberWithJunk", withLine(good, "caught 3", "caught 3x"), E::Damaged},
        {"FieldMissing", withLine(good, "score 1716\n", ""), E::Damaged},
        {"BadEscape", withLine(good, "player ", "player \\q"), E::Damaged},
        {"CutEscape", withLine(good, "player ", "player \\x4"), E::Damaged},
        {"ZoomZero", withLine(good, "result 0", "zoom 0\nresult 0"), E::Damaged},
        {"HugeZoom", withLine(good, "result 0", "zoom 1000001\nresult 0"), E::Damaged},
        {"ZoomTwice", withLine(good, "result 0", "zoom 3\nzoom 3\nresult 0"), E::Damaged},
        {"ZoomOutOfPlace", withLine(good, "ticks 179", "zoom 3\nticks 179"), E::Damaged},
    };
    for (const Refusal &c : cases) {
        const ReplayParse parse = parseReplay(c.text);
        EXPECT_EQ(parse.error, c.error) << c.name << ": " << parse.detail;
        // A line number and a detail are required only for damaged text; the other errors concern
        // the text as a whole.
        if (c.error == E::Damaged) {
            EXPECT_GT(parse.line, 0) << c.name;
            EXPECT_FALSE(parse.detail.empty()) << c.name;
        }
    }
}

} // namespace
} // namespace equilo
