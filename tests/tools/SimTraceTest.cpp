// SPDX-License-Identifier: GPL-3.0-or-later
// equilo-sim on small levels, against traces worked out by hand from the
// rules. Seed 0 makes the level reader's draws easy to follow: the
// generator's first values are 0, 346, 13854878, 1621890440, so the player
// starts with (0 mod 20 - 10, 346 mod 20 - 10) = (-10, -4) and a red circle
// as the second subject with (13854878 mod 80 - 40, 1621890440 mod 80 - 40)
// = (38, 0). Positions are 22.10 fixed point: pixel x 1024.
#include "SimRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace equilo::test;

// Player at (100, 100); a red circle at (120, 110), overlapping him; a police
// station far away; a stone; four grenades.
const char *kCatchLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                          "0 100 100\n1 120 110\n0 4\n";
// The same with the red circle far away at (500, 20).
const char *kFarLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                        "0 100 100\n1 500 20\n0 4\n";

const char *kTickPrefix = "\"page\":[0,0],\"zoom\":2,";

TEST(SimTrace, ACatchOnTheSecondTickWinsTheMatch)
{
    const SimResult r = runSim("--seed 0 --trace '" + writeFile("level.eqv", kCatchLevel) + "'");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 4u);
    const std::string start =
        std::string("{\"tick\":0,") + kTickPrefix +
        "\"caught\":0,\"badguys\":1,\"over\":false,\"result\":-1,\"selfBlown\":false,"
        "\"tribunal\":false,\"grenade\":{\"placed\":false,\"x\":0,\"y\":0,\"stock\":4},"
        "\"cues\":[],\"persons\":[[0,102400,102400,135168,135168,-10,-4,1,1,1],"
        "[1,122880,112640,155648,145408,38,0,1,1,1]]}";
    EXPECT_EQ(r.out[0], start);
    // Tick 1 moves nothing.
    std::string tick1 = start;
    tick1.replace(0, std::string("{\"tick\":0").size(), "{\"tick\":1");
    EXPECT_EQ(r.out[1], tick1);
    // Tick 2. Player: 100 ms at (-10, -4) gives (101400, 102000)-(134168, 134768),
    // in pixels (99, 99)-(131, 131). The circle (120, 110)-(152, 142) has his
    // right and bottom edges inside: dX = 131 - 120 = 11 < dY = 131 - 110 = 21,
    // so he is caught ("capture"), vx stays -|vx| = -10, and the corrective
    // 100 ms move gives (100400, 101600)-(133168, 134368).
    // Circle: out of play, its ordinary move clears drawn (shown stays); 100 ms
    // at +38 gives x 126680 (pixel 123)..159448; the player (98..130, 99..131)
    // has it by the left and top edges: dX = 130 - 123 = 7 < dY = 131 - 110 = 21,
    // vx = |38|, and a red circle's 200 ms corrective move adds 7600: 134280.
    // All red circles are out: victory in the same tick.
    EXPECT_EQ(r.out[2],
              std::string("{\"tick\":2,") + kTickPrefix +
                  "\"caught\":1,\"badguys\":1,\"over\":true,\"result\":0,\"selfBlown\":false,"
                  "\"tribunal\":false,\"grenade\":{\"placed\":false,\"x\":0,\"y\":0,\"stock\":4},"
                  "\"cues\":[\"capture\",\"victory\"],\"persons\":["
                  "[0,100400,101600,133168,134368,-10,-4,1,1,1],"
                  "[1,134280,112640,167048,145408,38,0,0,0,1]]}");
    // 200 ms of play count as one second: (622 + 273) / 2 x 32 x 1 / 1.
    EXPECT_EQ(r.out[3], "{\"final\":true,\"ticks\":2,\"result\":0,\"caught\":1,\"badguys\":1,"
                        "\"score\":14304}");
    EXPECT_TRUE(r.err.empty());
}

