// SPDX-License-Identifier: GPL-3.0-or-later
// Saving from the editor into the player's own levels folder.
#include "EditorFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace equilo::test {
namespace {

namespace fs = std::filesystem;

class PlayerLevelsTest : public ::testing::Test, public EditorFixture {
protected:
    void SetUp() override
    {
        shipped = root / "share" / "equilo" / "levels";
        player = root / "data" / "equilo" / "levels";
        fs::create_directories(shipped);
        editor.setLevelFolders(&folders);
    }

    const testing::TempFolder temp{"equilo-player-levels"};
    const fs::path &root = temp.path();
    fs::path shipped, player;
    LevelFolders folders{(fs::path("/nonexistent") / "unused").string(), ""};
};

TEST_F(PlayerLevelsTest, AChangedShippedLevelIsSavedAsThePlayersOwnCopy)
{
    folders = LevelFolders(shipped.string(), player.string());
    // "Изменить..." on a shipped level.
    state.run.loadFromFile = true;
    state.run.levelPath = (shipped / "03-market.eqv").string();
    editor.levelOpened(); // as the run does once it has the level
    const fs::path copy = player / "03-market.eqv";
    toolkit.fileAnswers.push_back(copy.string());
    editor.runCommand(EditorCommand::SaveAs);

    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    const FileDialogRequest &request = toolkit.fileDialogs[0];
    EXPECT_EQ(request.initialFolder, player.string());
    EXPECT_EQ(request.initialName, copy.string());
    EXPECT_EQ(request.places, (std::vector<std::string>{player.string(), shipped.string()}));
    struct stat info {};
    ASSERT_EQ(::stat(player.c_str(), &info), 0) << "made before the dialog starts there";
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_regular_file(copy));
    // No error; only the warning that the level has no red circle.
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].icon, BoxIcon::Warning);
    EXPECT_FALSE(fs::exists(shipped / "03-market.eqv")) << "nothing written into the shipped folder";

    // The open dialogs of this run start where the level was saved.
    EXPECT_EQ(folders.openFolder(), player.string());
}

TEST_F(PlayerLevelsTest, ANewLevelStartsInThePlayersFolderAndCancellingWritesNothing)
{
    folders = LevelFolders(shipped.string(), player.string());
    state.run.loadFromFile = false;
    state.run.levelPath = (shipped / "ignored.eqv").string(); // left from an earlier run
    toolkit.fileAnswers.push_back(std::nullopt);
    editor.runCommand(EditorCommand::SaveAs);

    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    EXPECT_EQ(toolkit.fileDialogs[0].initialFolder, player.string());
    EXPECT_EQ(toolkit.fileDialogs[0].initialName, "");
    // is_empty throws for a missing path, so this also shows that the folder was made although the
    // dialog was cancelled.
    EXPECT_TRUE(fs::is_empty(player));
    EXPECT_EQ(folders.openFolder(), shipped.string()) << "a cancelled dialog used no folder";
    EXPECT_FALSE(modal.dialogOpen);
}

TEST_F(PlayerLevelsTest, EachEditingRunOffersItsOwnLevelNotOneSavedInAnEarlierRun)
{
    folders = LevelFolders(shipped.string(), player.string());
    const fs::path myTown = player / "my-town.eqv";
    const fs::path own = root / "work" / "town.eqv";
    fs::create_directories(own.parent_path());
    std::ofstream(own) << "0 0 2\n";
    std::ofstream(shipped / "03-market.eqv") << "0 0 2\n";

    // One run after another, each of the game window with the same editor.
    struct Run {
        const char *what;
        std::string levelPath; // empty: "Редактор", a new level
        std::optional<std::string> saveAs;
        std::string offered;
    } runs[] = {
        {"a new level, saved as my-town", "", myTown.string(), ""},
        {"then a shipped level: its own name, in the player's folder",
         (shipped / "03-market.eqv").string(), std::nullopt, (player / "03-market.eqv").string()},
        {"then the player's level elsewhere: its own file", own.string(), std::nullopt, own.string()},
        {"then a new level again: no name", "", std::nullopt, ""},
    };
    for (const Run &run : runs) {
        SCOPED_TRACE(run.what);
        state.run.loadFromFile = !run.levelPath.empty();
        state.run.levelPath = run.levelPath;
        editor.levelOpened();
        toolkit.fileDialogs.clear();
        toolkit.fileAnswers.push_back(run.saveAs);
        editor.runCommand(EditorCommand::SaveAs);
        ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
        EXPECT_EQ(toolkit.fileDialogs[0].initialName, run.offered);
    }
    EXPECT_TRUE(fs::is_regular_file(myTown));

    // Within a run the name chosen last comes next, a failed one included.
    state.run.loadFromFile = true;
    state.run.levelPath = (shipped / "03-market.eqv").string();
    editor.levelOpened();
    toolkit.fileDialogs.clear();
    const fs::path copy = player / "market-2.eqv";
    toolkit.fileAnswers.push_back(copy.string());
    toolkit.fileAnswers.push_back(std::nullopt);
    editor.runCommand(EditorCommand::SaveAs);
    editor.runCommand(EditorCommand::SaveAs);
    ASSERT_EQ(toolkit.fileDialogs.size(), 2u);
    EXPECT_EQ(toolkit.fileDialogs[1].initialName, copy.string());
}

TEST_F(PlayerLevelsTest, WithoutAPlayersFolderTheDialogStartsWhereTheToolkitLikes)
{
    // A data folder that cannot be made (a file is in the way).
    std::ofstream(root / "data") << "not a folder\n";
    // The player's path runs through root/data, now a plain file, so no folder can be created
    // below it.
    folders = LevelFolders(shipped.string(), player.string());
    toolkit.fileAnswers.push_back(std::nullopt);
    editor.runCommand(EditorCommand::SaveAs);
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    EXPECT_EQ(toolkit.fileDialogs[0].initialFolder, "");
    EXPECT_TRUE(toolkit.boxes.empty());
}

} // namespace
} // namespace equilo::test
