// SPDX-License-Identifier: GPL-3.0-or-later
// The popup menu's commands: inserting, the subject limit, the level
// properties, saving and leaving; and cancelled dialogs changing nothing.

#include "EditorFixture.h"
#include "tests/support/TempFolder.h"

#include "editor/InsertChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace equilo::test {
namespace {

// A right release at world (wx, wy) choosing the command.
void chooseAt(EditorFixture &f, int wx, int wy, EditorCommand command)
{
    // Queued before the release, which opens the popup that takes it.
    f.ui.commands.push_back(command);
    f.editor.pointerUp(EditorButton::Right, f.windowX(wx), f.windowY(wy));
}

TEST(InsertTest, ObstacleNumberZeroAtHundredFifty)
{
    EditorFixture f;
    // Lets the scripted dialogs note the value of dialogOpen at the moment they are shown.
    f.ui.watched = &f.modal;
    f.ui.insertAnswers.push_back(0);
    chooseAt(f, 100, 50, EditorCommand::InsertObstacle);
    EXPECT_EQ(f.ui.dialogFlagWhileShown, std::vector<bool>{true});
    ASSERT_EQ(f.ui.insertKinds, std::vector<InsertList>{InsertList::Obstacle});
    ASSERT_EQ(f.state.level.obstacleCount, 2);
    const Obstacle &b = f.state.level.obstacleStorage[1];
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.top, 50);
    // The pointer gives the top left corner and the picture gives the size: number 0 is 120 x 50,
    // so the far corner is at (220, 100).
    EXPECT_EQ(b.right, 220);
    EXPECT_EQ(b.bottom, 100);
    EXPECT_EQ(b.sprite, f.catalogue.obstacleSprite(0));
    // The flag was up while the dialog was shown and must be down again afterwards.
    EXPECT_FALSE(f.modal.dialogOpen);
}

TEST(InsertTest, EachListAtThePointer)
{
    struct Case {
        EditorCommand command;
        InsertList insertKind;
        int number;
    };
    for (const Case c : {Case{EditorCommand::InsertDecoration, InsertList::Decoration, 42},
                         Case{EditorCommand::InsertObstacle, InsertList::Obstacle, 31},
                         Case{EditorCommand::InsertSubject, InsertList::Subject, 3}}) {
        EditorFixture f;
        f.ui.insertAnswers.push_back(c.number);
        // The odd x and the negative y show that an object lands exactly at the pointer, neither
        // snapped to a grid nor held inside the playing area.
        chooseAt(f, 333, -44, c.command);
        ASSERT_EQ(f.ui.insertKinds, std::vector<InsertList>{c.insertKind});
        switch (c.insertKind) {
        case InsertList::Decoration: {
            ASSERT_EQ(f.state.level.decorationCount, 2);
            const Decoration &d = f.state.level.decorationStorage[1];
            EXPECT_EQ(d.x, 333);
            EXPECT_EQ(d.y, -44);
            EXPECT_EQ(d.sprite, f.catalogue.decorSprite(42));
            // Its picking box is its picture's size, 48 x 8.
            EXPECT_EQ(f.state.level.decorationStorage[1].sprite->width, 48);
            break;
        }
        case InsertList::Obstacle: {
            ASSERT_EQ(f.state.level.obstacleCount, 2);
            const Obstacle &b = f.state.level.obstacleStorage[1];
            EXPECT_EQ(b.left, 333);
            EXPECT_EQ(b.right, 333 + 67); // the factory
            // This picture is 67 x 90, so the bottom edge is at 46.
            EXPECT_EQ(b.bottom, -44 + 90);
            break;
        }
        default: {
            ASSERT_EQ(f.state.level.subjectCount, 2);
            const Subject &p = f.state.level.subjectStorage[1];
            EXPECT_EQ(p.kind, SubjectKind::GreenSquare);
            EXPECT_EQ(p.currentLeft(), 333);
            EXPECT_EQ(p.currentTop(), -44);
            // A subject is 32 x 32: 333 + 32 = 365 and -44 + 32 = -12.
            EXPECT_EQ(p.currentRight(), 365);
            EXPECT_EQ(p.currentBottom(), -12);
            EXPECT_EQ(p.vx, 0);
            EXPECT_TRUE(p.active);
            break;
        }
        }
    }
}

