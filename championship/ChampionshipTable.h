// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The championship table: accounts ordered by record score, highest first,
// and the six texts of each row.

#include "championship/Accounts.h"
#include "platform/Texts.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

inline constexpr std::array<std::string_view, 6> championshipTitles = {
    markedText("ChampionshipTable", "Кто"),       markedText("ChampionshipTable", "очки"),
    markedText("ChampionshipTable", "поймал"),    markedText("ChampionshipTable", "побед"),
    markedText("ChampionshipTable", "поражений"), markedText("ChampionshipTable", "трибуналов")};

// The accounts in table order. The order is that of a plain exchange sort
// on the list order, which does not keep equal scores in list order.
std::vector<const Account *> championshipOrder(const AccountList &accounts);

// One row per account in table order: login, score, caught, victories,
// defeats, tribunals.
std::vector<std::array<std::string, 6>> championshipRows(const AccountList &accounts);

} // namespace equilo
