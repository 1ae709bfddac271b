// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history on its own: exact reversal of list changes, the step
// limit and the clean mark.

#include "EditorFixture.h"

#include "editor/EditHistory.h"
#include "editor/ObjectPicking.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

// Checks that list edits and recorded steps can be reversed exactly. The list tests change a
// fixture level through insertObject and removeObject and compare it with copies made by
// subjects(), which reads the slots in use and leaves out the spare ones behind them. The history
// tests need no real level: pageStep() builds steps that differ in pageX alone, so the page number
// in the state tells which step undo or redo applied last.
std::vector<Subject> subjects(const MatchState &state)
{
    std::vector<Subject> all;
    for (std::int32_t i = 0; i < state.level.subjectCount; ++i)
        all.push_back(std::get<Subject>(readObject(state, InsertList::Subject, i)));
    return all;
}

TEST(LevelEditsTest, RemovingAndReinsertingASubjectKeepsTheOthersAndTheSpareSlots)
{
    EditorFixture f;
    f.placePerson(1, 100, 100, SubjectKind::RedCircle);
    f.placePerson(2, 200, 100, SubjectKind::GreenSquare);
    // Slot 0 holds the player, so the two persons placed in slots 1 and 2 make three subjects in
    // use.
    f.state.level.subjectCount = 3;
    const auto before = subjects(f.state);

    const ObjectValue middle = readObject(f.state, InsertList::Subject, 1);
    removeObject(f.state, InsertList::Subject, 1);
    ASSERT_EQ(f.state.level.subjectCount, 2);
    // The subject array keeps its full length; a removal shifts the later subjects down and lowers
    // the count.
    EXPECT_EQ(f.state.level.subjectStorage.size(), std::size_t(kEditorSubjectCapacity));
    EXPECT_EQ(f.state.level.subjectStorage[1].kind, SubjectKind::GreenSquare);
    // The freed slot is as good as new for the next insert.
    MatchState fresh;
    fresh.level.subjectStorage.resize(1);
    fresh.level.subjectCount = 1;
    EXPECT_EQ(std::get<Subject>(readObject(f.state, InsertList::Subject, 2)),
              std::get<Subject>(readObject(fresh, InsertList::Subject, 0)));

    // The value's own type picks the list, so the index is enough to put it back in its old place.
    insertObject(f.state, 1, middle);
    EXPECT_EQ(subjects(f.state), before);
    EXPECT_EQ(f.state.level.subjectStorage.size(), std::size_t(kEditorSubjectCapacity));
}

TEST(LevelEditsTest, ObstaclesAndDecorationsKeepTheirArraysExactlyAsLongAsTheCount)
{
    EditorFixture f;
    const Obstacle second{300, 0, 390, 48, f.catalogue.obstacleSprite(8)};
    insertObject(f.state, 0, second);
    ASSERT_EQ(f.state.level.obstacleCount, 2);
    EXPECT_EQ(f.state.level.obstacleStorage.size(), 2u);
    EXPECT_TRUE(sameObject(readObject(f.state, InsertList::Obstacle, 0), second));
    // Inserting at index 0 pushes the blank level's own obstacle, whose left edge is 50, to index
    // 1.
    EXPECT_EQ(f.state.level.obstacleStorage[1].left, 50);
    removeObject(f.state, InsertList::Decoration, 0);
    EXPECT_EQ(f.state.level.decorationCount, 0);
    EXPECT_TRUE(f.state.level.decorationStorage.empty());
}

FrameChanged pageStep(std::int32_t from, std::int32_t to)
{
    FrameChanged step;
    step.before.pageX = from;
    step.after.pageX = to;
    return step;
}

TEST(EditHistoryTest, KeepsTheLastThousandStepsAndForgetsOlderOnes)
{
    MatchState state;
    EditHistory history;
    for (std::int32_t i = 0; i < 1200; ++i) {
        // Recording takes the step alone and cannot touch the state, so the test moves the page
        // itself.
        state.view.pageX = i + 1;
        history.record(pageStep(i, i + 1));
    }
    EXPECT_EQ(history.undoCount(), EditHistory::kDefaultLimit);
    std::size_t undone = 0;
    while (history.undo(state))
        ++undone;
    EXPECT_EQ(undone, 1000u);
    // Of 1200 steps the first 200 are dropped. The oldest one kept goes from page 200 to 201, so
    // undoing it stops at 200, not at 0.
    EXPECT_EQ(state.view.pageX, 200);
    EXPECT_TRUE(history.modified()) << "the opened level is out of reach";
    EXPECT_TRUE(history.redo(state));
    EXPECT_EQ(state.view.pageX, 201);
}

TEST(EditHistoryTest, CleanMarkFollowsUndoRedoAndIsLostWithTheRedoTail)
{
    MatchState state;
    EditHistory history;
    EXPECT_FALSE(history.modified());
    EXPECT_FALSE(history.undo(state));
    EXPECT_FALSE(history.redo(state));

    history.record(pageStep(0, 1));
    history.record(pageStep(1, 2));
    EXPECT_TRUE(history.modified());
    history.markClean();
    EXPECT_FALSE(history.modified());
    history.undo(state);
    EXPECT_TRUE(history.modified());
    history.redo(state);
    EXPECT_FALSE(history.modified()) << "back at the saved level";

    history.undo(state);
    history.record(pageStep(1, 5)); // a new change drops the saved step
    EXPECT_FALSE(history.canRedo());
    history.undo(state);
    // Two steps are recorded again, as when the level was marked clean, but the second is a
    // different one. A mark compared by step count alone would wrongly match here.
    EXPECT_TRUE(history.modified());
    history.undo(state);
    EXPECT_TRUE(history.modified());

    history.reset();
    EXPECT_FALSE(history.modified());
    EXPECT_FALSE(history.canUndo());
}

} // namespace
} // namespace equilo::test
