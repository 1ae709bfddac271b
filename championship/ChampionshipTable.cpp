// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ChampionshipTable.h"

#include "championship/TableOrder.h"

namespace equilo {

// The table is built as pointers into users, so sorting leaves the account list in its own order
// and the result is good only while those accounts live. The rows copy their texts out of that
// order and outlast the list; an empty list gives no rows.
std::vector<const Account *> championshipOrder(const AccountList &users)
{
    std::vector<const Account *> order;
    order.reserve(std::size_t(users.count()));
    for (int i = 0; i < users.count(); ++i)
        order.push_back(users.at(i));
    exchangeSortByScore(order, [](const Account *user) { return user->score; });
    return order;
}

std::vector<std::array<std::string, 6>> championshipRows(const AccountList &users)
{
    std::vector<std::array<std::string, 6>> rows;
    for (const Account *user : championshipOrder(users))
        rows.push_back({user->login, std::to_string(user->score), std::to_string(user->badguysCaptured),
                        std::to_string(user->victories), std::to_string(user->defeats),
                        std::to_string(user->tribunals)});
    return rows;
}

} // namespace equilo