TEST(SimTrace, EscBeforeATickClosesWithNoResult)
{
    const std::string keys = writeFile("keys.txt", "# leave before tick 3\n\n3 Esc\n3 Right\n");
    const SimResult r = runSim("--seed 0 --trace --keys '" + keys + "' '" +
                               writeFile("level.eqv", kFarLevel) + "'");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 4u);
    // Tick 2: the player at (101400, 102000); the circle at (500, 20) moved
    // 100 ms at (+38, 0), touching nothing.
    EXPECT_NE(r.out[2].find("\"persons\":[[0,101400,102000,134168,134768,-10,-4,1,1,1],"
                            "[1,515800,20480,548568,53248,38,0,1,1,1]]"),
              std::string::npos)
        << r.out[2];
    EXPECT_EQ(r.out[3], "{\"final\":true,\"ticks\":2,\"result\":-1,\"caught\":0,\"badguys\":1,"
                        "\"score\":0}");
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_EQ(r.err[0], "{\"messageBox\":{\"caption\":\"ОЧЕНЬ ВАЖНЫЙ Вопрос:\","
                        "\"text\":\"Вы и правда хотите выйти из игры?\",\"icon\":\"question\"}}");
}

TEST(SimTrace, AChargeSetOffWhereItLiesKillsThePlayer)
{
    const std::string keys = writeFile("keys.txt", "1 Space\n2 32\n");
    const SimResult r = runSim("--seed 0 --trace --keys '" + keys + "' '" +
                               writeFile("level.eqv", kFarLevel) + "'");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 4u);
    // Tick 1: laid at the player's corner (100, 100), one charge used.
    EXPECT_NE(r.out[1].find("\"grenade\":{\"placed\":true,\"x\":100,\"y\":100,\"stock\":3},"
                            "\"cues\":[\"turn\"]"),
              std::string::npos)
        << r.out[1];
    // Tick 2: the player has moved to pixel (99, 99); his centre is
    // (115, 115), the charge's (108, 108): 7 < 64 on both axes. The circle's
    // centre is 408 away. He is out of play but still drawn this tick.
    EXPECT_EQ(r.out[2],
              std::string("{\"tick\":2,") + kTickPrefix +
                  "\"caught\":0,\"badguys\":1,\"over\":true,\"result\":1,\"selfBlown\":true,"
                  "\"tribunal\":true,\"grenade\":{\"placed\":false,\"x\":100,\"y\":100,\"stock\":3},"
                  "\"cues\":[\"boom\"],\"persons\":["
                  "[0,101400,102000,134168,134768,-10,-4,0,1,1],"
                  "[1,515800,20480,548568,53248,38,0,1,1,1]]}");
    EXPECT_EQ(r.out[3], "{\"final\":true,\"ticks\":2,\"result\":1,\"caught\":0,\"badguys\":1,"
                        "\"score\":0}");
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_NE(r.err[0].find("\"caption\":\"Речь капитана-куба:\""), std::string::npos);
    EXPECT_NE(r.err[0].find("ошибся и подорвал себя гранатой.\\nОн навечно"), std::string::npos);
    EXPECT_NE(r.err[0].find("\"icon\":\"none\""), std::string::npos);
}

TEST(SimTrace, PauseWinsAtTheNextTickAndALevelWithoutCirclesAtTheFirst)
{
    const std::string keys = writeFile("keys.txt", "2 Pause\n");
    const SimResult paused = runSim("--seed 0 --keys '" + keys + "' '" +
                                    writeFile("level.eqv", kFarLevel) + "'");
    ASSERT_EQ(paused.status, 0);
    // Two ticks; the run lasted 200 ms, no catches: score 0.
    EXPECT_EQ(paused.out, std::vector<std::string>{"{\"final\":true,\"ticks\":2,\"result\":0,"
                                                   "\"caught\":0,\"badguys\":0,\"score\":0}"});
    ASSERT_EQ(paused.err.size(), 1u);
    EXPECT_NE(paused.err[0].find("\"icon\":\"warning\""), std::string::npos);

    const SimResult empty = runSim("--seed 0 '" +
                                   writeFile("calm.eqv", "0 0 2\n0 0 622 273\n0 0\n1 1 1 1\n"
                                                         "0 400 200\n0 0 0\n0 100 100\n0 4\n") +
                                   "'");
    EXPECT_EQ(empty.out, std::vector<std::string>{"{\"final\":true,\"ticks\":1,\"result\":0,"
                                                  "\"caught\":0,\"badguys\":0,\"score\":0}"});
}

