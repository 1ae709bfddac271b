// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ChampionshipTable.h"
#include "championship/TableOrder.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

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

// The fast sort puts equal scores exactly where the exchange sort does, for
// tables of every shape: few scores or many, rising, falling, all equal.
TEST(ChampionshipTable, TheFastSortGivesTheExchangeSortsOrder)
{
    std::mt19937 random(7);
    struct Shape {
        const char *name;
        int count;
        int scores; // distinct scores drawn from
        int trend;  // 1 rising with the place, -1 falling, 0 none
    };
    const Shape shapes[] = {{"empty", 0, 1, 0},
                            {"one", 1, 1, 0},
                            {"two equal", 2, 1, 0},
                            {"few scores", 300, 4, 0},
                            {"many scores", 300, 1000, 0},
                            {"rising", 200, 50, 1},
                            {"falling", 200, 50, -1},
                            {"all equal", 100, 1, 0},
                            {"odd size", 37, 5, 0}};
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        for (int round = 0; round < 5; ++round) {
            std::vector<std::pair<int, int>> slow; // score, place in the store's order
            for (int i = 0; i < shape.count; ++i) {
                const int drawn = int(random() % unsigned(shape.scores));
                slow.push_back({shape.trend * i / 4 + drawn, i});
            }
            auto fast = slow;
            const auto score = [](const std::pair<int, int> &entry) { return entry.first; };
            exchangeSortByScore(slow, score);
            fastExchangeSortByScore(fast, score);
            ASSERT_EQ(fast, slow);
        }
    }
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
