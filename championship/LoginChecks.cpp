// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/LoginChecks.h"

namespace equilo {

LoginCheck checkLogin(const AccountList &accounts, std::string_view login, std::string_view password)
{
    if (login.empty())
        return {kNoLoginMessage, nullptr};
    if (password.empty())
        return {kNoPasswordMessage, nullptr};
    Account *account = accounts.find(login);
    if (!account)
        return {kUnknownLoginMessage, nullptr};
    if (!account->checkPassword(password))
        return {kWrongPasswordMessage, nullptr, true};
    return {std::nullopt, account};
}

std::optional<CheckMessage> checkRegistration(const AccountList &accounts, std::string_view login,
                                              std::string_view password, std::string_view repeat)
{
    if (login.empty())
        return kNoLoginMessage;
    if (password.empty())
        return kNoPasswordMessage;
    if (password != repeat)
        return kPasswordsDifferMessage;
    if (accounts.contains(login))
        return kLoginTakenMessage;
    return std::nullopt;
}

} // namespace equilo
