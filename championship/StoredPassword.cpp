// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/StoredPassword.h"

namespace equilo {

StoredPasswordForm storedPasswordForm(std::string_view stored)
{
    if (stored.empty())
        return StoredPasswordForm::Empty;
    // Text that is present but not a hash becomes Unusable rather than Empty.
    return isPasswordHash(stored) ? StoredPasswordForm::Hash : StoredPasswordForm::Unusable;
}

bool storedPasswordMatches(const std::string &stored, std::string_view typedUtf8)
{
    // An account with nothing stored is refused too, so verifyPasswordHash only gets text
    // recognised as a hash.
    if (typedUtf8.empty() || storedPasswordForm(stored) != StoredPasswordForm::Hash)
        return false;
    return verifyPasswordHash(stored, typedUtf8);
}

} // namespace equilo
