// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level editor inside the game window: the left button picks an object
// and drags it with an XOR outline, the right button opens the popup menu at
// the pointer, and the menu's commands insert and delete objects, set the
// level's properties, save the level and leave. Every change can be undone
// and redone, and leaving with unsaved changes offers to save them. Every
// pointer handler does nothing outside editor mode.

#include "editor/EditHistory.h"
#include "editor/EditorSelection.h"
#include "editor/EditorUi.h"
#include "editor/LevelPublisher.h"
#include "editor/ObjectPicking.h"
#include "gamewindow/EditingCommand.h"
#include "gamewindow/ModalFlags.h"
#include "platform/LevelFolders.h"
#include "platform/Toolkit.h"
#include "render/RenderTargets.h"
#include "world/Catalogue.h"
#include "world/MatchState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace equilo {

enum class EditorButton { Left, Right, Middle };

// At most this many subjects in a level made with the editor.
constexpr int kSubjectLimit = kEditorSubjectCapacity;

class LevelEditor {
public:
    // Everything is borrowed and must outlive the editor, which lives as long
    // as the game window. closeGameWindow ends the run ("Выйти"); modal is
    // the window's, raised while the editor's dialogs and questions are open.
    LevelEditor(MatchState &state, const ObjectCatalogue &catalogue, RenderTargets &targets,
                Toolkit &toolkit, EditorUi &ui, ModalFlags &modal,
                std::function<void()> closeGameWindow);

    // Pointer events in window pixels.
    void pointerDown(EditorButton button, int x, int y);
    void pointerMove(int x, int y);
    void pointerUp(EditorButton button, int x, int y);

    // The editor's commands: Delete deletes the object under the pointer,
    // Undo and Redo step through the history, and Leave with unsaved changes
    // asks whether to save them. False for every other command (and for Leave
    // when nothing changed), which the game window then handles as usual.
    bool command(EditingCommand command);

    // The popup menu's handlers.
    void insertDecoration();
    void insertObstacle();
    void insertSubject();
    void deletePointedObject();
    void editLevelProperties();
    void saveLevelAs();
    // Publishes the town as saved; with unsaved changes (or never saved)
    // the player is asked to save it first, and nothing is published
    // unless he does.
    void publishToClub();
    void confirmLeave();

    void runCommand(EditorCommand command);

    // An editing run obtained its level: no history, nothing unsaved, and the
    // title names the level's file.
    void levelOpened();
    // The editing run ended: the window gets its own name back.
    void runEnded();

    void undo();
    void redo();

    // The level differs from the one opened or last saved.
    bool modified() const { return history_.modified(); }
    const EditHistory &history() const { return history_; }
    const EditorSelection &selection() const { return selection_; }
    // "<file name>[*] — Эквило"; a level not yet saved is "Новый уровень".
    std::string windowTitle() const;

    // The name the save dialog offers next: the one chosen in this editing
    // run, else the file the level came from; empty for a new level. Never a
    // name from an earlier run: two Enters would write this level over it.
    const std::string &offeredSaveName() const
    {
        return lastSaveName_.empty() ? levelFile_ : lastSaveName_;
    }

    // Where the save dialog starts and what it offers (the player's levels
    // folder); borrowed. Without it the dialog starts where the toolkit likes.
    void setLevelFolders(LevelFolders *folders) { levelFolders_ = folders; }
    // Where "Опубликовать в клубе" publishes; borrowed. Without it the item
    // is disabled.
    void setPublisher(LevelPublisher *publisher) { publisher_ = publisher; }

private:
    // The object under a window point inside the view (index -1 for none).
    HitResult objectAt(int x, int y) const;
    // Removes the hit object; the player is refused with a box.
    void deleteObject(HitResult hit);
    // Drops the outline of a drag in progress and records its move.
    void endDrag();
    // Records a change already made, then redraws and retitles.
    void changed(EditStep step);
    void showTitle();
    // The save dialog and the writer; true once the level is in a file.
    bool saveLevel();
    // Leaving with unsaved changes: save, discard or stay.
    void confirmLeaveUnsaved();
    void undoOrRedo(bool undoing);
    // The world point under a window point.
    Point pointerToWorld(int x, int y) const;
    void drawSelectionFrameAt(std::int32_t x, std::int32_t y);
    void refreshView();
    // Shows InsertObjectDialog for the list; the accepted number or nothing.
    std::optional<int> askInsertNumber(InsertList insertKind);
    void outOfMemory();
    // Records the object just inserted at index of list.
    void recordInsert(InsertList list, std::int32_t index);

    MatchState &state_;
    const ObjectCatalogue &catalogue_;
    RenderTargets &targets_;
    Toolkit &toolkit_;
    EditorUi &ui_;
    ModalFlags &modal_;
    std::function<void()> closeGameWindow_;
    // The name chosen in the save dialog during this editing run, even when
    // writing it failed, so that a retry offers it again.
    std::string lastSaveName_;
    EditHistory history_;
    // The file the level came from or was last saved to; empty for a new one.
    std::string levelFile_;
    // The last pointer position in window pixels, for Del.
    int pointerWindowX_ = -1;
    int pointerWindowY_ = -1;
    // Where the popup menu was opened, for "Удалить".
    int menuWindowX_ = -1;
    int menuWindowY_ = -1;
    EditorSelection selection_;
    // The dragged object as it was when picked.
    ObjectValue dragStart_;
    LevelFolders *levelFolders_ = nullptr;
    LevelPublisher *publisher_ = nullptr;
};

} // namespace equilo
