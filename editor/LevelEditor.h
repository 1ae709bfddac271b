#pragma once
// The level editor inside the game window: the left button picks an object
// and drags it with an XOR outline, the right button opens the popup menu at
// the pointer, and the menu's commands insert objects, set the level's
// properties, save the level and leave. Every handler does nothing outside
// editor mode.

#include "editor/EditorUi.h"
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
constexpr int kSubjectLimit = kEditorPersonCapacity;

class LevelEditor {
public:
    // Everything is borrowed and must outlive the editor, which lives as long
    // as the game window. closeGameWindow ends the run ("Выйти").
    LevelEditor(MatchState &state, const ObjectCatalogue &catalogue, RenderTargets &targets,
                Toolkit &toolkit, EditorUi &ui, std::function<void()> closeGameWindow);

    // Pointer events in window pixels.
    void FormMouseDown(EditorButton button, int x, int y);
    void FormMouseMove(int x, int y);
    void FormMouseUp(EditorButton button, int x, int y);

    // The popup menu's handlers.
    void InsertDecorClick();
    void InsertBuildingClick();
    void InsertPersonClick();
    void MapPropertiesClick();
    void SaveAsClick();
    void N4Click();

    void runCommand(EditorCommand command);

    // The name the save dialog offers next: the one chosen last.
    const std::string &lastSaveName() const { return lastSaveName_; }

    // Where the save dialog starts and what it offers (the player's levels
    // folder); borrowed. Without it the dialog starts where the toolkit likes.
    void setLevelFolders(LevelFolders *folders) { levelFolders_ = folders; }

private:
    // The world point under a window point.
    ViewPoint pointerToWorld(int x, int y) const;
    void drawSelectionFrameAt(std::int32_t x, std::int32_t y);
    void refreshView();
    // Shows TInsertForm for the list; the accepted number or nothing.
    std::optional<int> askInsertNumber(int insertKind);
    void outOfMemory();

    MatchState &state_;
    const ObjectCatalogue &catalogue_;
    RenderTargets &targets_;
    Toolkit &toolkit_;
    EditorUi &ui_;
    std::function<void()> closeGameWindow_;
    std::string lastSaveName_;
    LevelFolders *levelFolders_ = nullptr;
};

} // namespace equilo