TEST(InsertTest, NumbersOutsideTheRowAreClamped)
{
    EditorFixture f;
    // The maximum is the last number that may be chosen, not the number of choices.
    EXPECT_EQ(insertRow(f.catalogue, InsertList::Obstacle).maximum, 31);
    EXPECT_EQ(insertRow(f.catalogue, InsertList::Decoration).maximum, 42);
    EXPECT_EQ(insertRow(f.catalogue, InsertList::Subject).maximum, 3);
    EXPECT_EQ(insertRow(f.catalogue, InsertList::Obstacle).typeWord, "препятствие");
    EXPECT_EQ(insertRow(f.catalogue, InsertList::Decoration).typeWord, "декорация");
    EXPECT_EQ(insertRow(f.catalogue, InsertList::Subject).typeWord, "субъект");
    // 42 left over from the decorations becomes the last obstacle kind.
    f.ui.insertAnswers = {42, -5, 1000};
    // The answers are taken in order: 42 becomes 31 and -5 becomes 0 for the obstacles, then 1000
    // becomes 3 for the subject.
    chooseAt(f, 10, 10, EditorCommand::InsertObstacle);
    chooseAt(f, 10, 10, EditorCommand::InsertObstacle);
    chooseAt(f, 10, 10, EditorCommand::InsertSubject);
    EXPECT_EQ(f.state.level.obstacleStorage[1].sprite, f.catalogue.obstacleSprite(31));
    EXPECT_EQ(f.state.level.obstacleStorage[2].sprite, f.catalogue.obstacleSprite(0));
    EXPECT_EQ(f.state.level.subjectStorage[1].kind, SubjectKind::GreenSquare);
}

TEST(InsertTest, TheTwentySixthSubjectIsRefused)
{
    EditorFixture f;
    // Starts at 1 because the player already takes one place, so 24 insertions fill the level to
    // 25.
    for (int i = 1; i < kSubjectLimit; ++i) {
        f.ui.insertAnswers.push_back(1);
        chooseAt(f, 40 * i, 200, EditorCommand::InsertSubject);
    }
    ASSERT_EQ(f.state.level.subjectCount, 25) << "the 25th subject can be inserted";
    EXPECT_TRUE(f.toolkit.boxes.empty());

    f.ui.insertAnswers.push_back(2);
    chooseAt(f, 10, 10, EditorCommand::InsertSubject);
    // The 24 accepted insertions and the refused one each showed the dialog; the limit is checked
    // after the answer.
    EXPECT_EQ(f.ui.insertKinds.size(), 25u) << "the kind is asked first";
    EXPECT_EQ(f.state.level.subjectCount, 25);
    ASSERT_EQ(f.toolkit.boxes.size(), 1u);
    const MessageBoxRequest &box = f.toolkit.boxes[0];
    EXPECT_EQ(box.caption, "Не могу добавить субъекта");
    EXPECT_EQ(box.text, "Извини, число субъектов\nпрограммно ограничено до 25.\n"
                        "Больше добавить никого нельзя :-(\nЕсли тебя это утешит, то можешь\n"
                        "вместо этого добавить зданий\nили декораций.");
    EXPECT_EQ(box.icon, BoxIcon::Warning);
}

