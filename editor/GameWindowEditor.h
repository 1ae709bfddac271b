// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level editor attached to the game window: the window forwards its
// pointer events here during an editing run, and "Выйти" closes it.

#include "editor/EditorUi.h"
#include "editor/LevelEditor.h"
#include "gamewindow/EditorHooks.h"
#include "gamewindow/MatchSession.h"

namespace equilo {

class GameWindowEditor : public EditorHooks {
public:
    // Both are borrowed and must outlive this object. Set window.editor to
    // this object to attach it.
    GameWindowEditor(MatchSession &window, EditorUi &ui);

    void mouseDown(MatchSession &window, MouseButton button, PointerState held, int x, int y) override;
    void mouseMove(MatchSession &window, PointerState held, int x, int y) override;
    void mouseUp(MatchSession &window, MouseButton button, PointerState held, int x, int y) override;
    bool command(MatchSession &window, EditingCommand command) override;
    void runStarted(MatchSession &window) override;
    void runEnded(MatchSession &window) override;

    LevelEditor &editor() { return editor_; }

private:
    LevelEditor editor_;
};

} // namespace equilo
