/*
 * Ranks a list's accounts by score, highest first, and turns that ranking into rows of text. The
 * ranking holds pointers to accounts the list still owns, so it must not outlive them.
 */
#include "shell/ChampionshipTable.h"

#include <utility>

namespace equilo {

std::vector<const Account *> championshipOrder(const AccountList &users)
{
    std::vector<const Account *> order;
    order.reserve(std::size_t(users.count()));
    for (int i = 0; i < users.count(); ++i)
        order.push_back(users.at(i));
    const std::size_t count = order.size();
    // After pass i, place i holds the highest score left: 5, 9, 7 becomes 9, 5, 7, then 9, 7, 5.
    // Equal scores may change their order: 5a, 5b, 9 gives 9, 5b, 5a.
    for (std::size_t i = 0; i + 1 < count; ++i)
        for (std::size_t j = i; j < count; ++j)
            if (order[i]->score < order[j]->score)
                std::swap(order[i], order[j]);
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
