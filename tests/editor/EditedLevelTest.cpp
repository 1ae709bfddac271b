// SPDX-License-Identifier: GPL-3.0-or-later
// A level built in the editor through the game window, saved, read back for a
// match and played to victory, then opened for editing again.

#include "EditorFixture.h"
#include "tests/support/TempFolder.h"

#include "editor/GameWindowEditor.h"
#include "gamewindow/MatchSession.h"
#include "render/WindowPictures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace equilo::test {
namespace {

// Plays one level through its whole life in a single window: built by mouse and menu, saved, read
// back, won, and opened for editing again. The host merely notes that closing was requested.
// EditingWindow joins a MatchSession to a GameWindowEditor over scripted dialogs, so answers must
// be queued before the click that asks for them. Each run goes through start(), then its input,
// then close(), which expects the close request to have come and finishes the run so that the next
// one can start.
class RecordingHost : public GameWindowHost {
public:
    void setTimerEnabled(bool) override {}
    void requestClose() override { closeRequested = true; }
    bool closeRequested = false;
};

struct EditingWindow {
    EditingWindow()
    {
        catalogue.fill();
        pictures.load();
        toolkit.calendar = 1234;
        // The editor is built from the session, so the session can learn of it only here, once
        // both exist.
        core.editor = &editor;
    }

    // Show and first paint for a run.
    void start(bool editorMode, bool fromFile, const std::string &path)
    {
        core.state.run.editorMode = editorMode;
        core.state.run.loadFromFile = fromFile;
        core.state.run.levelPath = path;
        core.startRun();
        core.beginRun();
        // A fatal assertion in a helper returns from the helper alone; the test itself runs on
        // after it.
        ASSERT_TRUE(core.levelReady());
    }
    void close()
    {
        ASSERT_TRUE(host.closeRequested);
        host.closeRequested = false;
        core.finishRun();
    }
    void rightClickAt(int wx, int wy, EditorCommand command)
    {
        // The menu choice has to be waiting before the release, because the release opens the
        // popup that takes it.
        ui.commands.push_back(command);
        core.pointerUp(MouseButton::Right, {}, EditorFixture::windowX(wx), EditorFixture::windowY(wy));
    }

    ObjectCatalogue catalogue;
    WindowPictures pictures;
    ScriptedToolkit toolkit;
    RecordingHost host;
    // Built from the four members above and used by the editor below, so the order of declaration
    // matters.
    MatchSession core{catalogue, pictures, toolkit, host};
    ScriptedEditorUi ui;
    GameWindowEditor editor{core, ui};
};

TEST(EditedLevelTest, EditSaveReadBackPlayAndEditAgain)
{
    const testing::TempFolder temp{"equilo-edited"};
    const auto path = (temp / "equilo-edited.eqv").string();
    EditingWindow w;

    // "Редактор": the blank level. Drag the police station by (200, 100).
    w.start(true, false, "");
    // A reference into the session, so the same name shows the level of all three runs.
    const MatchState &s = w.core.state;
    ASSERT_EQ(s.level.obstacleCount, 1);
    // The obstacle starts at (50, 30) and is gripped 10 units inside that corner. Letting go at
    // (260, 140) puts the corner at (250, 130).
    w.core.pointerDown(MouseButton::Left, {}, EditorFixture::windowX(60), EditorFixture::windowY(40));
    w.core.pointerMove({}, EditorFixture::windowX(160), EditorFixture::windowY(90));
    w.core.pointerMove({}, EditorFixture::windowX(260), EditorFixture::windowY(140));
    w.core.pointerUp(MouseButton::Left, {}, EditorFixture::windowX(260), EditorFixture::windowY(140));
    EXPECT_EQ(s.level.obstacleStorage[0].left, 250);
    EXPECT_EQ(s.level.obstacleStorage[0].top, 130);

    // A red circle touching the player, a yellow ellipse, a tree, a hut.
    w.ui.insertAnswers = {1, 2, 3, 4};
    // The answers are used up in order: subjects of kind 1 and 2, then decoration 3, then obstacle
    // 4.
    w.rightClickAt(30, 35, EditorCommand::InsertSubject);
    w.rightClickAt(500, 200, EditorCommand::InsertSubject);
    w.rightClickAt(400, 150, EditorCommand::InsertDecoration);
    w.rightClickAt(100, 180, EditorCommand::InsertObstacle);
    // A playing area of 800 x 400 and two grenades.
    w.ui.propertyAnswers.push_back(LevelPropertyValues{0, 0, 800, 400, 0, 0, 2});
    w.rightClickAt(10, 10, EditorCommand::LevelProperties);
    // "Записать...", then "Выйти" answered Yes.
    w.toolkit.fileAnswers.push_back(path);
    w.rightClickAt(10, 10, EditorCommand::SaveAs);
    w.toolkit.boxAnswers.push_back(BoxAnswer::Yes);
    w.rightClickAt(10, 10, EditorCommand::Exit);
    // The save left nothing unsaved, so leaving asks the plain yes or no question instead of
    // offering to save.
    EXPECT_TRUE(w.toolkit.boxes.size() == 1 && w.toolkit.boxes[0].buttons == BoxButtons::YesNo);
    w.close();

    // "Загрузить уровень...": the saved town, played.
    w.start(false, true, path);
    // The player and the two inserted subjects.
    ASSERT_EQ(s.level.subjectCount, 3);
    EXPECT_EQ(s.level.obstacleCount, 2);
    EXPECT_EQ(s.level.decorationCount, 2);
    EXPECT_EQ(s.level.obstacleStorage[0].left, 250);
    // Inserted objects went to the end of their lists, so index 0 is still the object of the blank
    // level.
    EXPECT_EQ(s.level.obstacleStorage[1].sprite, w.catalogue.obstacleSprite(4));
    EXPECT_EQ(s.level.decorationStorage[1].sprite, w.catalogue.decorSprite(3));
    EXPECT_EQ(s.level.subjectStorage[1].kind, SubjectKind::RedCircle);
    EXPECT_EQ(s.level.subjectStorage[1].currentLeft(), 30);
    EXPECT_EQ(s.level.subjectStorage[2].kind, SubjectKind::YellowEllipse);
    EXPECT_EQ(s.level.areaRight, 800);
    EXPECT_EQ(s.level.areaBottom, 400);
    EXPECT_EQ(s.level.grenadeSlotStorage[0].stock, 2);
    EXPECT_EQ(s.tally.redCircleTotal, 1);
    // The clock is scripted and stands still unless moved by hand. Ten ticks of 100 ms give the
    // match one second at most to notice the catch.
    for (int tick = 0; tick < 10 && !s.tally.matchOver; ++tick) {
        w.toolkit.clockMs += 100;
        w.core.tick();
    }
    EXPECT_TRUE(s.tally.matchOver);
    EXPECT_EQ(s.tally.result, MatchResult::Victory);
    EXPECT_EQ(s.tally.caughtCount, 1);
    w.core.command(MatchCommand::CloseEndScreen);
    w.close();

    // "Изменить...": the same town in the editor, with room for 25 subjects.
    w.start(true, true, path);
    EXPECT_EQ(s.level.subjectCount, 3);
    EXPECT_EQ(s.level.subjectStorage.size(), std::size_t(kEditorSubjectCapacity));
    EXPECT_EQ(s.level.obstacleStorage[0].left, 250);
    // Nothing was changed in this run, so one Yes is enough to leave.
    w.toolkit.boxAnswers.push_back(BoxAnswer::Yes);
    w.rightClickAt(10, 10, EditorCommand::Exit);
    w.close();
}

} // namespace
} // namespace equilo::test
