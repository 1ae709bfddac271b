// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ChampionshipTable.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

std::string orderOf(const std::vector<std::pair<const char *, int>> &scores)
{
    AccountList accounts(PasswordHashCost::minimum());
    for (const auto &[login, score] : scores)
        accounts.addEncoded(login, "")->totals.score = score;
    std::string order;
    for (const Account *user : championshipOrder(accounts))
        order += user->login;
    return order;
}

TEST(ChampionshipTable, OrdersByScoreWithTheExchangeSort)
{
    EXPECT_EQ(orderOf({}), "");
    EXPECT_EQ(orderOf({{"A", 3}}), "A");
    EXPECT_EQ(orderOf({{"A", 5}, {"B", 9}, {"C", 9}}), "BCA");
    // Equal scores need not keep list order: C comes before A.
    EXPECT_EQ(orderOf({{"A", 2}, {"B", 1}, {"C", 2}, {"D", 3}}), "DCAB");
    EXPECT_EQ(orderOf({{"A", -1}, {"B", 0}, {"C", -5}}), "BAC");
}

TEST(ChampionshipTable, RowsHoldTheSixColumns)
{
    AccountList accounts(PasswordHashCost::minimum());
    Account *low = accounts.addEncoded("Вася", "");
    low->totals.score = 10;
    Account *high = accounts.addEncoded("Петя", "");
    high->totals = {7, 3, 2, 1, 250};
    const auto rows = championshipRows(accounts);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::array<std::string, 6>{"Петя", "250", "7", "3", "2", "1"}));
    EXPECT_EQ(rows[1][0], "Вася");
    EXPECT_EQ(championshipTitles[5], "трибуналов");
}

} // namespace
} // namespace equilo
