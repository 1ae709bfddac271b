// SPDX-License-Identifier: GPL-3.0-or-later
// equilo-sim's replays: a run saved with --save-replay and played with
// --replay prints the very same trace and checks out; a file that is no
// replay, a damaged one, one of another version and a doctored one each get
// one line and their own exit status.
#include "SimRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace equilo::test;

// Records matches with the equilo-sim program, plays the files back and compares what the two runs
// print, draw and return. Levels and key scripts are read from the source tree, found through
// EQUILO_SOURCE_DIR or, when that is unset, from the current directory, while replays go to paths
// private to the test. A recording has to finish before its playback, which gets no seed, keys or
// level on the command line. The refusal tests start from a short good replay and change one piece
// of its text at a time.
std::string sourcePath(const std::string &relative)
{
    const char *source = std::getenv("EQUILO_SOURCE_DIR");
    return std::string(source ? source : ".") + "/" + relative;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes one shell word of a path with spaces or other special characters; the path itself must
// hold no single quote, which would end the word early.
std::string quoted(const std::string &path) { return "'" + path + "'"; }

// Plays with --save-replay, then the replay with --replay; both traces must
// be the same. Returns the replay's run.
SimResult recordAndReplay(const std::string &playArgs, const std::string &replayPath)
{
    const SimResult original = runSim("--trace --save-replay " + quoted(replayPath) + " " + playArgs);
    EXPECT_EQ(original.status, 0);
    // Without this, two runs that both printed nothing would compare equal below.
    EXPECT_GT(original.out.size(), 1u);
    // Only the file name is passed, so an equal trace shows that seed, keys and level were all
    // recovered from the replay.
    const SimResult replayed = runSim("--trace --replay " + quoted(replayPath));
    EXPECT_EQ(replayed.out, original.out) << "the replay prints the original trace";
    return replayed;
}

TEST(SimReplay, EveryShippedLevelWithItsKeyScriptReplaysToTheSameTrace)
{
    for (const char *level :
         {"01-square", "02-street", "03-market", "04-old-town", "05-factory", "06-night-city"}) {
        SCOPED_TRACE(level);
        const std::string keys = sourcePath(std::string("levels/") + level + ".keys");
        // The third word of the script's first line is the seed: a line "# seed 7" would give 7.
        // An empty or missing script makes at(0) throw, which fails the test.
        std::istringstream firstLine(readLines(keys).at(0));
        std::string hash, word;
        long long seed = 0;
        firstLine >> hash >> word >> seed;
        const std::string replay = tempPath(std::string(level) + ".eqr");
        const SimResult replayed = recordAndReplay(
            "--seed " + std::to_string(seed) + " --keys " + quoted(keys) + " " +
                quoted(sourcePath(std::string("levels/") + level + ".eqv")),
            replay);
        EXPECT_EQ(replayed.status, 0);
        // The streamed message is evaluated only when the check fails, so at(0) is not reached
        // with an empty err.
        EXPECT_TRUE(replayed.err.empty()) << replayed.err.at(0);
        EXPECT_NE(replayed.out.back().find("\"result\":0"), std::string::npos) << "the script wins";
        // Searches for the level file's bytes as one unbroken run, so even a changed line ending
        // in the embedded copy would fail.
        EXPECT_NE(readFile(replay).find(readFile(sourcePath(std::string("levels/") + level + ".eqv"))),
                  std::string::npos)
            << "the level is embedded";
    }
}

// Seeded random keys: steering, grenades, zoom, the pause keys and keys the
// match ignores, several in a tick; the last of them ends the storm.
std::string keyStorm(unsigned seed, int ticks, const std::string &last)
{
    // The standard fixes the output of mt19937 for a given seed, and plain remainders are used
    // instead of library distributions, whose results may differ between implementations. The same
    // seed thus gives the same script everywhere.
    std::mt19937 random(seed);
    // Codes 37 to 40 are listed twice, so 8 of the 15 equally likely picks steer the player.
    const int codes[] = {37, 38, 39, 40, 37, 38, 39, 40, 32, 107, 109, 80, 13, 90, 65};
    std::string script;
    for (int tick = 1; tick <= ticks; ++tick) {
        // Gives 0 to 3 keys, so some ticks have none and others have several, whose order in the
        // script matters.
        const int count = int(random() % 4);
        for (int i = 0; i < count; ++i)
            script += std::to_string(tick) + " " + std::to_string(codes[random() % std::size(codes)]) +
                      "\n";
    }
    // The closing key gets a tick of its own after the storm: with 600 ticks, Esc is written for
    // tick 601. An empty last adds nothing.
    if (!last.empty())
        script += std::to_string(ticks + 1) + " " + last + "\n";
    return script;
}

TEST(SimReplay, RandomTownsWithKeyStormsReplayToTheSameTrace)
{
    struct Storm {
        const char *name;
        // Seeds both the random town and the key storm; keyStorm takes it as unsigned, which
        // 1765800000 still fits.
        long long seed;
        int ticks;
        std::string last;  // the key after the storm
        std::string extra; // more options
        int replayStatus;
    };
    // The second storm has keys for 400 ticks but a limit of 300, so its script outlasts the
    // match. The last one presses Pause on tick 6, after 5 ticks of keys.
    const Storm storms[] = {
        {"left with Esc", 1, 600, "Esc", "", 0},
        {"out of ticks", 7, 400, "", "--ticks 300", 0},
        {"played on", 1765800000, 1500, "", "", 0},
        // A debug victory replays the same but counts for nobody.
        {"debug victory", 42, 5, "Pause", "", 2},
    };
    for (const Storm &storm : storms) {
        SCOPED_TRACE(storm.name);
        const std::string keys = writeFile(std::string(storm.name) + ".keys",
                                           keyStorm(unsigned(storm.seed), storm.ticks, storm.last));
        // The extra options go to the recording alone; the playback must stop at the same tick
        // without being given --ticks again.
        const SimResult replayed = recordAndReplay("--random --seed " + std::to_string(storm.seed) +
                                                       " --keys " + quoted(keys) + " " + storm.extra,
                                                   tempPath(std::string(storm.name) + ".eqr"));
        EXPECT_EQ(replayed.status, storm.replayStatus);
        if (storm.replayStatus != 0) {
            // ASSERT leaves the whole test here, which keeps err[1] below from reading past the
            // end.
            ASSERT_EQ(replayed.err.size(), 2u) << "the debug box, then the line";
            EXPECT_NE(
                replayed.err[1].find("does not check out: outcome: a victory forced with the debug key"),
                std::string::npos)
                << replayed.err[1];
        }
    }
}

TEST(SimReplay, AReplayDrawsTheVeryFramesOfTheOriginal)
{
    const std::string keys = sourcePath("levels/02-street.keys");
    const std::string replay = tempPath("street.eqr");
    const std::string original = tempPath("frames-original"), replayed = tempPath("frames-replayed");
    ASSERT_EQ(runSim("--seed 9 --frames " + quoted(original) + " --frame-step 10 --keys " +
                     quoted(keys) + " --save-replay " + quoted(replay) + " " +
                     quoted(sourcePath("levels/02-street.eqv")))
                  .status,
              0);
    // The frame step must equal the recording's, because the frames are paired by file name.
    ASSERT_EQ(
        runSim("--frames " + quoted(replayed) + " --frame-step 10 --replay " + quoted(replay)).status,
        0);
    int frames = 0;
    for (const auto &entry : std::filesystem::directory_iterator(original)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        // readFile returns an empty text for a file it cannot open, so a frame missing from the
        // playback shows up as a difference.
        EXPECT_EQ(readFile(entry.path().string()), readFile(replayed + "/" + name));
        ++frames;
    }
    // Guards against a loop that compared next to nothing. With a frame at tick 0 and then every
    // tenth tick, 11 frames mean the match reached tick 100.
    EXPECT_GT(frames, 10);
}

TEST(SimReplay, WhatIsNoGoodReplayGetsOneLineAndItsOwnStatus)
{
    const std::string good = tempPath("good.eqr");
    // The edits below rely on this run: 30 ticks of 100 ms give the "elapsed-ms 3000" line, and
    // nobody is caught.
    const SimResult made = runSim("--random --seed 5 --ticks 30 --save-replay " + quoted(good));
    ASSERT_EQ(made.status, 0);
    const std::string text = readFile(good);
    // rfind with position 0 can match only at the very start, so it serves as a "starts with" test
    // here and below.
    ASSERT_EQ(text.rfind("EQUILO-REPLAY 1\nrules ", 0), 0u) << text;
    // Works on a copy and replaces the first match only; a leading newline in from ties the match
    // to the start of a line. If from is absent, the check fails and replace then throws, so a
    // case cannot run on unedited text.
    auto edited = [&text](const std::string &from, const std::string &to) {
        std::string out = text;
        const auto at = out.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        out.replace(at, from.size(), to);
        return out;
    };
    const std::string fifo = tempPath("fifo.eqr");
    ::unlink(fifo.c_str());
    // mkfifo fails if the name exists, hence the unlink before it. Opening a pipe that has no
    // writer normally blocks, so this case also shows that the program refuses it without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        const char *name;
        std::string path;
        int status;
        std::string line; // what the one line on standard error holds
    };
    // Status 3 means no replay at all, 4 a damaged one, 5 another version, 1 a refused level and 2
    // a replay that plays but does not check out. "level file 7" matches the seven letters of
    // "garbage", so the level is what gets refused there, not the replay's layout. The 2850 ms
    // bound equals 95 ms for each of the 30 ticks, which 2000 ms falls short of.
    const Case cases[] = {
        {"missing", tempPath("missing.eqr"), 3, "missing.eqr: no such file"},
        {"folder", ::testing::TempDir(), 3, "a folder"},
        {"pipe", fifo, 3, "not a regular file"},
        {"level file", sourcePath("levels/01-square.eqv"), 3, "01-square.eqv: not a replay"},
        {"empty", writeFile("empty.eqr", ""), 3, "not a replay"},
        {"truncated", writeFile("truncated.eqr", text.substr(0, text.size() / 2)), 4, "damaged replay"},
        {"huge count", writeFile("count.eqr", edited("\nticks 30\n", "\nticks 99999999999\n")), 4,
         ":9: damaged replay: bad ticks"},
        {"format", writeFile("format.eqr", edited("EQUILO-REPLAY 1", "EQUILO-REPLAY 2")), 5,
         "a replay of format version 2, not 1"},
        {"rules", writeFile("rules.eqr", edited("\nrules ", "\nrules 9.9.9-")), 5,
         "a replay of the rules of version 9.9.9-"},
        {"refused level", writeFile("level.eqr", edited("level random\n", "level file 7\ngarbage\n")), 1,
         "level.eqr: the replay's level: a word that is not a decimal integer"},
        {"doctored catches", writeFile("caught.eqr", edited("\ncaught 0\n", "\ncaught 1\n")), 2,
         "does not check out: caught: replay says 1, the match gives 0"},
        {"doctored time", writeFile("time.eqr", edited("\nelapsed-ms 3000\n", "\nelapsed-ms 2000\n")), 2,
         "does not check out: elapsed time: replay says 2000 ms, 30 ticks take at least 2850 ms"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SimResult result = runSim("--replay " + quoted(c.path));
        // A refused level prints more than one line, so this case is checked apart and skips the
        // one-line rule below.
        if (c.status == 1) {
            // The level's own boxes follow the line, as for a level file.
            EXPECT_EQ(result.status, 1);
            ASSERT_FALSE(result.err.empty());
            EXPECT_NE(result.err[0].find(c.line), std::string::npos) << result.err[0];
            EXPECT_TRUE(result.out.empty());
            continue;
        }
        EXPECT_EQ(result.status, c.status);
        ASSERT_EQ(result.err.size(), 1u);
        EXPECT_EQ(result.err[0].rfind("equilo-sim: ", 0), 0u) << result.err[0];
        EXPECT_NE(result.err[0].find(c.line), std::string::npos) << result.err[0];
        // A doctored replay is still played: its trace ends in the final line.
        if (c.status == 2)
            EXPECT_EQ(result.out.back().rfind("{\"final\":true,\"ticks\":30,", 0), 0u);
        else
            EXPECT_TRUE(result.out.empty());
    }
    ::unlink(fifo.c_str());
}

TEST(SimReplay, TheReplayOptionsRefuseWhatDoesNotGoWithThem)
{
    const std::string replay = tempPath("any.eqr");
    // The replay named here is never created. A missing replay alone would exit with 3, so 64
    // shows that the options are judged before the file is opened. The last two entries lack their
    // file name; they are spelled as std::string because the list needs a single element type.
    for (const std::string &args :
         {"--replay " + replay + " --random", "--replay " + replay + " level.eqv",
          "--replay " + replay + " --seed 3", "--replay " + replay + " --ticks 3",
          "--replay " + replay + " --keys k", "--replay " + replay + " --save-replay x.eqr",
          std::string("--replay"), std::string("--random --save-replay")}) {
        SCOPED_TRACE(args);
        const SimResult result = runSim(args);
        EXPECT_EQ(result.status, 64);
        ASSERT_FALSE(result.err.empty());
        EXPECT_EQ(result.err[0].rfind("equilo-sim: ", 0), 0u);
    }
    const std::string help = helpText();
    EXPECT_NE(help.find("--save-replay FILE"), std::string::npos);
    EXPECT_NE(help.find("--replay FILE"), std::string::npos);
}

TEST(SimReplay, AReplayIsWrittenWholeOrNotAtAll)
{
    const std::string folder = tempPath("no-such-folder");
    const SimResult result = runSim("--random --seed 5 --ticks 10 --save-replay " +
                                    quoted(folder + "/run.eqr"));
    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(result.err.size(), 1u);
    EXPECT_NE(result.err[0].find("cannot write " + folder + "/run.eqr: "), std::string::npos)
        << result.err[0];
    // The failed write must not have created the missing parent folder either.
    EXPECT_FALSE(std::filesystem::exists(folder));

    // Over an existing file, only the whole new replay takes its place, and
    // nothing of the writing is left beside it.
    const std::string dir = tempPath("whole");
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/run.eqr";
    // The temporary stream closes at the end of this statement, so "old" is on disk before the
    // program starts.
    std::ofstream(path) << "old";
    ASSERT_EQ(runSim("--random --seed 5 --ticks 10 --save-replay " + quoted(path)).status, 0);
    EXPECT_EQ(readFile(path).rfind("EQUILO-REPLAY 1\n", 0), 0u);
    int files = 0;
    // The iterator skips only the dot and dot-dot entries, so a leftover temporary file would be
    // counted even with a hidden name.
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1);
    // A level that cannot be read leaves no replay.
    const std::string none = dir + "/none.eqr";
    // The folder exists and is writable, so the missing level is the only reason for the failure.
    EXPECT_EQ(runSim("--save-replay " + quoted(none) + " " + quoted(dir + "/missing.eqv")).status, 1);
    EXPECT_FALSE(std::filesystem::exists(none));
}

} // namespace
