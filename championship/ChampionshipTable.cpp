// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ChampionshipTable.h"

#include "championship/TableOrder.h"

namespace equilo {

// Builds the championship table's text in two steps: pointers to the accounts are collected and
// sorted by record score, then each becomes six strings. No account is copied, so the ordered
// pointers are good only while the list keeps its accounts.
std::vector<const Account *> championshipOrder(const AccountList &accounts)
{
    std::vector<const Account *> order;
    order.reserve(std::size_t(accounts.count()));
    for (int i = 0; i < accounts.count(); ++i)
        order.push_back(accounts.at(i));
    // The sort moves pointers, so the account list itself keeps its order.
    exchangeSortByScore(order, [](const Account *user) { return user->totals.score; });
    return order;
}

std::vector<std::array<std::string, 6>> championshipRows(const AccountList &accounts)
{
    std::vector<std::array<std::string, 6>> rows;
    for (const Account *user : championshipOrder(accounts))
        rows.push_back({user->login, std::to_string(user->totals.score),
                        std::to_string(user->totals.caught), std::to_string(user->totals.victories),
                        std::to_string(user->totals.defeats), std::to_string(user->totals.tribunals)});
    return rows;
}

} // namespace equilo
