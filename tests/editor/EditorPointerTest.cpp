// SPDX-License-Identifier: GPL-3.0-or-later
// Picking, dragging with the XOR outline, and the popup menu's insertion point.

#include "EditorFixture.h"

#include "editor/ObjectPicking.h"
#include "render/SelectionFrame.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

// Checks how pointer events pick, drag and release level objects, and what each step leaves in the
// level and on the window. Tests send presses, moves and releases to the fixture's editor in
// window coordinates, then read back the selection, the objects and the pixels. Expected images
// come from drawing the selection frame on a copy of the untouched window. The frame is XORed, so
// drawing it again removes it, which SelectionFrameTest checks by itself. PickCase rows feed
// hitTest directly in world coordinates, with index -1 for a miss.
struct PickCase {
    const char *what;
    int wx, wy;
    InsertList list;
    std::int32_t index;
};

class PickingTest : public ::testing::Test, public EditorFixture {
protected:
    // Runs after the EditorFixture constructor, so index 0 of each list is taken. Obstacles and
    // decorations are appended, while subject 1 uses a spare slot of the storage. The counts are
    // kept apart from the vectors and must be raised by hand.
    void SetUp() override
    {
        // Obstacle 0 (50, 30)-(170, 80); obstacle 1 overlaps its right end;
        // a subject stands on obstacle 0; a tree lies under obstacle 1.
        state.level.obstacleStorage.push_back(Obstacle{150, 60, 270, 110, catalogue.obstacleSprite(1)});
        state.level.obstacleCount = 2;
        state.level.decorationStorage.push_back(Decoration{240, 90, catalogue.decorSprite(3)});
        state.level.decorationCount = 2;
        placePerson(1, 60, 40, SubjectKind::RedCircle);
        state.level.subjectCount = 2;
    }
};

// The edges themselves do not count: x = 50 and x = 170 miss obstacle 0, while 51 and 169 hit it.
// Where boxes overlap, a subject wins over an obstacle and an obstacle over a decoration; between
// obstacles the lower index wins.
TEST_F(PickingTest, HitTestOrderAndStrictEdges)
{
    // Decoration 1 is placed by its corner (240, 90) alone, so its right edge comes from the
    // picture width: 240 + 64 = 304, where 303 is a hit and 304 a miss.
    const PickCase cases[] = {
        {"left edge of the police station", 50, 50, InsertList::Obstacle, -1},
        {"one pixel inside the left edge", 51, 50, InsertList::Obstacle, 0},
        {"top edge", 100, 30, InsertList::Obstacle, -1},
        {"one pixel below the top edge", 100, 31, InsertList::Obstacle, 0},
        {"right edge", 170, 35, InsertList::Obstacle, -1},
        {"one pixel inside the right edge", 169, 35, InsertList::Obstacle, 0},
        {"bottom edge", 100, 80, InsertList::Obstacle, -1},
        {"subject standing on an obstacle wins", 70, 50, InsertList::Subject, 1},
        {"overlap of two obstacles: the lower index", 160, 70, InsertList::Obstacle, 0},
        {"obstacle 1 alone", 200, 70, InsertList::Obstacle, 1},
        {"obstacle over a decoration wins", 250, 100, InsertList::Obstacle, 1},
        {"the decoration where no obstacle is", 250, 120, InsertList::Decoration, 1},
        {"decoration's box is its picture size (64 x 64)", 303, 153, InsertList::Decoration, 1},
        {"just outside the decoration", 304, 153, InsertList::Decoration, -1},
    };
    // hitTest reports list 1 with index -1 when nothing is hit.
    for (const PickCase &c : cases) {
        SCOPED_TRACE(c.what);
        const HitResult hit = hitTest(state, c.wx, c.wy);
        EXPECT_EQ(hit.index, c.index);
        EXPECT_EQ(hit.list, c.index == -1 ? InsertList::Decoration : c.list);
    }
}

TEST_F(PickingTest, PressPicksAndDrawsTheOutlineOnTheWindow)
{
    const Surface before = window;
    editor.pointerDown(EditorButton::Left, windowX(100), windowY(50));
    EXPECT_TRUE(editor.selection().dragging);
    EXPECT_EQ(editor.selection().kind, InsertList::Obstacle);
    EXPECT_EQ(editor.selection().index, 0);
    EXPECT_EQ(editor.selection().left, 50);
    EXPECT_EQ(editor.selection().top, 30);
    EXPECT_EQ(editor.selection().width, 120);
    EXPECT_EQ(editor.selection().height, 50);
    EXPECT_EQ(editor.selection().pointerX, 100);
    EXPECT_EQ(editor.selection().frameLeft, 50);

    // The press must change nothing but the outline, so the whole window is compared with a copy
    // that has just the frame drawn on it.
    Surface expected = before;
    drawSelectionFrame(state, expected, 50, 30, 120, 50);
    EXPECT_EQ(window, expected);
    EXPECT_EQ(window.pixel(windowX(50), windowY(30)), kSelectionFrameColour);
}