TEST(CancelTest, CancelledDialogsChangeNothing)
{
    EditorFixture f;
    f.editor.pointerUp(EditorButton::Left, 0, 0); // a first redraw
    // A copy of the painted window, compared at the end to show that cancelling leaves no trace on
    // the screen.
    const Surface shown = f.window;
    const std::int32_t areaRight = f.state.level.areaRight;
    f.ui.watched = &f.modal;
    bool flagUnderSaveDialog = false;
    // The save dialog belongs to the toolkit, not to the editor's scripted dialogs, so the flag is
    // caught by a hook of its own.
    f.toolkit.onFileDialog = [&](const FileDialogRequest &) {
        flagUnderSaveDialog = f.modal.dialogOpen;
    };

    for (const EditorCommand c :
         {EditorCommand::InsertDecoration, EditorCommand::InsertObstacle, EditorCommand::InsertSubject,
          EditorCommand::LevelProperties, EditorCommand::SaveAs}) {
        f.editor.runCommand(c); // every scripted dialog answers "cancel"
    }
    // One dialog for each insert command, in the order the commands were run.
    EXPECT_EQ(f.ui.insertKinds, (std::vector<InsertList>{InsertList::Decoration, InsertList::Obstacle,
                                                         InsertList::Subject}));
    EXPECT_EQ(f.ui.shownProperties.size(), 1u);
    EXPECT_EQ(f.toolkit.fileDialogs.size(), 1u);
    // The window paints nothing under any of them.
    EXPECT_EQ(f.ui.dialogFlagWhileShown, std::vector<bool>(4, true));
    EXPECT_TRUE(flagUnderSaveDialog);
    EXPECT_EQ(f.state.level.decorationCount, 1);
    EXPECT_EQ(f.state.level.obstacleCount, 1);
    EXPECT_EQ(f.state.level.subjectCount, 1);
    EXPECT_EQ(f.state.level.areaRight, areaRight);
    EXPECT_EQ(f.state.level.grenadeSlotStorage[0].stock, 4);
    EXPECT_FALSE(f.modal.dialogOpen);
    // Compares the whole picture, so anything left behind by a dialog would show.
    EXPECT_EQ(f.window, shown);

    // "Выйти" answered No keeps the editor open.
    f.toolkit.boxAnswers.push_back(BoxAnswer::No);
    // Nothing was changed, so the plain yes or no question appears instead of the one about
    // saving.
    f.editor.runCommand(EditorCommand::Exit);
    EXPECT_EQ(f.closes, 0);
    ASSERT_EQ(f.toolkit.boxes.size(), 1u);
    EXPECT_EQ(f.toolkit.boxes[0].text, "Вы и правда хотите\nзавершить редактирование?");
    EXPECT_EQ(f.toolkit.boxes[0].caption, "Сохранили ли Вы уровень перед выходом?");
    EXPECT_EQ(f.toolkit.boxes[0].icon, BoxIcon::Question);
    EXPECT_EQ(f.toolkit.boxes[0].buttons, BoxButtons::YesNo);

    f.toolkit.boxAnswers.push_back(BoxAnswer::Yes);
    f.editor.runCommand(EditorCommand::Exit);
    EXPECT_EQ(f.closes, 1);
}

TEST(PropertiesTest, DialogShowsTheLevelAndStoresWhatWasAccepted)
{
    EditorFixture f;
    // Moved off the origin so that the dialog has to show the current page and not a default of
    // zero.
    f.state.view.pageX = 400;
    f.state.view.pageY = -200;
    LevelPropertyValues accepted = {-100, -100, 1000, 800, 800, 200, 20};
    f.ui.propertyAnswers.push_back(accepted);
    chooseAt(f, 0, 0, EditorCommand::LevelProperties);
    ASSERT_EQ(f.ui.shownProperties.size(), 1u);
    // The order is left, top, width, height, page x, page y and grenades; the last value is the
    // stock of the first slot.
    EXPECT_EQ(f.ui.shownProperties[0], (LevelPropertyValues{0, 0, 622, 273, 400, -200, 4}));
    // A screen is what the editor's view shows at one to one.
    ASSERT_EQ(f.ui.shownScreens.size(), 1u);
    EXPECT_EQ(f.ui.shownScreens[0].width, 622);
    EXPECT_EQ(f.ui.shownScreens[0].height, 273);
    EXPECT_EQ(f.state.level.areaLeft, -100);
    EXPECT_EQ(f.state.level.areaTop, -100);
    // The dialog gives a size and the level stores edges: -100 + 1000 = 900 across and -100 + 800
    // = 700 down.
    EXPECT_EQ(f.state.level.areaRight, 900);
    EXPECT_EQ(f.state.level.areaBottom, 700);
    // The page is stored as typed; the new left and top of the area are not added to it.
    EXPECT_EQ(f.state.view.pageX, 800);
    EXPECT_EQ(f.state.view.pageY, 200);
    EXPECT_EQ(f.state.level.grenadeSlotStorage[0].stock, 20);
    EXPECT_EQ(f.state.level.grenadeSlotStorage[1].stock, 0) << "only the first slot";
}

