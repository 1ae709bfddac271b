// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting objects, undo and redo of every kind of change, the unsaved mark
// in the title, and each answer of the question asked when leaving with
// unsaved changes.

#include "EditorFixture.h"
#include "tests/support/TempFolder.h"

#include "editor/EditHistory.h"
#include "editor/ObjectPicking.h"
#include "gamewindow/EditingCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace equilo::test {
namespace {

// Everything of the level that the editor changes, comparable.
struct LevelSnapshot {
    // Obstacles first, then decorations, then subjects, each in list order, so a changed order
    // counts as a difference too.
    std::vector<ObjectValue> objects;
    LevelFrame frame;

    bool operator==(const LevelSnapshot &other) const
    {
        // The sizes must agree before the loop, which uses one index for both vectors.
        if (!(frame == other.frame) || objects.size() != other.objects.size())
            return false;
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (!sameObject(objects[i], other.objects[i]))
                return false;
        return true;
    }
};

// Reads just the objects within the counts. Whatever is left in the spare subject slots after an
// undo does not make two snapshots differ.
LevelSnapshot snapshot(const MatchState &state)
{
    LevelSnapshot s;
    for (InsertList list : {InsertList::Obstacle, InsertList::Decoration, InsertList::Subject}) {
        const std::int32_t count = list == InsertList::Obstacle     ? state.level.obstacleCount
                                   : list == InsertList::Decoration ? state.level.decorationCount
                                                                    : state.level.subjectCount;
        for (std::int32_t i = 0; i < count; ++i)
            s.objects.push_back(readObject(state, list, i));
    }
    s.frame = readLevelFrame(state);
    return s;
}

// The editor on the blank level with a red circle standing on the obstacle,
// a second obstacle and a second decoration, as a freshly opened level.
struct ChangesFixture : EditorFixture {
    ChangesFixture()
    {
        placePerson(1, 60, 40, SubjectKind::RedCircle);
        state.level.subjectCount = 2;
        // Obstacles and decorations have no spare slots, so the array and its count have to grow
        // together. Subjects do have spare slots, which is why the red circle above needed a new
        // count but no push_back.
        state.level.obstacleStorage.push_back(Obstacle{400, 200, 490, 248, catalogue.obstacleSprite(8)});
        state.level.obstacleCount = 2;
        state.level.decorationStorage.push_back(Decoration{500, 10, catalogue.decorSprite(1)});
        state.level.decorationCount = 2;
        // Called after the objects are in place, so that they belong to the level as opened: the
        // history starts empty and the level counts as unmodified.
        editor.levelOpened();
    }