// World (400, 200) holds no object. The right and middle presses are made over obstacle 0, so
// there it is the button and not the place that prevents the pick.
TEST_F(PickingTest, PressOnNothingOrWithOtherButtonsPicksNothing)
{
    const Surface before = window;
    editor.pointerDown(EditorButton::Left, windowX(400), windowY(200));
    EXPECT_FALSE(editor.selection().dragging);
    EXPECT_EQ(editor.selection().index, -1);
    editor.pointerDown(EditorButton::Right, windowX(100), windowY(50));
    editor.pointerDown(EditorButton::Middle, windowX(100), windowY(50));
    EXPECT_FALSE(editor.selection().dragging);
    EXPECT_EQ(window, before);
}

TEST(SelectionFrameTest, DrawingTwiceLeavesTheWindowAsItWas)
{
    EditorFixture f;
    // A pattern that varies from pixel to pixel makes a wrong restore visible. On a plain window,
    // an outline wiped with one flat colour could pass.
    for (int y = 0; y < f.window.height(); ++y)
        for (int x = 0; x < f.window.width(); ++x)
            f.window.setPixel(x, y, rgb(x * 7, y * 3, x ^ y));
    const Surface before = f.window;
    for (int zoom : {1, 2, 3, 4}) {
        f.state.view.zoom = zoom;
        // Inside the view, over the title outside it, partly or wholly off the window.
        for (const Point corner : {Point{50, 30}, Point{-3, -60}, Point{600, 250}, Point{-60, 10}}) {
            drawSelectionFrame(f.state, f.window, corner.x, corner.y, 120, 50);
            // The other corners may put the frame partly or wholly off the window, so a visible
            // change is asked for just here.
            if (corner.x == 50) {
                EXPECT_NE(f.window, before) << zoom;
            }
            drawSelectionFrame(f.state, f.window, corner.x, corner.y, 120, 50);
            EXPECT_EQ(f.window, before) << "zoom " << zoom << " at " << corner.x << "," << corner.y;
        }
    }
}

// A drag at each zoom: each pointer move shifts the object by the world
// displacement of the pointer, and the window then shows only the new outline.
TEST(DraggingTest, ObjectFollowsThePointerAtZoom124)
{
    struct ZoomCase {
        int zoom;
        int stepPixels;
        int expectedWorldMove; // per step
    };
    // The world move is stepPixels * zoom / 2: 3 pixels at zoom 4 give 6, and 2 pixels at zoom 1
    // give 1. These steps leave no remainder; the next test covers the odd pixels.
    for (const ZoomCase c : {ZoomCase{2, 1, 1}, ZoomCase{4, 1, 2}, ZoomCase{1, 2, 1}, ZoomCase{2, 7, 7},
                             ZoomCase{4, 3, 6}}) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom));
        EditorFixture f;
        f.state.view.zoom = c.zoom;
        const Surface clean = f.window;
        // The window point over world (60, 40), inside the police station.
        const int px = 5 + 120 / c.zoom, py = 100 + 80 / c.zoom;
        f.editor.pointerDown(EditorButton::Left, px, py);
        ASSERT_TRUE(f.editor.selection().dragging);
        for (int step = 1; step <= 5; ++step) {
            f.editor.pointerMove(px + step * c.stepPixels, py + step * c.stepPixels);
            const Obstacle &b = f.state.level.obstacleStorage[0];
            EXPECT_EQ(b.left, 50 + step * c.expectedWorldMove);
            EXPECT_EQ(b.top, 30 + step * c.expectedWorldMove);
            EXPECT_EQ(b.right - b.left, 120);
            EXPECT_EQ(f.editor.selection().left, b.left);
            // Built from the clean copy at each step, so an outline left over from an earlier step
            // would fail the comparison.
            Surface expected = clean;
            drawSelectionFrame(f.state, expected, b.left, b.top, 120, 50);
            EXPECT_EQ(f.window, expected) << "only the current outline is on the window";
        }
        // Released: the outline is gone and the town is redrawn with the
        // station at its new place.
        f.editor.pointerUp(EditorButton::Left, px + 5 * c.stepPixels, py + 5 * c.stepPixels);
        EXPECT_FALSE(f.editor.selection().dragging);
        const Point v = worldToView(f.state, f.state.level.obstacleStorage[0].left,
                                    f.state.level.obstacleStorage[0].top);
        // One pixel in from the corner, after adding the view's offset of (5, 100), lies inside
        // the picture, whose flat colour is that of obstacle kind 0.
        EXPECT_EQ(f.window.pixel(5 + v.x + 1, 100 + v.y + 1), rgb(200, 100, 40));
    }
}

