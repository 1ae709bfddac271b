// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/Accounts.h"
#include "championship/StoredPassword.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

// Covers how passwords are stored and checked, both through accounts in an AccountList and
// directly on encoded hashes. Two accounts share one password, so different stored texts can only
// come from the salt. The account pointers are used after later additions, so the list must not
// move accounts it has handed out.
TEST(PasswordStorage, HashesAreSaltedAndCheckExactly)
{
    AccountList accounts(PasswordHashCost::minimum());
    Account *a = accounts.add("a", "Секрет");
    Account *b = accounts.add("b", "Секрет");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->encodedPassword, b->encodedPassword);
    EXPECT_EQ(storedPasswordForm(a->encodedPassword), StoredPasswordForm::Hash);

    struct Case {
        const char *typed;
        bool accepted;
    };
    const Case cases[] = {{"Секрет", true}, {"секрет", false}, {"Секрет ", false},
                          {"Секре", false}, {"", false},       {"\xFF", false}};
    for (const Case &c : cases)
        EXPECT_EQ(a->checkPassword(c.typed), c.accepted) << c.typed;
}

TEST(PasswordStorage, AHashAskingForAHugeCostIsRefusedAtOnce)
{
    const auto hash = hashPassword("pw", PasswordHashCost::minimum()).value();
    // The untouched hash opens, so the refusal below is due to the raised cost alone.
    ASSERT_TRUE(verifyPasswordHash(hash, "pw"));
    // The same hash with its cost raised to a billion passes.
    const auto costAt = hash.find(",t=");
    ASSERT_NE(costAt, std::string::npos);
    // Starts one past the comma that opens ",t=", and so finds the comma after the number.
    const auto costEnd = hash.find(',', costAt + 1);
    const std::string edited = hash.substr(0, costAt) + ",t=1000000000" + hash.substr(costEnd);
    // If the cost were honoured, this call would run a billion passes before it answered.
    EXPECT_FALSE(verifyPasswordHash(edited, "pw"));
}

TEST(PasswordStorage, UnusableTextsOpenNothing)
{
    // "017518100" is a digit code that would read as "A" in a reversible
    // encoding: a stored password is a hash or nothing.
    const char *texts[] = {
        "abc",      "12345678", "1abcdef00", "$argon2i$v=19$m=8,t=1,p=1$x$y", "$argon2id$broken",
        "017518100"};
    for (const char *text : texts) {
        AccountList accounts(PasswordHashCost::minimum());
        Account *user = accounts.addEncoded("x", text);
        // The typed words include some of the stored texts themselves, so a plain comparison would
        // be caught too.
        for (const char *typed : {"", "abc", "12345678", "x", "A", "017518100"})
            EXPECT_FALSE(user->checkPassword(typed)) << text << " / " << typed;
    }
    EXPECT_EQ(storedPasswordForm("abc"), StoredPasswordForm::Unusable);
    EXPECT_EQ(storedPasswordForm(""), StoredPasswordForm::Empty);
}

} // namespace
} // namespace equilo