TEST(SimTrace, TheTickLimitClosesWithWhateverResultHolds)
{
    const SimResult r = runSim("--seed 0 --ticks 3 '" + writeFile("level.eqv", kFarLevel) + "'");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::vector<std::string>{"{\"final\":true,\"ticks\":3,\"result\":-1,"
                                              "\"caught\":0,\"badguys\":1,\"score\":0}"});
}

TEST(SimTrace, AnUnreadableLevelIsNamedWithItsReasonThenTheBoxesAndExitsWith1)
{
    const std::string formatBox =
        "{\"messageBox\":{\"caption\":\"ОШИБКА!!! Программа в шоке...\",\"text\":"
        "\"Возможно, что у файла недопустимый формат\\nНе стоит пытаться открывать все "
        "файлы подряд:-)\",\"icon\":\"error\"}}";
    const std::string readerBox =
        "{\"messageBox\":{\"caption\":\"DEBUG\",\"text\":\"NOT OverOk\",\"icon\":\"none\"}}";
    const std::string folder = tempPath("folder.eqv");
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    struct Case {
        std::string path;
        std::string reason;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {tempPath("absent.eqv"), "no such file", {formatBox}},
        {folder, "a folder, not a level file", {formatBox}},
        {"/dev/null", "not a regular file", {formatBox}},
        {writeFile("cut.eqv", "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n"),
         "a count larger than the file or memory can hold",
         {readerBox, formatBox}},
        {writeFile("word.eqv", "0 0 x\n"),
         "a word that is not a decimal integer",
         {readerBox, formatBox}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const SimResult r = runSim("--seed 0 --trace '" + c.path + "'");
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.empty());
        std::vector<std::string> expected = {"equilo-sim: " + c.path + ": " + c.reason};
        expected.insert(expected.end(), c.boxes.begin(), c.boxes.end());
        EXPECT_EQ(r.err, expected);
    }
}