// One window pixel is half a world unit here. The shift is the difference between truncated world
// positions. Halving each one-pixel step by itself would give 0 each time, and the object would
// stay put.
TEST(DraggingTest, ZoomOneMovesByZeroOrOneWorldPixel)
{
    EditorFixture f;
    f.state.view.zoom = 1;
    f.editor.pointerDown(EditorButton::Left, 5 + 120, 100 + 80); // world (60, 40)
    ASSERT_TRUE(f.editor.selection().dragging);
    // Pixels 121, 122, 123, 124: world 60, 61, 61, 62 (x * 1 / 2 truncates).
    const int expected[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        f.editor.pointerMove(5 + 121 + i, 100 + 80);
        EXPECT_EQ(f.state.level.obstacleStorage[0].left, 50 + expected[i]) << i;
    }
}

TEST(DraggingTest, SubjectAndDecorationMoveToo)
{
    EditorFixture f;
    f.editor.pointerDown(EditorButton::Left, f.windowX(20), f.windowY(25));
    ASSERT_EQ(f.editor.selection().kind, InsertList::Subject);
    EXPECT_EQ(f.editor.selection().width, 32);
    f.editor.pointerMove(f.windowX(120), f.windowY(225));
    f.editor.pointerUp(EditorButton::Left, f.windowX(120), f.windowY(225));
    const Subject &p = f.state.level.subjectStorage[0];
    EXPECT_EQ(p.currentLeft(), 115);
    EXPECT_EQ(p.currentTop(), 220);
    EXPECT_EQ(p.currentRight(), 147);
    EXPECT_EQ(p.seenLeft, 115) << "the setters rewrite the snapshot";

    f.editor.pointerDown(EditorButton::Left, f.windowX(3), f.windowY(3));
    ASSERT_EQ(f.editor.selection().kind, InsertList::Decoration);
    f.editor.pointerMove(f.windowX(13), f.windowY(-7));
    // The release at (0, 0) does not move the object: its place comes from the last pointerMove,
    // which went from (3, 3) to (13, -7). The resulting y of -10 shows that a drag is not held
    // inside the area.
    f.editor.pointerUp(EditorButton::Left, 0, 0);
    EXPECT_EQ(f.state.level.decorationStorage[0].x, 10);
    EXPECT_EQ(f.state.level.decorationStorage[0].y, -10);
}

TEST(PopupTest, RightReleaseOverAnObjectOpensTheMenuWithoutPicking)
{
    EditorFixture f;
    f.editor.pointerDown(EditorButton::Right, f.windowX(100), f.windowY(50));
    f.editor.pointerUp(EditorButton::Right, f.windowX(100), f.windowY(50));
    EXPECT_FALSE(f.editor.selection().dragging);
    EXPECT_EQ(f.state.level.obstacleStorage[0].left, 50);
    // ASSERT stops the test before popups[0] is read from an empty vector. The menu gets window
    // coordinates, while the selection's pointer holds the world point.
    ASSERT_EQ(f.ui.popups.size(), 1u);
    EXPECT_EQ(f.ui.popups[0].x, f.windowX(100));
    EXPECT_EQ(f.ui.popups[0].y, f.windowY(50));
    EXPECT_EQ(f.editor.selection().pointerX, 100);
    EXPECT_EQ(f.editor.selection().pointerY, 50);
}

// No press comes before the release, and the window starts without the town on it, so the
// station's colour has to come from the redraw.
TEST(PopupTest, EveryReleaseRedrawsTheView)
{
    for (const EditorButton button : {EditorButton::Left, EditorButton::Right, EditorButton::Middle}) {
        EditorFixture f;
        f.editor.pointerUp(button, 300, 300);
        // The police station at (50, 30) is now on the window.
        EXPECT_EQ(f.window.pixel(f.windowX(51), f.windowY(31)), rgb(200, 100, 40));
    }
}

TEST(PopupTest, OutsideEditorModeTheMouseDoesNothing)
{
    EditorFixture f;
    f.state.run.editorMode = false;
    // An Exit waits in the queue, so a menu opened by mistake would also return a command. The
    // empty popups list shows that none was opened.
    f.ui.commands.push_back(EditorCommand::Exit);
    const Surface before = f.window;
    f.editor.pointerDown(EditorButton::Left, f.windowX(100), f.windowY(50));
    f.editor.pointerMove(f.windowX(200), f.windowY(150));
    f.editor.pointerUp(EditorButton::Left, f.windowX(200), f.windowY(150));
    f.editor.pointerUp(EditorButton::Right, f.windowX(200), f.windowY(150));
    EXPECT_FALSE(f.editor.selection().dragging);
    EXPECT_EQ(f.state.level.obstacleStorage[0].left, 50);
    EXPECT_EQ(f.editor.selection().pointerX, 0);
    EXPECT_TRUE(f.ui.popups.empty());
    EXPECT_EQ(f.window, before);
}

} // namespace
} // namespace equilo::test
