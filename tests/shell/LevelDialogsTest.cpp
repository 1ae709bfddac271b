// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main menu's level dialogs start: the game's own levels at first,
// then the folder the player used last in this run; both level folders are
// offered in the dialog's side bar.

#include "ShellFixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace equilo {
namespace {

using testing::whenModal;
using LevelDialogsTest = testing::ShellFixture;

TEST_F(LevelDialogsTest, TheOpenDialogStartsInTheFolderUsedLastAndOffersBothFolders)
{
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    const std::filesystem::path elsewhere = temp.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path level = elsewhere / "town.eqv";
    const char *source = std::getenv("EQUILO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::filesystem::copy_file(std::filesystem::path(source) / "levels" / "01-square.eqv", level);

    toolkit.fileAnswers.push_back(level.string());
    whenModal<GameWindow>([](GameWindow &window) { window.core().closeWindow(); });
    QTest::mouseClick(menu->editLevelButton, Qt::LeftButton);
    toolkit.fileAnswers.push_back(std::nullopt);
    QTest::mouseClick(menu->playFileButton, Qt::LeftButton);

    ASSERT_EQ(toolkit.fileDialogs.size(), 2u);
    EXPECT_EQ(toolkit.fileDialogs[0].initialFolder, temp.path().string())
        << "the game's own levels first";
    EXPECT_EQ(toolkit.fileDialogs[1].initialFolder, elsewhere.string()) << "then the folder used last";
    for (const FileDialogRequest &request : toolkit.fileDialogs)
        EXPECT_EQ(request.places,
                  (std::vector<std::string>{menu->levelFolders().player(), temp.path().string()}));
    EXPECT_EQ(menu->levelFolders().player(), defaultPlayerLevelsFolder());
}

} // namespace
} // namespace equilo