class SaveTest : public ::testing::Test, public EditorFixture {
protected:
    static std::string slurp(const std::filesystem::path &p)
    {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    const testing::TempFolder temp{"equilo-editor-save"};
    // Refers into temp, so it has to stay declared after it.
    const std::filesystem::path &folder = temp.path();
};

TEST_F(SaveTest, SavesWithTheDialogAndRemembersTheName)
{
    // Has no extension, so the save must add the default one.
    const std::string typed = (folder / "town").string();
    toolkit.fileAnswers.push_back(typed);
    editor.runCommand(EditorCommand::SaveAs);
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    const FileDialogRequest &request = toolkit.fileDialogs[0];
    EXPECT_EQ(request.title, "Запись уровня");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "Уровень Эквило");
    EXPECT_EQ(request.filters[0].pattern, "*.eqv");
    EXPECT_EQ(request.filters[1].description, "Текстовый файл");
    EXPECT_EQ(request.filters[1].pattern, "*.txt");
    EXPECT_EQ(request.defaultExtension, "eqv");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.initialName, "");

    // Compares the complete text, so a change in the order, the spacing or the line ends of the
    // saved level fails here.
    EXPECT_EQ(slurp(folder / "town.eqv"),
              "0 0 2\n0 0 622 273\n0 0\n1 1 1 2\n0 50 30\n0 0 0\n0 15 20\n0 4\n1 0\n");
    // No error; only the warning that the player alone has nothing to catch.
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].icon, BoxIcon::Warning);

    // The next save offers the name chosen last.
    editor.runCommand(EditorCommand::SaveAs);
    // The offered name is the one really written, extension included, and not the text as typed.
    EXPECT_EQ(toolkit.fileDialogs[1].initialName, (folder / "town.eqv").string());

    // A later editing run of another level file offers that file, not the
    // town saved before: Enter there would write this level over it.
    state.run.loadFromFile = true;
    state.run.levelPath = (folder / "other.eqv").string();
    // Takes the name to offer from the run's fields, which is why they are set first.
    editor.levelOpened();
    toolkit.fileAnswers.push_back(std::nullopt);
    editor.runCommand(EditorCommand::SaveAs);
    ASSERT_EQ(toolkit.fileDialogs.size(), 3u);
    EXPECT_EQ(toolkit.fileDialogs[2].initialName, (folder / "other.eqv").string());
    EXPECT_EQ(editor.offeredSaveName(), (folder / "other.eqv").string());
}

TEST_F(SaveTest, AFailedSaveIsReportedAndKeepsTheOldFileAndTheLevel)
{
    const auto target = folder / "kept.eqv";
    {
        std::ofstream(target) << "old contents\n";
    }
    // Without write permission on the folder no file can be created in it, while the old one can
    // still be read.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    // Finds out by trying whether the permissions hold for the current user; the number of
    // failures expected below depends on it.
    const bool canStillWrite = std::ofstream(folder / "probe").good(); // root ignores permissions

    // This path fails for root too, because its folder does not exist, so at least one failure is
    // tested wherever the test runs.
    toolkit.fileAnswers.push_back((folder / "missing" / "town.eqv").string());
    if (!canStillWrite)
        toolkit.fileAnswers.push_back(target.string());
    editor.runCommand(EditorCommand::SaveAs);
    // The second save aims at the existing file and is tried only if the folder really refuses
    // writing; otherwise it would succeed and replace the file.
    if (!canStillWrite)
        editor.runCommand(EditorCommand::SaveAs);
    // Restored before the first assertion, which could leave the test early with a folder whose
    // contents cannot be deleted.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);

    const std::size_t failures = canStillWrite ? 1 : 2;
    // One box for each failed save. The level holds the player alone, yet the warning about that
    // must not appear when nothing was saved.
    ASSERT_EQ(toolkit.boxes.size(), failures);
    for (const MessageBoxRequest &box : toolkit.boxes) {
        EXPECT_EQ(box.caption, "ОШИБКА записи");
        EXPECT_EQ(box.icon, BoxIcon::Error);
    }
    EXPECT_NE(toolkit.boxes[0].text.find("missing/town.eqv"), std::string::npos);
    // The old contents must survive whole: a failed save may not empty or cut short the file it
    // was meant to replace.
    EXPECT_EQ(slurp(target), "old contents\n");
    EXPECT_EQ(state.level.obstacleCount, 1);
    EXPECT_EQ(closes, 0) << "the editor stays open";
    EXPECT_FALSE(modal.dialogOpen);
}

} // namespace
} // namespace equilo::test
