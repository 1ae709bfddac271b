// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LevelFolders.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace equilo {
namespace {

namespace fs = std::filesystem;

// A shipped folder with one level, and where the player's folder would be.
class LevelFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the shipped folder is created. The player's folder is just a path at first, as on a
        // first run, and the tests that need it make it.
        shipped = root / "usr" / "share" / "equilo" / "levels";
        player = root / "home" / ".local" / "share" / "equilo" / "levels";
        fs::create_directories(shipped);
        touch(shipped / "01-square.eqv");
    }

    static void touch(const fs::path &file) { std::ofstream(file) << "0 0 2\n"; }
    static unsigned mode(const fs::path &folder)
    {
        // A folder that can't be read gives 0, which fails the comparisons with 0700 and 0750
        // instead of passing by accident.
        struct stat info {};
        return ::stat(folder.c_str(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u;
    }

    // A new object on each call, with no folder remembered from earlier ones.
    LevelFolders folders() const { return LevelFolders(shipped.string(), player.string()); }

    // Must stay above root, which is a reference initialised from it.
    const testing::TempFolder temp{"equilo-level-folders"};
    const fs::path &root = temp.path();
    fs::path shipped, player;
};

TEST_F(LevelFoldersTest, OpenDialogsStartInTheLastFolderElseThePlayersLevelsElseTheShipped)
{
    LevelFolders f = folders();
    EXPECT_EQ(f.openFolder(), shipped.string()) << "no player's folder yet";

    // Made after f was constructed: openFolder() has to look at the disk on each call, not once in
    // the constructor.
    fs::create_directories(player);
    touch(player / "notes.txt");
    fs::create_directories(player / "drafts.eqv");
    EXPECT_EQ(f.openFolder(), shipped.string()) << "a text file or a folder is no level";

    touch(player / "mine.eqv");
    EXPECT_EQ(f.openFolder(), player.string());

    // remember() takes the path of a file and keeps its folder. Nothing is created here, so the
    // remembered folder is offered even though it doesn't exist.
    f.remember((root / "elsewhere" / "town.eqv").string());
    EXPECT_EQ(f.openFolder(), (root / "elsewhere").string());
    f.remember((shipped / "01-square.eqv").string());
    EXPECT_EQ(f.openFolder(), shipped.string()) << "the last one used wins";

    // The last folder is kept for this run only.
    EXPECT_EQ(folders().openFolder(), player.string());
}

TEST_F(LevelFoldersTest, ThePlayersFolderIsMadeForTheOwnerAloneAndAnExistingOneIsKept)
{
    const LevelFolders f = folders();
    ASSERT_TRUE(f.preparePlayerFolder());
    EXPECT_TRUE(fs::is_directory(player));
    EXPECT_EQ(mode(player), 0700u);
    EXPECT_EQ(mode(player.parent_path()), 0700u) << "the data folder made on the way too";

    // 0750 grants the group access, so a second call that set the mode to 0700 again would be
    // noticed.
    fs::permissions(player, fs::perms(0750));
    EXPECT_TRUE(f.preparePlayerFolder());
    EXPECT_EQ(mode(player), 0750u) << "the player's own choice is left alone";

    // A file in the way: no folder, and the caller is told so.
    const fs::path blocked = root / "blocked";
    // A regular file can't have children, so creating blocked/levels must fail. An empty player's
    // path is refused as well.
    touch(blocked);
    EXPECT_FALSE(LevelFolders(shipped.string(), (blocked / "levels").string()).preparePlayerFolder());
    EXPECT_FALSE(LevelFolders(shipped.string(), "").preparePlayerFolder());
}

TEST_F(LevelFoldersTest, SavingOffersThePlayersCopyOfAShippedLevel)
{
    // The player's folder is never created in this test: the suggestions are names to offer, and
    // they point into it whether or not it exists.
    const LevelFolders f = folders();
    const std::string mine = (player / "mine.eqv").string();
    const std::string outside = (root / "work" / "town.eqv").string();
    fs::create_directories(root / "work");
    touch(outside);
    // A level the player may read but not change, outside the shipped folder.
    const fs::path lockedFolder = root / "share" / "towns";
    fs::create_directories(lockedFolder);
    const std::string locked = (lockedFolder / "locked.eqv").string();
    touch(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Append mode tries for write access without truncating the file. The result picks the
    // expected answer for the locked row below.
    const bool rootWrites = std::ofstream(locked, std::ios::app).good(); // root ignores permissions
    const std::string shippedLevel = (shipped / "01-square.eqv").string();
    // Spelt through "..", and the file itself is never made, so the answer depends on which folder
    // the path resolves to.
    const std::string shippedOddly = (shipped / ".." / "levels" / "02-street.eqv").string();
    // A last saved name is considered before the edited one. Whichever is used is offered as it
    // stands if it can be written back, else its file name is moved to the player's folder:
    // share/towns/locked.eqv becomes levels/locked.eqv there.
    struct Case {
        std::string lastSaved, edited, offered;
    } cases[] = {
        {"", "", ""},                                            // a new level, nothing saved yet
        {"", shippedLevel, (player / "01-square.eqv").string()}, // "Изменить..." on a shipped level
        {"", shippedOddly, (player / "02-street.eqv").string()}, // however the path is spelt
        {"", outside, outside},                                  // a level of the player's, saved back
        {mine, shippedLevel, mine},                              // the name chosen last comes first
        {shippedLevel, "", (player / "01-square.eqv").string()}, // never back into the shipped folder
        {"", locked, rootWrites ? locked : (player / "locked.eqv").string()},      // a read-only file
        {"", (root / "gone" / "new.eqv").string(), (player / "new.eqv").string()}, // no such folder
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("last saved '" + c.lastSaved + "', edited '" + c.edited + "'");
        EXPECT_EQ(f.saveSuggestion(c.lastSaved, c.edited), c.offered);
    }
}

TEST_F(LevelFoldersTest, SideBarPlacesAndTheDefaultPlayersFolder)
{
    // The player's folder comes first and is listed although it doesn't exist yet; places()
    // doesn't filter, and the file dialog leaves out missing folders.
    EXPECT_EQ(folders().places(), (std::vector<std::string>{player.string(), shipped.string()}));

    const char *saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps an
    // unset variable apart from an empty one, so the right state is restored.
    const std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    EXPECT_EQ(defaultPlayerLevelsFolder(), (root / "data" / "equilo" / "levels").string());
    if (restore)
        ::setenv("XDG_DATA_HOME", restore->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace equilo
