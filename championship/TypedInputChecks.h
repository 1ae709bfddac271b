// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks of what the user typed that every store of players makes
// first, in the order the user meets them, before it asks its accounts.

#include "championship/CheckMessage.h"

#include <optional>
#include <string_view>

namespace equilo {

// Login: a login, a password.
std::optional<CheckMessage> checkLoginInput(std::string_view login, std::string_view password);

// Registration: a login, a password, the same password twice.
std::optional<CheckMessage> checkRegistrationInput(std::string_view login, std::string_view password,
                                                   std::string_view repeat);

} // namespace equilo
