// SPDX-License-Identifier: GPL-3.0-or-later
// Picking, dragging and the popup menu.

#include "editor/LevelEditor.h"

#include <utility>

#include "editor/ObjectPicking.h"
#include "render/SelectionFrame.h"
#include "render/WorldView.h"
#include "world/WrapInt.h"

namespace equilo {

// Turns pointer events into picking, dragging and menu commands. A left press hit-tests the level
// and fills selection_, each move then shifts the object in the level itself along with its
// outline, and endDrag() records the whole drag as one step. A right release stores the insertion
// point and the menu's position, shows the popup and hands the choice to runCommand(). Window
// pixels become world coordinates in pointerToWorld(), and selection_ carries the drag from one
// event to the next.
LevelEditor::LevelEditor(MatchState &state, const ObjectCatalogue &catalogue, RenderTargets &targets,
                         Toolkit &toolkit, EditorUi &ui, ModalFlags &modal,
                         std::function<void()> closeGameWindow)
    : state_(state), catalogue_(catalogue), targets_(targets), toolkit_(toolkit), ui_(ui), modal_(modal),
      closeGameWindow_(std::move(closeGameWindow))
{
}

// The right and bottom edges are exclusive: with viewLeft 10 and viewRight 650, x from 10 to 649
// counts as inside. Outside, the default result means no object.
HitResult LevelEditor::objectAt(int x, int y) const
{
    // Only what the view shows can be under the pointer; the frame around
    // the view hides the world.
    if (x < state_.view.viewLeft || x >= state_.view.viewRight || y < state_.view.viewTop ||
        y >= state_.view.viewBottom)
        return {};
    const Point world = pointerToWorld(x, y);
    return hitTest(state_, world.x, world.y);
}

void LevelEditor::endDrag()
{
    if (!selection_.dragging)
        return;
    selection_.dragging = false;
    // The outline is drawn by XOR, so drawing it again at the same place and size erases it.
    drawSelectionFrameAt(selection_.frameLeft, selection_.frameTop);
    // However many moves a drag had, only its ends are compared: from x 100 to 140 is one step,
    // and back to 100 is none.
    const ObjectValue now = readObject(state_, selection_.kind, selection_.index);
    // A click without a move changes nothing.
    if (!sameObject(now, dragStart_))
        changed(ObjectChanged{selection_.index, dragStart_, now});
}

Point LevelEditor::pointerToWorld(int x, int y) const
{
    // The view's corner is taken off first: with viewLeft 10, window x 50 is view x 40, which
    // viewToWorld() then turns into a world coordinate.
    return viewToWorld(state_, wrapSub(x, state_.view.viewLeft), wrapSub(y, state_.view.viewTop));
}

void LevelEditor::drawSelectionFrameAt(std::int32_t x, std::int32_t y)
{
    // The size comes from selection_, which must be filled in before the first outline and stay
    // unchanged until the last one is erased.
    if (targets_.window)
        drawSelectionFrame(state_, *targets_.window, x, y, selection_.width, selection_.height);
}

void LevelEditor::refreshView()
{
    // Before the run begins there is no back buffer and nothing to show.
    if (!targets_.backBufferReady || !targets_.window)
        return;
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // takes no arguments.
    equilo::refreshView(state_, catalogue_.sprites, targets_);
}

void LevelEditor::pointerDown(EditorButton button, int x, int y)
{
    if (!state_.run.editorMode)
        return;
    // Kept for every button, before the others are turned away, because the Delete key looks for
    // its object here.
    pointerWindowX_ = x;
    pointerWindowY_ = y;
    if (button != EditorButton::Left)
        return;
    const Point world = pointerToWorld(x, y);
    const HitResult hit = hitTest(state_, world.x, world.y);
    selection_.kind = hit.list;
    selection_.index = hit.index;
    selection_.dragging = hit.index != -1;
    if (!selection_.dragging)
        return;
    const Rect box = pickBox(state_, hit.list, hit.index);
    const OutlineSize size = outlineSize(state_, hit.list, hit.index);
    selection_.left = std::int32_t(box.left);
    selection_.top = std::int32_t(box.top);
    selection_.width = size.width;
    selection_.height = size.height;
    drawSelectionFrameAt(selection_.left, selection_.top);
    // The grab point: pointerMove() measures its first shift from here.
    selection_.pointerX = world.x;
    selection_.pointerY = world.y;
    selection_.frameLeft = selection_.left;
    selection_.frameTop = selection_.top;
    // Taken before any move, as this is the state that undo returns to.
    dragStart_ = readObject(state_, hit.list, hit.index);
}

void LevelEditor::pointerMove(int x, int y)
{
    if (!state_.run.editorMode)
        return;
    pointerWindowX_ = x;
    pointerWindowY_ = y;
    if (!selection_.dragging)
        return;
    const Point world = pointerToWorld(x, y);
    // Only the shift since the last event is applied: from world x 300 to 305, dx is 5 and the
    // object moves by 5, keeping its place under the pointer.
    const std::int32_t dx = wrapSub(world.x, selection_.pointerX);
    const std::int32_t dy = wrapSub(world.y, selection_.pointerY);
    moveObject(state_, selection_.kind, selection_.index, dx, dy);
    selection_.left = wrapAdd(selection_.left, dx);
    selection_.top = wrapAdd(selection_.top, dy);
    // Erases the old outline, then the next call draws the new one. Both must run before frameLeft
    // and frameTop are overwritten below.
    drawSelectionFrameAt(selection_.frameLeft, selection_.frameTop);
    drawSelectionFrameAt(selection_.left, selection_.top);
    // Without this, the next shift would include the one just applied.
    selection_.pointerX = world.x;
    selection_.pointerY = world.y;
    selection_.frameLeft = selection_.left;
    selection_.frameTop = selection_.top;
}

void LevelEditor::pointerUp(EditorButton button, int x, int y)
{
    if (!state_.run.editorMode)
        return;
    pointerWindowX_ = x;
    pointerWindowY_ = y;
    EditorCommand command = EditorCommand::None;
    if (button == EditorButton::Left) {
        endDrag();
    } else if (button == EditorButton::Right) {
        const Point world = pointerToWorld(x, y);
        selection_.pointerX = world.x;
        selection_.pointerY = world.y;
        menuWindowX_ = x;
        menuWindowY_ = y;
        // The two flags tell the menu whether there is an object to delete and whether publishing
        // is possible.
        command = ui_.popupMenu(x, y, objectAt(x, y).index != -1,
                                publisher_ && publisher_->canPublish());
    }
    // Shows a dragged object at its new place, since moves until now changed only the level and
    // the outline.
    refreshView();
    // The chosen item's handler runs once the release is handled, as a menu
    // command arriving after the popup has closed.
    runCommand(command);
}

void LevelEditor::runCommand(EditorCommand command)
{
    // The insert and delete handlers take their position from the last right release, not from an
    // argument.
    switch (command) {
    case EditorCommand::None: break;
    case EditorCommand::InsertDecoration: insertDecoration(); break;
    case EditorCommand::InsertObstacle: insertObstacle(); break;
    case EditorCommand::InsertSubject: insertSubject(); break;
    case EditorCommand::Delete: deletePointedObject(); break;
    case EditorCommand::LevelProperties: editLevelProperties(); break;
    case EditorCommand::SaveAs: saveLevelAs(); break;
    case EditorCommand::PublishToClub: publishToClub(); break;
    case EditorCommand::Exit: confirmLeave(); break;
    }
}

} // namespace equilo
