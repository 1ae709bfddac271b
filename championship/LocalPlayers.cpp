// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/LocalPlayers.h"

#include "championship/ChampionshipTable.h"
#include "championship/LoginChecks.h"
#include "platform/Texts.h"

namespace equilo {

std::optional<CheckMessage> LocalPlayers::logIn(std::string_view login, std::string_view password)
{
    const LoginCheck check = checkLogin(session_.accounts, login, password);
    if (!check.failure)
        session_.current = check.account;
    return check.failure;
}

std::optional<CheckMessage> LocalPlayers::checkRegistration(std::string_view login,
                                                            std::string_view password,
                                                            std::string_view repeat)
{
    return equilo::checkRegistration(session_.accounts, login, password, repeat);
}

bool LocalPlayers::registerPlayer(std::string_view login, std::string_view password)
{
    Account *added = session_.accounts.add(login, password);
    if (!added) {
        // Without an account no match could be recorded: the menu stays logged out.
        toolkit_.message(translated("LocalPlayers", "Не удалось создать участника: не хватает памяти."),
                         translated("LocalPlayers", "Ошибка"), BoxIcon::Error);
        return false;
    }
    session_.current = added;
    store_.saveAccounts(session_.accounts);
    return true;
}

std::string LocalPlayers::currentLogin() const
{
    return session_.current ? session_.current->login : std::string();
}

void LocalPlayers::applyMatchResult(const MatchOutcome &outcome)
{
    store_.applyMatchResult(outcome, session_.current, session_.accounts);
}

std::optional<std::vector<ChampionshipEntry>> LocalPlayers::table()
{
    std::vector<ChampionshipEntry> entries;
    for (const Account *user : championshipOrder(session_.accounts))
        entries.push_back({user->login, user->score, user->badguysCaptured, user->victories,
                           user->defeats, user->tribunals});
    return entries;
}

} // namespace equilo