    // Queues the menu choice first, because the release opens the popup that takes it.
    void rightClickAt(int wx, int wy, EditorCommand command)
    {
        ui.commands.push_back(command);
        editor.pointerUp(EditorButton::Right, windowX(wx), windowY(wy));
    }
    void pointAt(int wx, int wy) { editor.pointerMove(windowX(wx), windowY(wy)); }
    // The result tells whether the editor took the command; false leaves it to the game window.
    bool key(EditingCommand command) { return editor.command(command); }
    // Deletes the obstacle: one change.
    void change()
    {
        // Delete acts on what lies under the last known pointer position, so the pointer moves
        // first. This point is on the first obstacle but to the right of the red circle, which
        // covers x from 60 to 92.
        pointAt(150, 50);
        key(EditingCommand::Delete);
    }
};

// The fixture is kept apart from the gtest class so that table tests can build a fresh
// ChangesFixture for each case.
class ChangesTest : public ::testing::Test, public ChangesFixture {};

TEST_F(ChangesTest, PopupDeleteIsOfferedOnlyOnAnObjectAndRemovesIt)
{
    // This is the exact top left corner of the second obstacle, and the popup must treat it as
    // empty ground.
    rightClickAt(400, 200, EditorCommand::None);
    rightClickAt(100, 50, EditorCommand::Delete);
    EXPECT_EQ(ui.popupOnObject, (std::vector<bool>{false, true}));
    EXPECT_EQ(state.level.obstacleCount, 1);
    EXPECT_EQ(state.level.obstacleStorage.size(), 1u);
    // The second obstacle has moved down to index 0.
    EXPECT_EQ(state.level.obstacleStorage[0].left, 400);
    EXPECT_TRUE(editor.modified());
    // Deleting asks no question, since undo can bring the object back.
    EXPECT_TRUE(toolkit.boxes.empty());
}

TEST_F(ChangesTest, DelKeyRemovesWhatPickingWouldPick)
{
    pointAt(70, 50); // the subject wins over the obstacle under it
    EXPECT_TRUE(key(EditingCommand::Delete));
    EXPECT_EQ(state.level.subjectCount, 1);
    EXPECT_EQ(state.level.obstacleCount, 2);
    // With the subject gone, the same point now finds the obstacle that was under it.
    EXPECT_TRUE(key(EditingCommand::Delete));
    EXPECT_EQ(state.level.obstacleCount, 1);
    EXPECT_TRUE(key(EditingCommand::Delete)) << "nothing left there: the key does nothing";
    // A key press that deletes nothing must not add an empty step to the history.
    EXPECT_EQ(editor.history().undoCount(), 2u);

    // The frame below the view hides the world: the lower half of the
    // obstacle left is under it.
    state.level.obstacleStorage[0].top = 250;
    state.level.obstacleStorage[0].bottom = 298;
    // At page 0 and one to one, window y is world y plus 100. The view shows 273 units of height,
    // so world y 280 falls on the frame while 260 is still visible, though the obstacle covers
    // both.
    ASSERT_EQ(windowY(280), 380);
    editor.pointerMove(windowX(420), windowY(280));
    key(EditingCommand::Delete);
    EXPECT_TRUE(toolkit.boxes.empty()) << "nothing is under a pointer on the frame";
    editor.pointerMove(windowX(420), windowY(260));
    key(EditingCommand::Delete);
    // Here the warning serves as proof that picking found the obstacle: being the last one it is
    // refused, whereas the pointer on the frame gave no box.
    EXPECT_EQ(toolkit.boxes.size(), 1u) << "the last obstacle is found, and kept";
}

TEST_F(ChangesTest, ThePlayerCannotBeDeleted)
{
    // Inside the player, whose corner is at (15, 20). The key and the popup are both tried, and
    // each has to give its own warning.
    pointAt(20, 25);
    key(EditingCommand::Delete);
    rightClickAt(20, 25, EditorCommand::Delete);
    EXPECT_EQ(state.level.subjectCount, 2);
    EXPECT_EQ(state.level.subjectStorage[0].kind, SubjectKind::Policeman);
    ASSERT_EQ(toolkit.boxes.size(), 2u);
    EXPECT_EQ(toolkit.boxes[0].icon, BoxIcon::Warning);
    EXPECT_EQ(toolkit.boxes[0].buttons, BoxButtons::Ok);
    EXPECT_FALSE(editor.modified());
}

// A level file needs one obstacle and one decoration at least.
TEST_F(ChangesTest, TheLastObstacleAndTheLastDecorationStay)
{
    // The first two deletions bring each list down to one object and must pass without a warning;
    // the next two must be refused.
    pointAt(150, 50);
    key(EditingCommand::Delete);
    pointAt(3, 3);
    key(EditingCommand::Delete);
    ASSERT_EQ(state.level.obstacleCount, 1);
    ASSERT_EQ(state.level.decorationCount, 1);
    EXPECT_TRUE(toolkit.boxes.empty());
    // Inside the remaining obstacle, which covers (400, 200) to (490, 248). The decoration tried
    // next has its corner at (500, 10).
    pointAt(420, 220);
    key(EditingCommand::Delete);
    rightClickAt(505, 15, EditorCommand::Delete);
    EXPECT_EQ(state.level.obstacleCount, 1);
    EXPECT_EQ(state.level.decorationCount, 1);
    ASSERT_EQ(toolkit.boxes.size(), 2u);
    EXPECT_EQ(toolkit.boxes[0].icon, BoxIcon::Warning);
    EXPECT_NE(toolkit.boxes[0].text.find("последнее препятствие"), std::string::npos);
    EXPECT_NE(toolkit.boxes[1].text.find("последняя декорация"), std::string::npos);
    // Two deletions went through and two were refused; a refusal leaves no step behind.
    EXPECT_EQ(editor.history().undoCount(), 2u);
}

// One change of each kind: undo gives the level before it, redo the level
// after it, and the view is redrawn each time.
TEST_F(ChangesTest, EveryKindOfChangeIsUndoneAndRedone)
{
    struct Case {
        const char *what;
        // Takes the fixture as an argument because each case runs on a new one, made in the loop
        // below.
        std::function<void(ChangesFixture &)> change;
    };
    const Case cases[] = {
        {"insert an obstacle",
         [](ChangesFixture &t) {
             t.ui.insertAnswers.push_back(8);
             t.rightClickAt(300, 150, EditorCommand::InsertObstacle);
         }},
        {"insert a decoration",
         [](ChangesFixture &t) {
             t.ui.insertAnswers.push_back(3);
             t.rightClickAt(300, 150, EditorCommand::InsertDecoration);
         }},
        {"insert a subject",
         [](ChangesFixture &t) {
             // For subjects the number answered in the dialog is the value of the kind itself.
             t.ui.insertAnswers.push_back(int(SubjectKind::GreenSquare));
             t.rightClickAt(300, 150, EditorCommand::InsertSubject);
         }},
        {"delete the subject on the obstacle",
         [](ChangesFixture &t) { t.rightClickAt(70, 50, EditorCommand::Delete); }},
        {"delete the obstacle",
         [](ChangesFixture &t) { t.rightClickAt(150, 50, EditorCommand::Delete); }},
        {"drag the obstacle",
         [](ChangesFixture &t) {
             // Press, move and release together must make one step, moving the obstacle by (100,
             // 100).
             t.editor.pointerDown(EditorButton::Left, t.windowX(150), t.windowY(50));
             t.editor.pointerMove(t.windowX(250), t.windowY(150));
             t.editor.pointerUp(EditorButton::Left, t.windowX(250), t.windowY(150));
         }},
        {"new properties",
         [](ChangesFixture &t) {
             // The area, the page and the grenades all change at once and have to come back with a
             // single undo.
             t.ui.propertyAnswers.push_back(LevelPropertyValues{-100, -100, 1000, 800, 400, 200, 9});
             t.rightClickAt(300, 150, EditorCommand::LevelProperties);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChangesFixture t;
        const LevelSnapshot before = snapshot(t.state);
        c.change(t);
        const LevelSnapshot after = snapshot(t.state);
        // Without this check a case that changed nothing would pass the undo and redo comparisons
        // below without testing them.
        ASSERT_FALSE(after == before);
        ASSERT_TRUE(t.editor.modified());
        // A copy, because the window is painted over by the undo that follows.
        const std::vector<Colour> changedWindow = t.window.pixels();

        EXPECT_TRUE(t.key(EditingCommand::Undo));
        EXPECT_TRUE(snapshot(t.state) == before);
        EXPECT_FALSE(t.editor.modified()) << "back at the level as opened";
        EXPECT_NE(t.window.pixels(), changedWindow) << "the view is redrawn";

        EXPECT_TRUE(t.key(EditingCommand::Redo)); // Ctrl+Shift+Z
        EXPECT_TRUE(snapshot(t.state) == after);
        // Redo has to repaint exactly the picture seen after the change, not just restore the
        // data.
        EXPECT_EQ(t.window.pixels(), changedWindow);
        // Redo used up its step, so another undo is needed before it can be tried again.
        t.key(EditingCommand::Undo);
        EXPECT_TRUE(t.key(EditingCommand::Redo)); // Ctrl+Y
        EXPECT_TRUE(snapshot(t.state) == after);
        EXPECT_TRUE(t.editor.modified());
    }
}

TEST_F(ChangesTest, ManyStepsUndoInOrderAndANewChangeDropsTheRedoSteps)
{
    // Entry i is the level after i drags, and entry 0 is the level as opened.
    std::vector<LevelSnapshot> levels{snapshot(state)};
    for (int i = 0; i < 120; ++i) {
        // The obstacle moves right by one unit in each round and the press follows it, so it is
        // gripped at the same spot each time. The 120 steps stay well within the history's limit
        // of 1000.
        editor.pointerDown(EditorButton::Left, windowX(150 + i), windowY(50));
        editor.pointerMove(windowX(151 + i), windowY(50));
        editor.pointerUp(EditorButton::Left, windowX(151 + i), windowY(50));
        levels.push_back(snapshot(state));
    }
    // The first undo takes back drag 120 and must give entry 119; the last one must give entry 0.
    for (int i = 119; i >= 0; --i) {
        editor.undo();
        ASSERT_TRUE(snapshot(state) == levels[std::size_t(i)]) << i;
    }
    // Brings back the first drag only, leaving 119 steps to redo. The obstacle is then one unit to
    // the right and still under (150, 50).
    editor.redo();
    pointAt(150, 50);
    key(EditingCommand::Delete);
    EXPECT_FALSE(editor.history().canRedo());
    // With the redo steps gone this must do nothing: the deleted obstacle stays deleted and the
    // other one stays where it is.
    editor.redo();
    EXPECT_EQ(state.level.obstacleCount, 1);
}

TEST_F(ChangesTest, ClickWithoutMovingOrOkWithoutChangesIsNoChange)
{
    editor.pointerDown(EditorButton::Left, windowX(150), windowY(50));
    editor.pointerUp(EditorButton::Left, windowX(150), windowY(50));
    // Answers OK with exactly the values the level already has, which must not be recorded.
    ui.propertyAnswers.push_back(readLevelProperties(state));
    rightClickAt(300, 150, EditorCommand::LevelProperties);
    // An empty answer stands for a cancelled dialog.
    ui.insertAnswers.push_back(std::nullopt);
    rightClickAt(300, 150, EditorCommand::InsertObstacle);
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.history().canUndo());
}

TEST_F(ChangesTest, UndoDuringADragFinishesTheDragAndTakesItBack)
{
    editor.pointerDown(EditorButton::Left, windowX(150), windowY(50));
    editor.pointerMove(windowX(160), windowY(60));
    // The unfinished drag has already moved the obstacle to 60. It has to be closed as a step of
    // its own before the undo, or there would be nothing to take back.
    key(EditingCommand::Undo);
    EXPECT_FALSE(editor.selection().dragging);
    EXPECT_EQ(state.level.obstacleStorage[0].left, 50);
    // The button was never released, so a drag that was still alive would move the obstacle again
    // here.
    editor.pointerMove(windowX(200), windowY(90));
    EXPECT_EQ(state.level.obstacleStorage[0].left, 50) << "the drag is over";
}

TEST_F(ChangesTest, OtherKeysAreLeftToTheGameWindow)
{
    for (const EditingCommand paging :
         {EditingCommand::PageLeft, EditingCommand::PageUp, EditingCommand::PageRight,
          EditingCommand::PageDown, EditingCommand::ZoomIn, EditingCommand::ZoomOut})
        EXPECT_FALSE(key(paging));
    // Leave depends on the state of the level: with unsaved changes the editor takes it and asks
    // about saving, without them it passes it on.
    EXPECT_FALSE(key(EditingCommand::Leave)) << "nothing changed: the game's own exit question";
    // Outside editor mode even undo is left alone, so a match cannot be changed through the
    // editor's keys.
    state.run.editorMode = false;
    EXPECT_FALSE(key(EditingCommand::Undo));
}

TEST_F(ChangesTest, TitleNamesTheLevelAndMarksUnsavedChanges)
{
    // This title was set by levelOpened() in the fixture's constructor.
    EXPECT_EQ(ui.titles.back(), "Новый уровень — Эквило");
    pointAt(150, 50);
    key(EditingCommand::Delete);
    EXPECT_EQ(ui.titles.back(), "Новый уровень* — Эквило");
    editor.undo();
    EXPECT_EQ(ui.titles.back(), "Новый уровень — Эквило");

    state.run.loadFromFile = true;
    state.run.levelPath = "/home/user/levels/town.eqv";
    // Reads the run's fields, so they have to be set before the call.
    editor.levelOpened();
    EXPECT_EQ(ui.titles.back(), "town.eqv — Эквило");
    // The deletion undone above could still have been redone, so this shows that the old history
    // is gone.
    EXPECT_FALSE(editor.history().canRedo()) << "a new run starts a new history";
    editor.runEnded();
    EXPECT_EQ(ui.titles.back(), "") << "the window's own name again";
}

TEST_F(ChangesTest, ADragDoesNotOutliveItsRun)
{
    editor.pointerDown(EditorButton::Left, windowX(150), windowY(50));
    ASSERT_TRUE(editor.selection().dragging);
    // The run ends with the button still down; no release will come to finish the drag.
    editor.runEnded();
    EXPECT_FALSE(editor.selection().dragging);
    editor.levelOpened();
    // With a drag carried over, this move would shift the obstacle of the newly opened level.
    editor.pointerMove(windowX(200), windowY(90));
    EXPECT_EQ(state.level.obstacleStorage[0].left, 50) << "the next run moves nothing";
}

class LeaveTest : public ChangesTest {
protected:
    equilo::testing::TempFolder temp;
    // Refers into temp, which must therefore be declared before it.
    const std::filesystem::path &folder = temp.path();
};

TEST_F(LeaveTest, UnchangedLevelKeepsTheYesNoQuestion)
{
    // The answers are used in order: No keeps the editor open, Yes closes it, so two questions
    // make one close.
    toolkit.boxAnswers = {BoxAnswer::No, BoxAnswer::Yes};
    editor.confirmLeave();
    editor.confirmLeave();
    ASSERT_EQ(toolkit.boxes.size(), 2u);
    EXPECT_EQ(toolkit.boxes[0].text, "Вы и правда хотите\nзавершить редактирование?");
    EXPECT_EQ(toolkit.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(closes, 1);

    // Changed and undone again is unchanged.
    change();
    // Back at the clean mark, so the question is again the one without an offer to save.
    editor.undo();
    toolkit.boxAnswers = {BoxAnswer::No};
    editor.confirmLeave();
    EXPECT_EQ(toolkit.boxes.back().buttons, BoxButtons::YesNo);
}

TEST_F(LeaveTest, EachAnswerOfTheSaveQuestion)
{
    // Typed without an extension; the save adds it, and the check below looks for town.eqv.
    const auto good = (folder / "town").string();
    // The folder "missing" does not exist, so the file cannot be created there.
    const auto unwritable = (folder / "missing" / "town.eqv").string();
    struct Case {
        const char *what;
        BoxAnswer answer;
        // One entry for each file dialog the case should open; the number of dialogs shown is
        // compared with it. An empty entry cancels the dialog.
        std::vector<std::optional<std::string>> fileAnswers;
        bool viaEsc;
        int closes;
        bool saved;
    };
    const Case cases[] = {
        {"cancel stays", BoxAnswer::Cancel, {}, false, 0, false},
        {"Esc asks too; cancel stays", BoxAnswer::Cancel, {}, true, 0, false},
        {"don't save leaves", BoxAnswer::Discard, {}, true, 1, false},
        {"save writes, then leaves", BoxAnswer::Save, {good}, false, 1, true},
        {"save cancelled in its dialog stays", BoxAnswer::Save, {std::nullopt}, true, 0, false},
        {"save that fails stays", BoxAnswer::Save, {unwritable}, false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChangesFixture t;
        t.change();
        t.toolkit.boxAnswers = {c.answer};
        t.toolkit.fileAnswers.assign(c.fileAnswers.begin(), c.fileAnswers.end());
        if (c.viaEsc)
            EXPECT_TRUE(t.key(EditingCommand::Leave));
        else
            t.editor.confirmLeave();
        ASSERT_FALSE(t.toolkit.boxes.empty());
        // The first box is the question itself. A failed save adds an error box after it, so the
        // number of boxes is not checked.
        const MessageBoxRequest &question = t.toolkit.boxes[0];
        EXPECT_EQ(question.text, "Сохранить изменения в уровне?");
        EXPECT_EQ(question.buttons, BoxButtons::SaveDiscardCancel);
        EXPECT_EQ(question.icon, BoxIcon::Question);
        EXPECT_EQ(t.toolkit.fileDialogs.size(), c.fileAnswers.size());
        EXPECT_EQ(t.closes, c.closes);
        EXPECT_EQ(std::filesystem::exists(folder / "town.eqv"), c.saved);
        // Discarding leaves without marking the level clean; a successful save is what clears the
        // mark.
        EXPECT_EQ(t.editor.modified(), !c.saved);
        EXPECT_FALSE(t.modal.leaveQuestion);
        // The next case checks whether this file exists, so it must not find the one saved here.
        std::filesystem::remove(folder / "town.eqv");
    }
}

TEST_F(LeaveTest, SavingMarksTheLevelCleanAndNamesItsFile)
{
    change();
    toolkit.fileAnswers.push_back((folder / "mine.eqv").string());
    editor.saveLevelAs();
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(ui.titles.back(), "mine.eqv — Эквило");
    // The clean mark moved to the step after the change, so going back to the level as opened now
    // counts as a modification.
    editor.undo();
    EXPECT_TRUE(editor.modified()) << "the saved file still has the change";
    EXPECT_EQ(ui.titles.back(), "mine.eqv* — Эквило");
    toolkit.fileAnswers.push_back(std::nullopt);
    editor.saveLevelAs();
    EXPECT_TRUE(editor.modified()) << "a cancelled save keeps the mark";
}

TEST_F(LeaveTest, SavingALevelWithoutRedCirclesWarnsAndSavesAllTheSame)
{
    // Lists the kinds of the subjects after the player, and whether saving them should bring the
    // warning.
    struct Case {
        const char *name;
        std::vector<SubjectKind> others; // besides the player
        bool warned;
    };
    const Case cases[] = {
        {"a red circle", {SubjectKind::GreenSquare, SubjectKind::RedCircle}, false},
        {"only a green square and a yellow ellipse",
         {SubjectKind::GreenSquare, SubjectKind::YellowEllipse},
         true},
        {"the player alone", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChangesFixture t;
        // The player in slot 0 stays, so three subjects are in use when two others are listed and
        // one when there are none.
        t.state.level.subjectCount = 1 + std::int32_t(c.others.size());
        for (std::size_t i = 0; i < c.others.size(); ++i)
            t.state.level.subjectStorage[1 + i].kind = c.others[i];
        // A red circle beyond the subjects in use is not in the level.
        t.state.level.subjectStorage[t.state.level.subjectCount].kind = SubjectKind::RedCircle;
        const auto file = folder / "town.eqv";
        t.toolkit.fileAnswers.push_back(file.string());
        t.editor.saveLevelAs();
        // The warning does not stop the save: the file has to be there in all three cases.
        EXPECT_TRUE(std::filesystem::exists(file));
        ASSERT_EQ(t.toolkit.boxes.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(t.toolkit.boxes[0].text,
                      "В уровне нет ни одного смутьяна: победа будет засчитана сразу.");
            EXPECT_EQ(t.toolkit.boxes[0].icon, BoxIcon::Warning);
        }
        // Removed so that the next case cannot pass on a file left over from this one.
        std::filesystem::remove(file);
    }
}

} // namespace
} // namespace equilo::test
