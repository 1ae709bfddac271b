// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/GameWindowEditor.h"

namespace equilo {

namespace {

EditorButton editorButton(MouseButton button)
{
    switch (button) {
    case MouseButton::Left: return EditorButton::Left;
    case MouseButton::Right: return EditorButton::Right;
    default: return EditorButton::Middle;
    }
}

} // namespace

GameWindowEditor::GameWindowEditor(GameWindowCore &window, EditorUi &ui)
    : editor_(window.state, window.catalogue(), window.targets, window.toolkit(), ui, window.modal(),
              [&window] { window.closeWindow(); })
{
}

// The editor is bound to one window; the window argument is that same one.
void GameWindowEditor::mouseDown(GameWindowCore &, MouseButton button, PointerState, int x, int y)
{
    editor_.pointerDown(editorButton(button), x, y);
}

void GameWindowEditor::mouseMove(GameWindowCore &, PointerState, int x, int y)
{
    editor_.pointerMove(x, y);
}

void GameWindowEditor::mouseUp(GameWindowCore &, MouseButton button, PointerState, int x, int y)
{
    editor_.pointerUp(editorButton(button), x, y);
}

bool GameWindowEditor::command(GameWindowCore &, EditingCommand command)
{
    return editor_.command(command);
}

void GameWindowEditor::runStarted(GameWindowCore &) { editor_.levelOpened(); }

void GameWindowEditor::runEnded(GameWindowCore &) { editor_.runEnded(); }

} // namespace equilo
