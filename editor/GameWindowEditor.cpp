// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/GameWindowEditor.h"

namespace equilo {

namespace {

// Adapts the game window's editing hooks to the level editor it owns. Pointer events have their
// button translated and go on with their window position, while the window argument and the
// held-button state are dropped. Commands and the start and end of a run pass straight through,
// and the editor closes the window through the callback given to it at construction.
EditorButton editorButton(MouseButton button)
{
    switch (button) {
    case MouseButton::Left: return EditorButton::Left;
    case MouseButton::Right: return EditorButton::Right;
    default: return EditorButton::Middle;
    }
}

} // namespace

GameWindowEditor::GameWindowEditor(MatchSession &window, EditorUi &ui)
    : editor_(window.state, window.catalogue(), window.targets, window.toolkit(), ui, window.modal(),
              [&window] { window.closeWindow(); })
{
}

// The editor is bound to one window; the window argument is that same one.
void GameWindowEditor::mouseDown(MatchSession &, MouseButton button, PointerState, int x, int y)
{
    editor_.pointerDown(editorButton(button), x, y);
}

void GameWindowEditor::mouseMove(MatchSession &, PointerState, int x, int y)
{
    editor_.pointerMove(x, y);
}

void GameWindowEditor::mouseUp(MatchSession &, MouseButton button, PointerState, int x, int y)
{
    editor_.pointerUp(editorButton(button), x, y);
}

// The editor's own answer goes back to the window unchanged.
bool GameWindowEditor::command(MatchSession &, EditingCommand command)
{
    return editor_.command(command);
}

void GameWindowEditor::runStarted(MatchSession &) { editor_.levelOpened(); }

void GameWindowEditor::runEnded(MatchSession &) { editor_.runEnded(); }

} // namespace equilo
