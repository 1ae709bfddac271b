// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/Accounts.h"

#include <gtest/gtest.h>

#include <vector>

namespace equilo {
namespace {

// Builds account lists in memory and checks three rules: entries keep their order and their
// addresses as the list grows, lookup by login is exact and favours the latest twin, and a
// password is held only in encoded form. Each test makes its own list at the minimum hash cost, so
// hashing stays quick and no state passes between tests.
TEST(Accounts, AppendsInOrderAndKeepsPointersWhileGrowing)
{
    AccountList accounts(PasswordHashCost::minimum());
    EXPECT_EQ(accounts.count(), 0);
    accounts.clear(); // an empty list stays as it is
    EXPECT_TRUE(accounts.empty());

    Account *first = accounts.add("first", "pw");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(accounts.count(), 1);
    std::vector<Account *> seen{first};
    for (int i = 1; i < 2000; ++i)
        seen.push_back(accounts.addEncoded("u" + std::to_string(i), ""));
    ASSERT_EQ(accounts.count(), 2000);
    for (int i = 0; i < accounts.count(); ++i)
        EXPECT_EQ(accounts.at(i), seen[std::size_t(i)]);
    EXPECT_EQ(first->login, "first"); // still the same, still valid
    EXPECT_EQ(first->totals.victories + first->totals.defeats + first->totals.tribunals +
                  first->totals.score + first->totals.caught,
              0);

    accounts.clear();
    EXPECT_EQ(accounts.count(), 0);
    EXPECT_EQ(accounts.find("first"), nullptr);
}

TEST(Accounts, FindIsExactAndReturnsTheLastMatch)
{
    AccountList accounts(PasswordHashCost::minimum());
    Account *vasya = accounts.addEncoded("Вася", "");
    Account *bob = accounts.addEncoded("Bob", "");
    Account *laterBob = accounts.addEncoded("Bob", ""); // only stored data can hold twins
    accounts.addEncoded("", "");

    struct Case {
        const char *login;
        Account *expected;
    };
    // The two Bobs sit at indexes 1 and 2, and the lookup must give the one at 2. The empty login
    // is an ordinary key here and finds index 3, while a trailing space, a shorter prefix or
    // another letter case finds nothing.
    const Case cases[] = {
        {"Вася", vasya},  {"вася", nullptr}, {"ВАСЯ", nullptr}, {"Bob", laterBob},
        {"bob", nullptr}, {"Bob ", nullptr}, {"Bo", nullptr},   {"", accounts.at(3)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(accounts.find(c.login), c.expected) << c.login;
        EXPECT_EQ(accounts.contains(c.login), c.expected != nullptr) << c.login;
    }
    EXPECT_NE(bob, laterBob);
}

TEST(Accounts, AddStoresNoPlainPassword)
{
    AccountList accounts(PasswordHashCost::minimum());
    Account *user = accounts.add("Пётр", "Тайна123");
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->encodedPassword.starts_with("$argon2id$")) << user->encodedPassword;
    EXPECT_EQ(user->encodedPassword.find("Тайна"), std::string::npos);
    EXPECT_TRUE(user->checkPassword("Тайна123"));

    Account *blank = accounts.add("blank", "");
    ASSERT_NE(blank, nullptr);
    // An empty password is encoded as an empty string, and that encoding matches no input, not
    // even the empty one.
    EXPECT_EQ(blank->encodedPassword, "");
    EXPECT_FALSE(blank->checkPassword(""));
}

} // namespace
} // namespace equilo
