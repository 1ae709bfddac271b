// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu's three states (logged out, player, editor only), what each
// shows, and how the login button's dialogs lead from one to another.

#include "platform/Texts.h"

#include <string>
#include <string_view>

namespace equilo {

enum class MenuState { LoggedOut, Player, EditorOnly };

// How the login dialog (and the registration dialog after it) ended.
enum class LoginChoice { LoggedIn, NewAccount, EditorOnly, Cancelled };

// Reads the login dialog's outcome: an accepted dialog with an empty login is
// a request for a new account.
LoginChoice loginChoice(bool accepted, bool editorOnly, std::string_view loginText);

// What the menu shows in a state. The title, the about button and the
// records button are always visible.
struct MenuLook {
    bool prefaceVisible = false; // the preface heading and text
    bool playButtonsVisible = false; // "Загрузить уровень...", "Случайный генератор"
    bool editButtonsVisible = false; // "Редактор", "Изменить..."
    std::string_view loginButtonText;
};

MenuLook menuLook(MenuState state);

class MainMenuStates {
public:
    MenuState state() const { return state_; }
    bool loggedIn() const { return state_ != MenuState::LoggedOut; }
    MenuLook look() const { return menuLook(state_); }
    // "Вперёд!" until the first logout, then "Залогиниться"; "Разлогиниться"
    // while logged in.
    const std::string &loginButtonHint() const { return hint_; }

    // Enters the player or the editor-only state.
    void logIn(MenuState loggedInState);
    void logOut();

private:
    MenuState state_ = MenuState::LoggedOut;
    std::string hint_ = markedText("MenuStates", "Вперёд!");
};

} // namespace equilo
