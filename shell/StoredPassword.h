#pragma once
// What an account's stored password (its EP value) holds, and how a typed
// password is checked against it: a salted hash, the older reversible digit
// encoding (still accepted, replaced by a hash at the next save), or neither,
// which no password opens.

#include "shell/PasswordHash.h"

#include <optional>
#include <string>
#include <string_view>

namespace equilo {

enum class StoredPasswordForm { Empty, Hash, Legacy, Unusable };

StoredPasswordForm storedPasswordForm(std::string_view stored);

// typedUtf8 is the password as typed; false for an empty one.
bool storedPasswordMatches(const std::string &stored, std::string_view typedUtf8);

// The hash that replaces an older encoding: nothing when stored is not in
// the older form, its password cannot be typed, or hashing fails.
std::optional<std::string> hashFromLegacy(std::string_view stored, const PasswordHashCost &cost);

} // namespace equilo
