// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/TypedInputChecks.h"

namespace equilo {

// Tests what the user typed without consulting any account: the first check that fails picks the
// message, and nullopt means the input passed. Registration runs the login checks first, so an
// empty password is reported before a mismatch.
std::optional<CheckMessage> checkLoginInput(std::string_view login, std::string_view password)
{
    if (login.empty())
        return kNoLoginMessage;
    if (password.empty())
        return kNoPasswordMessage;
    return std::nullopt;
}

std::optional<CheckMessage> checkRegistrationInput(std::string_view login, std::string_view password,
                                                   std::string_view repeat)
{
    if (const auto failure = checkLoginInput(login, password))
        return failure;
    if (password != repeat)
        return kPasswordsDifferMessage;
    return std::nullopt;
}

} // namespace equilo
