// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/Accounts.h"

#include <gtest/gtest.h>

#include <vector>

namespace equilo {
namespace {

TEST(Accounts, AppendsInOrderAndKeepsPointersWhileGrowing)
{
    AccountList users(PasswordHashCost::minimum());
    EXPECT_EQ(users.count(), 0);
    users.clear(); // an empty list stays as it is
    EXPECT_TRUE(users.empty());

    Account *first = users.add("first", "pw");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(users.count(), 1);
    std::vector<Account *> seen{first};
    for (int i = 1; i < 2000; ++i)
        seen.push_back(users.addEncoded("u" + std::to_string(i), ""));
    ASSERT_EQ(users.count(), 2000);
    for (int i = 0; i < users.count(); ++i)
        EXPECT_EQ(users.at(i), seen[std::size_t(i)]);
    EXPECT_EQ(first->login, "first"); // still the same, still valid
    EXPECT_EQ(
        first->victories + first->defeats + first->tribunals + first->score + first->badguysCaptured, 0);

    users.clear();
    EXPECT_EQ(users.count(), 0);
    EXPECT_EQ(users.find("first"), nullptr);
}

TEST(Accounts, FindIsExactAndReturnsTheLastMatch)
{
    AccountList users(PasswordHashCost::minimum());
    Account *vasya = users.addEncoded("Вася", "");
    Account *bob = users.addEncoded("Bob", "");
    Account *laterBob = users.addEncoded("Bob", ""); // only stored data can hold twins
    users.addEncoded("", "");

    struct Case {
        const char *login;
        Account *expected;
    };
    const Case cases[] = {
        {"Вася", vasya},  {"вася", nullptr}, {"ВАСЯ", nullptr}, {"Bob", laterBob},
        {"bob", nullptr}, {"Bob ", nullptr}, {"Bo", nullptr},   {"", users.at(3)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(users.find(c.login), c.expected) << c.login;
        EXPECT_EQ(users.contains(c.login), c.expected != nullptr) << c.login;
    }
    EXPECT_NE(bob, laterBob);
}

TEST(Accounts, AddStoresNoPlainPassword)
{
    AccountList users(PasswordHashCost::minimum());
    Account *user = users.add("Пётр", "Тайна123");
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->encodedPassword.starts_with("$argon2id$")) << user->encodedPassword;
    EXPECT_EQ(user->encodedPassword.find("Тайна"), std::string::npos);
    EXPECT_TRUE(user->checkPassword("Тайна123"));

    Account *blank = users.add("blank", "");
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->encodedPassword, "");
    EXPECT_FALSE(blank->checkPassword(""));
}

} // namespace
} // namespace equilo
