// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks of the login and registration dialogs, in the order the user
// meets them. Each failure is a warning box the dialog shows before it stays
// open with its input unchanged.

#include "championship/Accounts.h"
#include "championship/CheckMessage.h"

#include <optional>
#include <string_view>

namespace equilo {

struct LoginCheck {
    std::optional<CheckMessage> failure; // the first check that failed
    Account *account = nullptr;          // the account logged in, when none failed
    bool wrongPassword = false;          // the login is known, the password is not its own
};

// Login: a login, a password, a known login, the right password.
LoginCheck checkLogin(const AccountList &accounts, std::string_view login, std::string_view password);

// Registration: a login, a password, the same password twice, a login no
// account has yet (compared exactly: letter case counts).
std::optional<CheckMessage> checkRegistration(const AccountList &accounts, std::string_view login,
                                              std::string_view password, std::string_view repeat);

} // namespace equilo
