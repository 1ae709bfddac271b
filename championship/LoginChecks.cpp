// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/LoginChecks.h"

#include "championship/TypedInputChecks.h"

namespace equilo {

// Both checks test the typed text first and look at the accounts only once it passes, returning
// the first failure met. Neither changes the list or logs anybody in: the caller does that, with
// the account returned when nothing failed.
LoginCheck checkLogin(const AccountList &accounts, std::string_view login, std::string_view password)
{
    if (auto failure = checkLoginInput(login, password))
        return {failure, nullptr};
    Account *account = accounts.find(login);
    if (!account)
        return {kUnknownLoginMessage, nullptr};
    // Only this failure sets the third field, which tells a wrong password from an unknown login.
    if (!account->checkPassword(password))
        return {kWrongPasswordMessage, nullptr, true};
    return {std::nullopt, account};
}

std::optional<CheckMessage> checkRegistration(const AccountList &accounts, std::string_view login,
                                              std::string_view password, std::string_view repeat)
{
    if (auto failure = checkRegistrationInput(login, password, repeat))
        return failure;
    if (accounts.contains(login))
        return kLoginTakenMessage;
    return std::nullopt;
}

} // namespace equilo
