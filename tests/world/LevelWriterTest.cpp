// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartVelocity.h"
#include "tests/support/WorldTestSupport.h"

#include "world/BlankLevel.h"
#include "world/LevelReader.h"
#include "world/LevelWriter.h"
#include "world/RandomLevel.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace equilo {
namespace {

using testing::catalogue;
using testing::pictures;
using testing::ScratchFolder;
using testing::standardState;

// Checks saving a level by building a MatchState, passing it to writeLevel with a path inside a
// ScratchFolder, and then reading the folder back. The result is compared either with the exact
// text of a blank level, held in kBlankLevelFile, or field by field through readLevel. The failure
// tests put a known file in place first and check that a refused save leaves its bytes alone.
// Counting the files in the folder shows whether a half-made temporary file stayed behind. The
// later tests cover what the file system adds: links, permissions, size limits and names of the
// greatest length.
const char *const kBlankLevelFile =
    "0 0 2\n0 0 622 273\n0 0\n1 1 1 2\n0 50 30\n0 0 0\n0 15 20\n0 4\n1 0\n";

// Returned by value, so a test may change its copy without touching another test's level.
MatchState blankLevel()
{
    MatchState state = standardState(true);
    makeBlankLevel(state, catalogue());
    return state;
}

TEST(LevelWriterTest, BlankLevelWritesTheNineLineFile)
{
    ScratchFolder folder;
    MatchState state = standardState(true);
    makeBlankLevel(state, catalogue());
    ASSERT_TRUE(writeLevel(state, catalogue(), folder.path("blank.eqv")));
    EXPECT_EQ(folder.read("blank.eqv"), kBlankLevelFile);
    EXPECT_EQ(folder.fileCount(), 1u); // no temporary file left behind
    // The text made in memory and the bytes put on disk must agree, so both are held against the
    // same constant.
    EXPECT_EQ(levelText(state, catalogue()), kBlankLevelFile);
}

TEST(LevelWriterTest, WrittenLevelReadsBackFieldForField)
{
    ScratchFolder folder;
    MatchState written = standardState();
    makeRandomLevel(written, catalogue(), 42);
    // These values are set after makeRandomLevel, so the file carries them whatever the generator
    // chose. All four edges differ, which makes two swapped fields show up.
    written.level.areaLeft = -300;
    written.level.areaTop = -20;
    written.level.areaRight = 1500;
    written.level.areaBottom = 900;
    written.view.pageX = -400;
    written.view.pageY = 200;
    written.level.subjectStorage[0].kind = SubjectKind::YellowEllipse; // read back as the policeman
    written.level.subjectStorage[3].setLeft(-77);                      // negative positions survive
    // Different stocks for the two slots, so slots written in the wrong order would be noticed.
    written.level.grenadeSlotStorage[0].stock = 9;
    written.level.grenadeSlotStorage[1].stock = 1;
    ASSERT_TRUE(writeLevel(written, catalogue(), folder.path("level.eqv")));

    // Reading goes into a separate state, so the written one stays unchanged for the comparison.
    MatchState read = standardState();
    const LevelReadOutcome outcome = readLevel(read, catalogue(), folder.path("level.eqv"), 5);
    ASSERT_TRUE(outcome.ok) << int(outcome.failure);
    EXPECT_EQ(
        std::tie(read.level.areaLeft, read.level.areaTop, read.level.areaRight, read.level.areaBottom),
        std::tie(written.level.areaLeft, written.level.areaTop, written.level.areaRight,
                 written.level.areaBottom));
    EXPECT_EQ(std::tie(read.view.pageX, read.view.pageY),
              std::tie(written.view.pageX, written.view.pageY));
    // The counts are asserted, not just expected, because the loops below index both levels by the
    // count that was read.
    ASSERT_EQ(read.level.obstacleCount, written.level.obstacleCount);
    ASSERT_EQ(read.level.decorationCount, written.level.decorationCount);
    ASSERT_EQ(read.level.subjectCount, written.level.subjectCount);
    ASSERT_EQ(read.level.grenadeSlotCount, written.level.grenadeSlotCount);
    for (std::size_t i = 0; i < std::size_t(read.level.obstacleCount); ++i) {
        const Obstacle &a = written.level.obstacleStorage[i], &b = read.level.obstacleStorage[i];
        EXPECT_EQ(std::tie(a.left, a.top, a.right, a.bottom, a.sprite),
                  std::tie(b.left, b.top, b.right, b.bottom, b.sprite));
    }
    for (std::size_t i = 0; i < std::size_t(read.level.decorationCount); ++i)
        EXPECT_EQ(std::tie(written.level.decorationStorage[i].x, written.level.decorationStorage[i].y,
                           written.level.decorationStorage[i].sprite),
                  std::tie(read.level.decorationStorage[i].x, read.level.decorationStorage[i].y,
                           read.level.decorationStorage[i].sprite));
    for (std::size_t i = 0; i < std::size_t(read.level.subjectCount); ++i) {
        SCOPED_TRACE(i);
        const Subject &a = written.level.subjectStorage[i], &b = read.level.subjectStorage[i];
        // Subject 0 was written as a yellow ellipse and must still come back as the policeman. The
        // others keep the kind they were written with.
        EXPECT_EQ(b.kind, i == 0 ? SubjectKind::Policeman : a.kind);
        EXPECT_EQ(b.currentLeft(), a.currentLeft());
        EXPECT_EQ(b.currentTop(), a.currentTop());
        // The far edges are checked against left and top plus 32, not against the written
        // subject's own right and bottom. For subject 3 the right edge must be -77 + 32 = -45.
        EXPECT_EQ(b.currentRight(), a.currentLeft() + 32);
        EXPECT_EQ(b.currentBottom(), a.currentTop() + 32);
        testing::expectStartVelocity(b);
    }
    EXPECT_EQ(read.level.grenadeSlotStorage[0].stock, 9);
    EXPECT_EQ(read.level.grenadeSlotStorage[1].stock, 1);
    EXPECT_EQ(read.tally.redCircleTotal, 4);
}

// Every length of number, both signs and the 32-bit ends, spelt as the
// standard library spells them: the area and page lines carry them.
TEST(LevelWriterTest, NumbersOfEveryLengthAreWrittenInFull)
{
    // The last value has zeros between its other digits, which must not be dropped.
    std::vector<std::int32_t> values = {INT32_MIN, INT32_MIN + 1, INT32_MAX, 80'070'605};
    // The power is 64 bits wide because the step after 1'000'000'000 gives 10'000'000'000, too big
    // for 32 bits. The values pushed do fit: the largest is 2 * 1'000'000'000 + 7 = 2'000'000'007.
    // For power 1000 the five are 1000, 999, -1000, -999 and 2007.
    for (std::int64_t power = 1; power <= 1'000'000'000; power *= 10)
        for (const std::int64_t v : {power, power - 1, -power, 1 - power, 2 * power + 7})
            values.push_back(std::int32_t(v));
    MatchState state = blankLevel();
    for (const std::int32_t v : values) {
        SCOPED_TRACE(v);
        state.level.areaLeft = v;
        // The complement equals -v - 1 and exists for every value, while negating INT32_MIN would
        // overflow. For v = -1000 the six fields become -1000, 999, -142, 0, -100 and -1, so one
        // pass mixes lengths and signs.
        state.level.areaTop = ~v;
        state.level.areaRight = v / 7;
        state.level.areaBottom = v % 1000;
        state.view.pageX = v / 10;
        state.view.pageY = v / 1000;
        // Only the first four lines are spelt out. The line after the page numbers is included so
        // that the end of the last number is checked too.
        const std::string expected = "0 0 2\n" + std::to_string(v) + ' ' + std::to_string(~v) + ' ' +
                                     std::to_string(v / 7) + ' ' + std::to_string(v % 1000) + '\n' +
                                     std::to_string(v / 10) + ' ' + std::to_string(v / 1000) +
                                     "\n1 1 1 2\n";
        const std::optional<std::string> text = levelText(state, catalogue());
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->substr(0, expected.size()), expected);
    }
}

TEST(LevelWriterTest, FailuresReturnFalseAndKeepTheOldFile)
{
    ScratchFolder folder;
    MatchState state = standardState(true);
    makeBlankLevel(state, catalogue());

    // Three paths that can't be written: a folder that does not exist, an empty name, and below, a
    // name already taken by a directory.
    EXPECT_FALSE(writeLevel(state, catalogue(), folder.path("missing-folder/level.eqv")));
    EXPECT_FALSE(writeLevel(state, catalogue(), ""));

    std::filesystem::create_directory(folder.path("taken"));
    EXPECT_FALSE(writeLevel(state, catalogue(), folder.path("taken")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("taken")));

    folder.write("old.eqv", "previous level\n");
    // The damage is done to a copy, and the target already has content, so a save that emptied the
    // file before finding the bad obstacle would be caught.
    MatchState broken = state;
    broken.level.obstacleStorage[0].sprite = nullptr; // no kind to write
    EXPECT_FALSE(writeLevel(broken, catalogue(), folder.path("old.eqv")));
    EXPECT_EQ(folder.read("old.eqv"), "previous level\n");
    // The two entries are the directory "taken" and old.eqv.
    EXPECT_EQ(folder.fileCount(), 2u);
}

TEST(LevelWriterTest, AWriteThatFailsPartWayLeavesTheOldFileIntact)
{
    ScratchFolder folder;
    MatchState state = standardState();
    makeRandomLevel(state, catalogue(), 1);
    // A big level: thousands of obstacles copied from the random ones.
    const std::vector<Obstacle> some = state.level.obstacleStorage;
    // The vector named some is a copy, so clearing the storage does not lose the obstacles being
    // repeated.
    state.level.obstacleStorage.clear();
    for (int i = 0; i < 4000; ++i)
        state.level.obstacleStorage.push_back(some[std::size_t(i) % some.size()]);
    // The count has to follow the storage, since the count decides how many entries are in use.
    state.level.obstacleCount = 4000;
    folder.write("level.eqv", kBlankLevelFile);

    // Files may grow to 1 KB only: the write fails after its first kilobyte.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. With the signal
    // ignored, the write call fails with an error instead, and writeLevel gets to handle it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later. The limit holds for the whole process, so it is lifted
    // before an assertion can leave the test or print anything.
    const bool written = writeLevel(state, catalogue(), folder.path("level.eqv"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(folder.read("level.eqv"), kBlankLevelFile);
    EXPECT_EQ(folder.fileCount(), 1u);

    // The same level saves once the limit is gone, and its size above 1024 bytes proves that the
    // limit was what stopped the first attempt.
    ASSERT_TRUE(writeLevel(state, catalogue(), folder.path("level.eqv")));
    EXPECT_GT(folder.read("level.eqv").size(), 1024u);
}

TEST(LevelWriterTest, ReplacingAFileKeepsItsPermissions)
{
    namespace fs = std::filesystem;
    ScratchFolder folder;
    MatchState state = standardState(true);
    makeBlankLevel(state, catalogue());
    folder.write("shared.eqv", "old\n");
    // A file put in place of another brings its own mode, so the old mode has to be carried over
    // to it.
    fs::permissions(folder.path("shared.eqv"), fs::perms(0644));
    ASSERT_TRUE(writeLevel(state, catalogue(), folder.path("shared.eqv")));
    EXPECT_EQ(fs::status(folder.path("shared.eqv")).permissions() & fs::perms::mask, fs::perms(0644));
    EXPECT_EQ(folder.read("shared.eqv"), kBlankLevelFile);
}

TEST(LevelWriterTest, SavingThroughALinkReplacesTheFileItPointsTo)
{
    namespace fs = std::filesystem;
    ScratchFolder folder;
    const MatchState state = blankLevel();
    fs::create_directory(folder.path("real"));
    folder.write("real/town.eqv", "old\n");
    // A relative link to a relative link, and an absolute one.
    fs::create_symlink("real/town.eqv", folder.path("relative.eqv"));
    // A relative target is resolved from the folder holding the link, not from the working
    // directory. This one takes two steps: chained.eqv, relative.eqv, real/town.eqv.
    fs::create_symlink("relative.eqv", folder.path("chained.eqv"));
    fs::create_symlink(folder.path("real/town.eqv"), folder.path("absolute.eqv"));

    for (const char *link : {"chained.eqv", "absolute.eqv"}) {
        SCOPED_TRACE(link);
        // The old text is put back on each pass, so the second link cannot pass on the strength of
        // the first save.
        folder.write("real/town.eqv", "old\n");
        ASSERT_TRUE(writeLevel(state, catalogue(), folder.path(link)));
        // Renaming a new file onto the link's own path would replace the link, so the target has
        // to be found first. is_symlink looks at the link itself and does not follow it.
        EXPECT_TRUE(fs::is_symlink(folder.path(link)));
        EXPECT_EQ(folder.read("real/town.eqv"), kBlankLevelFile);
    }
    // The link in the middle of the chain must survive as well.
    EXPECT_TRUE(fs::is_symlink(folder.path("relative.eqv")));

    // A link to a file not there yet creates that file.
    fs::create_symlink("real/new.eqv", folder.path("dangling.eqv"));
    ASSERT_TRUE(writeLevel(state, catalogue(), folder.path("dangling.eqv")));
    EXPECT_TRUE(fs::is_symlink(folder.path("dangling.eqv")));
    EXPECT_EQ(folder.read("real/new.eqv"), kBlankLevelFile);

    // A loop of links is refused and left alone.
    fs::create_symlink("loop-b", folder.path("loop-a"));
    fs::create_symlink("loop-a", folder.path("loop-b"));
    EXPECT_FALSE(writeLevel(state, catalogue(), folder.path("loop-a")));
    EXPECT_TRUE(fs::is_symlink(folder.path("loop-a")));
}

TEST(LevelWriterTest, AWriteProtectedFileIsNotReplaced)
{
    namespace fs = std::filesystem;
    ScratchFolder folder;
    const MatchState state = blankLevel();
    folder.write("locked.eqv", "kept\n");
    // Renaming over a file needs write permission on the folder, not on the file, so the file's
    // own mode must be respected separately. The second save reaches the same file through a link.
    fs::permissions(folder.path("locked.eqv"), fs::perms(0444));
    fs::create_symlink("locked.eqv", folder.path("link.eqv"));

    EXPECT_FALSE(writeLevel(state, catalogue(), folder.path("locked.eqv")));
    EXPECT_FALSE(writeLevel(state, catalogue(), folder.path("link.eqv")));
    EXPECT_EQ(folder.read("locked.eqv"), "kept\n");
    EXPECT_EQ(folder.fileCount(), 2u); // no temporary file left behind
    fs::permissions(folder.path("locked.eqv"), fs::perms(0644));
}

// No temporary file can be made beside a file whose name is already as long
// as a name may be: the file is written where it is.
TEST(LevelWriterTest, AFileWithNoRoomForATemporaryOneIsWrittenInPlace)
{
    ScratchFolder folder;
    const MatchState state = blankLevel();
    // 251 + 4 = 255 bytes, the usual limit for one name, so a longer name beside it is impossible.
    const std::string name = std::string(251, 'n') + ".eqv";
    // This text is 63 bytes long and the blank level 60, so without truncation the last three old
    // bytes would remain.
    folder.write(name, "a much longer previous level that must not leave a tail behind\n");
    struct stat before {};
    ASSERT_EQ(::stat(folder.path(name).c_str(), &before), 0);

    ASSERT_TRUE(writeLevel(state, catalogue(), folder.path(name)));
    EXPECT_EQ(folder.read(name), kBlankLevelFile);
    struct stat after {};
    ASSERT_EQ(::stat(folder.path(name).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written in place, not replaced";
    EXPECT_EQ(folder.fileCount(), 1u);

    // With no file to write in place, the failure is reported.
    EXPECT_FALSE(writeLevel(state, catalogue(), folder.path(std::string(252, 'm') + ".eqv")));
}

TEST(LevelWriterTest, AWritableFileInAFolderTheUserCannotWrite)
{
    namespace fs = std::filesystem;
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every folder";
    ScratchFolder folder;
    const MatchState state = blankLevel();
    fs::create_directory(folder.path("shared"));
    folder.write("shared/town.eqv", "old\n");
    // Without write permission on the folder no entry can be added or renamed in it, but an
    // existing file that is itself writable can still be written in place.
    fs::permissions(folder.path("shared"), fs::perms(0555));
    const bool written = writeLevel(state, catalogue(), folder.path("shared/town.eqv"));
    const bool created = writeLevel(state, catalogue(), folder.path("shared/new.eqv"));
    // The permissions are restored before the checks, so the folder's contents can be removed
    // whatever the checks find.
    fs::permissions(folder.path("shared"), fs::perms(0755));
    EXPECT_TRUE(written);
    EXPECT_FALSE(created);
    EXPECT_EQ(folder.read("shared/town.eqv"), kBlankLevelFile);
}

} // namespace
} // namespace equilo
