// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MenuStates.h"

#include "platform/Texts.h"

namespace equilo {

// Turns the login dialog's result into a choice and keeps the menu's logged-in state, from which
// the look of the menu is derived.
LoginChoice loginChoice(bool accepted, bool editorOnly, std::string_view loginText)
{
    // Acceptance is tested first, so editorOnly counts only when the dialog was not accepted;
    // accepted with an empty login means a new account.
    if (accepted)
        return loginText.empty() ? LoginChoice::NewAccount : LoginChoice::LoggedIn;
    return editorOnly ? LoginChoice::EditorOnly : LoginChoice::Cancelled;
}

MenuLook menuLook(MenuState state)
{
    switch (state) {
    case MenuState::LoggedOut: return {true, false, false, markedText("MenuStates", "Войти")};
    case MenuState::Player: return {false, true, true, markedText("MenuStates", "Выйти")};
    case MenuState::EditorOnly: return {false, false, true, markedText("MenuStates", "Выйти")};
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

void MainMenuStates::logIn(MenuState loggedInState)
{
    // Anything but EditorOnly becomes Player, so passing LoggedOut here still logs in.
    state_ = loggedInState == MenuState::EditorOnly ? MenuState::EditorOnly : MenuState::Player;
    hint_ = markedText("MenuStates", "Разлогиниться");
}

void MainMenuStates::logOut()
{
    state_ = MenuState::LoggedOut;
    // The hint names the next action, not the current state, so it changes together with state_.
    hint_ = markedText("MenuStates", "Залогиниться");
}

} // namespace equilo
