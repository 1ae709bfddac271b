// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an account's stored password (its EP value) holds, and how a typed
// password is checked against it: a salted hash, nothing, or a text this
// game cannot read, which no password opens.

#include "championship/PasswordHash.h"

#include <string>
#include <string_view>

namespace equilo {

enum class StoredPasswordForm { Empty, Hash, Unusable };

StoredPasswordForm storedPasswordForm(std::string_view stored);

// typedUtf8 is the password as typed; false for an empty one.
bool storedPasswordMatches(const std::string &stored, std::string_view typedUtf8);

} // namespace equilo
