// SPDX-License-Identifier: GPL-3.0-or-later
// Saving from the editor into the player's own levels folder.
#include "EditorFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    EXPECT_TRUE(fs::is_empty(player));
    EXPECT_EQ(folders.openFolder(), shipped.string()) << "a cancelled dialog used no folder";
    EXPECT_FALSE(modal.dialogOpen);
}

TEST_F(PlayerLevelsTest, WithoutAPlayersFolderTheDialogStartsWhereTheToolkitLikes)
{
    // A data folder that cannot be made (a file is in the way).
    std::ofstream(root / "data") << "not a folder\n";
    folders = LevelFolders(shipped.string(), player.string());
    toolkit.fileAnswers.push_back(std::nullopt);
    editor.runCommand(EditorCommand::SaveAs);
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    EXPECT_EQ(toolkit.fileDialogs[0].initialFolder, "");
    EXPECT_TRUE(toolkit.boxes.empty());
}

} // namespace
} // namespace equilo::test
