// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting objects, undo and redo, the editor's keys and the window title
// that names the level and marks unsaved changes.

#include "editor/LevelEditor.h"

#include "platform/FileAccess.h"
#include "platform/Texts.h"

#include <new>

namespace equilo {

// Carries out the editor's key commands, object deletion, undo and redo, and keeps the window
// title in step with them. A deletion alters the level first and then passes an EditStep to
// changed(), which records it and renews the title; undo and redo go through undoOrRedo(), which
// lets the history alter the level. Both paths end a drag in progress before touching anything.
// The Delete key aims at the last pointer position, the menu item at the place where the menu was
// opened. levelOpened() and runEnded() bracket an editing run and clear its history.
bool LevelEditor::command(EditingCommand command)
{
    if (!state_.run.editorMode)
        return false;
    switch (command) {
    case EditingCommand::Undo: undoOrRedo(true); return true;
    case EditingCommand::Redo: redo(); return true;
    case EditingCommand::Delete: {
        const HitResult hit = objectAt(pointerWindowX_, pointerWindowY_);
        if (hit.index != -1)
            deleteObject(hit);
        return true;
    }
    case EditingCommand::Leave:
        if (!modified())
            return false;
        confirmLeaveUnsaved();
        return true;
    default: return false;
    }
}

void LevelEditor::deletePointedObject()
{
    // The menu's own point is used because pointerMove() keeps overwriting pointerWindowX_ and
    // pointerWindowY_.
    const HitResult hit = objectAt(menuWindowX_, menuWindowY_);
    if (hit.index != -1)
        deleteObject(hit);
}

void LevelEditor::deleteObject(HitResult hit)
{
    // Deleting in mid-drag gives two steps, the move and then the removal, so the first undo
    // brings the object back where it was dragged to. Left running, the drag would keep an index
    // that no longer names its object.
    endDrag();
    if (hit.list == InsertList::Subject && hit.index == 0) {
        toolkit_.message(
            translated("LevelEditor", "Полицейского удалить нельзя:\nбез него уровень не сыграть."),
            translated("LevelEditor", "Не могу удалить"), BoxIcon::Warning);
        return;
    }
    // A level file needs at least one obstacle and one decoration; without
    // them the level saved could never be opened again.
    if ((hit.list == InsertList::Obstacle && state_.level.obstacleCount <= 1) ||
        (hit.list == InsertList::Decoration && state_.level.decorationCount <= 1)) {
        const bool obstacle = hit.list == InsertList::Obstacle;
        toolkit_.message((obstacle ? translated("LevelEditor", "Это последнее препятствие.")
                                   : translated("LevelEditor", "Это последняя декорация.")) +
                             translated("LevelEditor",
                                        "\nВ уровне должны остаться хотя бы одно препятствие\n"
                                        "и одна декорация, иначе его нельзя будет открыть."),
                         translated("LevelEditor", "Не могу удалить"), BoxIcon::Warning);
        return;
    }
    // The value must be read before the removal: the recorded step carries it, and with it undo
    // can put the object back.
    const ObjectValue value = readObject(state_, hit.list, hit.index);
    removeObject(state_, hit.list, hit.index);
    changed(ObjectRemoved{hit.index, value});
    refreshView();
}

void LevelEditor::changed(EditStep step)
{
    history_.record(std::move(step));
    // Comes after the record, since the title's star is taken from history_.modified().
    showTitle();
}

void LevelEditor::undo() { undoOrRedo(true); }

void LevelEditor::redo() { undoOrRedo(false); }

void LevelEditor::undoOrRedo(bool undoing)
{
    // A drag in progress is finished first, so that its move is the step
    // undone and the dragged index stays valid.
    endDrag();
    try {
        if (!(undoing ? history_.undo(state_) : history_.redo(state_)))
            return;
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    }
    refreshView();
    showTitle();
}

std::string LevelEditor::windowTitle() const
{
    const std::string name = levelFile_.empty() ? translated("LevelEditor", "Новый уровень")
                                                : fileNameOf(levelFile_);
    return name + (modified() ? "*" : "") + translated("LevelEditor", " — Эквило");
}

void LevelEditor::showTitle() { ui_.setWindowTitle(windowTitle()); }

void LevelEditor::levelOpened()
{
    history_.reset();
    // The drag is dropped, not finished with endDrag(), which would look up the old index in the
    // new level and could record a step in the fresh history.
    selection_.dragging = false;
    levelFile_ = state_.run.loadFromFile ? state_.run.levelPath : std::string();
    lastSaveName_.clear();
    pointerWindowX_ = pointerWindowY_ = -1;
    menuWindowX_ = menuWindowY_ = -1;
    showTitle();
}

void LevelEditor::runEnded()
{
    history_.reset();
    selection_.dragging = false;
    ui_.setWindowTitle({});
}

} // namespace equilo