TEST(SimTrace, VersionAndHelpAnswerWithoutALevel)
{
    const SimResult version = runSim("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::vector<std::string>{"equilo-sim 0.2.1"});
    EXPECT_TRUE(version.err.empty());
    const std::string help = helpText();
    for (const char *part : {"--version", "no such file", "level designers"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // It says what the tool does, not how it differs from an earlier one.
    for (const char *changeWord : {"as before", "now ", "no longer", "changed"})
        EXPECT_EQ(help.find(changeWord), std::string::npos) << changeWord;
}

TEST(SimTrace, BadCommandLinesAndKeyScriptsExitWith64)
{
    const std::string level = writeFile("level.eqv", kFarLevel);
    const std::vector<std::string> badLines = {"",
                                               "--random '" + level + "'",
                                               "--ticks -1 '" + level + "'",
                                               "--frame-step 0 --random",
                                               "--seed x --random",
                                               "--bogus --random",
                                               "--keys"};
    for (const std::string &args : badLines) {
        SCOPED_TRACE(args);
        const SimResult r = runSim(args);
        EXPECT_EQ(r.status, 64);
        EXPECT_TRUE(r.out.empty());
        ASSERT_GE(r.err.size(), 2u);
        EXPECT_EQ(r.err[0].rfind("equilo-sim: ", 0), 0u);
        EXPECT_EQ(r.err[1], "Usage:");
    }
    const std::string keys = writeFile("keys.txt", "1 Space\n2 Jump\n");
    const SimResult r = runSim("--keys '" + keys + "' '" + level + "'");
    EXPECT_EQ(r.status, 64);
    ASSERT_EQ(r.err.size(), 1u);
    EXPECT_NE(r.err[0].find("keys.txt:2:"), std::string::npos) << r.err[0];
    EXPECT_TRUE(r.out.empty());

    EXPECT_NE(helpText().find("level designers"), std::string::npos);
}

TEST(SimTrace, FramesAreWrittenAfterTheFirstPaintAndEveryKthTick)
{
    const std::string dir = tempPath("frames");
    const SimResult r = runSim("--seed 0 --ticks 5 --frames '" + dir + "' --frame-step 2 '" +
                               writeFile("level.eqv", kFarLevel) + "'");
    ASSERT_EQ(r.status, 0);
    for (const char *name : {"tick-00000.png", "tick-00002.png", "tick-00004.png"})
        EXPECT_TRUE(std::ifstream(dir + "/" + name).good()) << name;
    for (const char *name : {"tick-00001.png", "tick-00003.png", "tick-00005.png"})
        EXPECT_FALSE(std::ifstream(dir + "/" + name).good()) << name;
}

TEST(SimTrace, TheLookChangesTheFramesAndNothingOfTheTrace)
{
    const std::string level = writeFile("level.eqv", kFarLevel);
    const std::string keys = writeFile("keys.txt", "2 Right\n3 Right\n4 Down\n");
    auto played = [&](const std::string &look, const std::string &dir) {
        return runSim("--seed 0 --ticks 8 --trace --keys '" + keys + "' --frames '" + dir + "' " + look +
                      " '" + level + "'");
    };
    const SimResult plain = played("", tempPath("plain"));
    ASSERT_EQ(plain.status, 0);
    for (const std::string look :
         {"--smooth-motion", "--town-map", "--town-map --smooth-motion", "--time-and-circles"}) {
        SCOPED_TRACE(look);
        const std::string dir = tempPath("look");
        const SimResult seen = played(look, dir);
        ASSERT_EQ(seen.status, 0);
        EXPECT_EQ(seen.out, plain.out);
        EXPECT_EQ(seen.err, plain.err);
        auto bytes = [](const std::string &path) {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        EXPECT_NE(bytes(dir + "/tick-00008.png"), bytes(tempPath("plain") + "/tick-00008.png"));
    }
    EXPECT_EQ(runSim("--town-map=1 '" + level + "'").status, 64);
    EXPECT_EQ(runSim("--time-and-circles=1 '" + level + "'").status, 64);
    const std::string help = helpText();
    for (const char *option : {"--smooth-motion", "--town-map", "--time-and-circles"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// The "page" field of each trace line, e.g. "[400,200]".
std::vector<std::string> pagesOf(const std::vector<std::string> &trace)
{
    std::vector<std::string> pages;
    for (const auto &line : trace) {
        const auto at = line.find("\"page\":");
        if (at != std::string::npos)
            pages.push_back(line.substr(at + 7, line.find(']', at) - at - 6));
    }
    return pages;
}

TEST(SimTrace, AtTheClosestZoomThePageCentresThePlayerInsteadOfFlipping)
{
    const std::string zoomIn = writeFile("keys.txt", "1 Add\n");
    // Player box at (295, 100) in a 2000 x 2000 area: at zoom 1 his centre
    // reads 622 at page 0; a step to 400 would read -178, so the page
    // becomes 311 - (622 / 2) / 2 = 156 and stays there.
    const SimResult r = runSim("--seed 0 --ticks 4 --trace --keys '" + zoomIn + "' '" +
                               writeFile("level.eqv", "0 0 2\n0 0 2000 2000\n0 0\n1 1 2 1\n"
                                                      "0 400 200\n0 0 0\n0 295 100\n"
                                                      "1 1500 1500\n0 4\n") +
                               "'");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(pagesOf(r.out),
              (std::vector<std::string>{"[0,0]", "[156,0]", "[156,0]", "[156,0]", "[156,0]"}));

    // The random level of seed 100 zoomed in at once: the page steps to
    // [400,200], then centres the player vertically, and never goes back.
    const SimResult random = runSim("--random --seed 100 --ticks 30 --trace --keys '" + zoomIn + "'");
    ASSERT_EQ(random.status, 0);
    const std::vector<std::string> pages = pagesOf(random.out);
    ASSERT_EQ(pages.size(), 31u);
    EXPECT_EQ(pages[1], "[400,200]");
    for (std::size_t t = 2; t < pages.size(); ++t) {
        const bool changed = pages[t - 1] != pages[t - 2];
        EXPECT_FALSE(changed && pages[t] == pages[t - 2]) << "flipped back at tick " << t;
    }
}

TEST(SimTrace, PInAKeyScriptChangesNothing)
{
    const std::string level = writeFile("level.eqv", kFarLevel);
    const SimResult plain = runSim("--seed 0 --ticks 5 --trace '" + level + "'");
    const SimResult withP = runSim("--seed 0 --ticks 5 --trace --keys '" +
                                   writeFile("keys.txt", "2 80\n3 80\n") + "' '" + level + "'");
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(withP.status, 0);
    EXPECT_EQ(withP.out, plain.out);
    EXPECT_TRUE(withP.err.empty());
}

// Inputs that are no files, too big or unwritable end with one line on
// standard error and the documented status, never with a crash or a hang.
TEST(SimTrace, BadKeyScriptsFramesFoldersAndOutputs)
{
    const std::string level = writeFile("level.eqv", kFarLevel);
    const std::string longName = tempPath(std::string(300, 'y')) + "/frames";
    const std::string hugeScript = writeFile("huge.txt", std::string((std::size_t(64) << 20) + 1, '\n'));
    // A pipe nobody writes to would hold the open for ever.
    const std::string fifo = tempPath("keys.fifo");
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--keys '" + ::testing::TempDir() + "' '" + level + "'", "is a folder, not a file"},
        {"--keys /dev/zero '" + level + "'", "the key script /dev/zero is a device, not a file"},
        {"--keys '" + fifo + "' '" + level + "'",
         "the key script " + fifo + " is a named pipe, not a file"},
        {"--keys '" + hugeScript + "' '" + level + "'", "is larger than 64 MiB"},
        {"--frames '" + longName + "' '" + level + "'", "cannot create the frames folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.substr(0, 80));
        const SimResult r = runSim(c.args);
        EXPECT_EQ(r.status, 64);
        EXPECT_TRUE(r.out.empty());
        ASSERT_EQ(r.err.size(), 1u);
        EXPECT_EQ(r.err[0].rfind("equilo-sim: ", 0), 0u);
        EXPECT_NE(r.err[0].find(c.message), std::string::npos) << r.err[0].substr(0, 200);
    }
    std::remove(hugeScript.c_str());
    std::remove(fifo.c_str());

    // A path that would drive the terminal is shown escaped, whatever the message.
    const std::string hostile = tempPath("red\x1b[31m\xc2\x9b"
                                         "2J\xff.eqv");
    const std::string shown = tempPath("red\\x1b[31m\\xc2\\x9b2J\\xff.eqv");
    const SimResult escaped[] = {runSim("'" + hostile + "'"),
                                 runSim("--keys '" + hostile + "' '" + level + "'"),
                                 runSim("--replay '" + hostile + "'")};
    for (const SimResult &r : escaped) {
        ASSERT_FALSE(r.err.empty()); // a level's refusal is followed by its message box
        EXPECT_NE(r.err[0].find(shown), std::string::npos) << r.err[0];
        for (const std::string &line : r.err)
            EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    }

    // A bad key is quoted short, with its control bytes escaped.
    const std::string keys = writeFile("keys.txt",
                                       std::string("1 Sp\x01") + "ce'\\" + std::string(100, 'k') + "\n");
    const SimResult badKey = runSim("--keys '" + keys + "' '" + level + "'");
    EXPECT_EQ(badKey.status, 64);
    ASSERT_EQ(badKey.err.size(), 1u);
    EXPECT_EQ(badKey.err[0], "equilo-sim: " + keys + ":1: unknown key 'Sp\\x01ce\\x27\\x5c" +
                                 std::string(53, 'k') + "'...");

    // Standard output on a full device.
    const std::string err = tempPath("stderr");
    const int raw = std::system((std::string("'") + EQUILO_SIM + "' --seed 0 --ticks 3 --trace '" +
                                 level + "' >/dev/full 2>'" + err + "'")
                                    .c_str());
    EXPECT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(readLines(err), std::vector<std::string>{"equilo-sim: cannot write standard output"});
}

TEST(SimTrace, HelpSaysPauseInAKeyScriptStillGivesTheDebugVictory)
{
    const std::string text = helpText();
    EXPECT_NE(text.find("Pause (19) in a key script ends the match with the debug victory"),
              std::string::npos);
    EXPECT_NE(text.find("--debug-keys"), std::string::npos);
}

} // namespace
