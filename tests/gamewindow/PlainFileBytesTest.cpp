// SPDX-License-Identifier: GPL-3.0-or-later
// A file read whole and once: plain files only, never waiting on a pipe,
// nothing kept beyond the limit; and a level beyond what a replay may embed
// is still played, only not recorded.
#include "gamewindow/PlainFileBytes.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace equilo::test {
namespace {

TEST(PlainFileBytes, PlainFilesAreReadWholeAndAnythingElseIsRefusedAtOnce)
{
    const std::string text = std::string("0 0 2\n\0\xff end", 13);
    const std::string file = writeTempFile(text);
    const PlainFileBytes read = readPlainFileBytes(file, 13);
    EXPECT_EQ(read.status, PlainFileBytes::Status::Read);
    EXPECT_EQ(read.bytes, text);

    const PlainFileBytes large = readPlainFileBytes(file, 12);
    EXPECT_EQ(large.status, PlainFileBytes::Status::TooLarge);
    EXPECT_TRUE(large.bytes.empty());

    const std::string fifo = file + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &path : {fifo, ::testing::TempDir(), file + ".missing", std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(readPlainFileBytes(path, 1000).status, PlainFileBytes::Status::CannotOpen);
    }
    ::unlink(fifo.c_str());
}

TEST(PlainFileBytes, ALevelLargerThanAReplayHoldsIsPlayedButNotRecorded)
{
    // A good level followed by more blank space than a replay may embed.
    const std::string level =
        "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n0 100 100\n1 300 150\n0 4\n";
    const std::string path = writeTempFile(level);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        const std::string blanks(1 << 20, ' ');
        for (std::size_t written = 0; written <= kMaxReplayLevelBytes; written += blanks.size())
            out << blanks;
    }
    WindowRun run;
    run.core.state.run.editorMode = false;
    run.core.state.run.loadFromFile = true;
    run.core.state.run.levelPath = path;
    run.showAndBegin();
    EXPECT_TRUE(run.core.levelReady());
    run.ticks(3);
    EXPECT_EQ(run.core.ticksPlayed(), 3);
    run.core.finishRun();
    EXPECT_FALSE(run.core.lastReplay());
    ::unlink(path.c_str());
}

} // namespace
} // namespace equilo::test
