// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Salted Argon2id password hashes (libsodium's string form, which carries
// its own salt and limits), the only form in which a new password is stored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace equilo {

struct PasswordHashCost {
    unsigned long long opsLimit;
    std::size_t memLimit;

    // What a login should cost: libsodium's interactive limits.
    static PasswordHashCost interactive();
    // The cheapest the algorithm allows; for tests only.
    static PasswordHashCost minimum();
};

// Nothing when the hash cannot be made (memory exhausted).
std::optional<std::string> hashPassword(std::string_view plain, const PasswordHashCost &cost);

// True for a text in the stored hash form.
bool isPasswordHash(std::string_view stored);

// True when typed is the password the hash was made from; false for a
// text that is not a hash.
bool verifyPasswordHash(const std::string &stored, std::string_view typed);

} // namespace equilo
