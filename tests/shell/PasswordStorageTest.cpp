/*
 * Checks that stored passwords are told apart by form, verified exactly and upgraded from the
 * older encoding. Accounts enter an AccountList through add, which hashes a typed password, or
 * through addEncoded, which is given a stored text; checkPassword then decides each attempt. An
 * older text still logs its player in, and hashFromLegacy turns it into a hash matching the same
 * password.
 */
#include "shell/Accounts.h"
#include "shell/Cp1251.h"
#include "shell/PasswordCodec.h"
#include "shell/StoredPassword.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

// The password must be representable in CP1251, since value() is taken without a check.
std::string legacyEncoding(const char *utf8Password, std::int64_t seconds = 1700000000)
{
    return encodePassword(utf8ToCp1251(utf8Password).value(), seconds);
}

TEST(PasswordStorage, HashesAreSaltedAndCheckExactly)
{
    AccountList users(PasswordHashCost::minimum());
    Account *a = users.add("a", "Секрет");
    // The pointer a is used again after this add, so the list must not move existing accounts when
    // it grows.
    Account *b = users.add("b", "Секрет");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->encodedPassword, b->encodedPassword);
    EXPECT_EQ(storedPasswordForm(a->encodedPassword), StoredPasswordForm::Hash);

    struct Case {
        const char *typed;
        bool accepted;
    };
    // Near misses: other case, a trailing space, one letter short, empty, and a byte that is not
    // valid UTF-8.
    const Case cases[] = {{"Секрет", true}, {"секрет", false}, {"Секрет ", false},
                          {"Секре", false}, {"", false},       {"\xFF", false}};
    for (const Case &c : cases)
        EXPECT_EQ(a->checkPassword(c.typed), c.accepted) << c.typed;
}

TEST(PasswordStorage, OlderEncodingStillLogsIn)
{
    AccountList users(PasswordHashCost::minimum());
    Account *user = users.addEncoded("old", legacyEncoding("Ёжик в тумане"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(storedPasswordForm(user->encodedPassword), StoredPasswordForm::Legacy);
    EXPECT_TRUE(user->checkPassword("Ёжик в тумане"));
    EXPECT_FALSE(user->checkPassword("ёжик в тумане"));
    EXPECT_FALSE(user->checkPassword("Ёжик в туман"));
    EXPECT_FALSE(user->checkPassword("日本")); // not even representable in the old form
}

TEST(PasswordStorage, OlderEncodingIsReplacedByAnEquivalentHash)
{
    const std::string legacy = legacyEncoding("Пароль-1");
    const auto hash = hashFromLegacy(legacy, PasswordHashCost::minimum());
    ASSERT_TRUE(hash.has_value());
    EXPECT_EQ(storedPasswordForm(*hash), StoredPasswordForm::Hash);
    // The typed text is UTF-8 while the legacy text was built from CP1251 bytes, so the upgrade
    // must bridge the two encodings.
    EXPECT_TRUE(storedPasswordMatches(*hash, "Пароль-1"));
    EXPECT_FALSE(storedPasswordMatches(*hash, "пароль-1"));

    // Nothing to upgrade: a hash, an unusable text, a byte nobody can type.
    EXPECT_FALSE(hashFromLegacy(*hash, PasswordHashCost::minimum()).has_value());
    EXPECT_FALSE(hashFromLegacy("garbage", PasswordHashCost::minimum()).has_value());
    // CP1251 leaves 0x98 unassigned, so the raw bytes go straight to encodePassword, bypassing
    // legacyEncoding.
    EXPECT_FALSE(hashFromLegacy(encodePassword("a\x98", 3), PasswordHashCost::minimum()).has_value());
}

TEST(PasswordStorage, AHashAskingForAHugeCostIsRefusedAtOnce)
{
    const auto hash = hashPassword("pw", PasswordHashCost::minimum()).value();
    ASSERT_TRUE(verifyPasswordHash(hash, "pw"));
    // The same hash with its cost raised to a billion passes.
    const auto costAt = hash.find(",t=");
    ASSERT_NE(costAt, std::string::npos);
    // Searching from costAt + 1 skips the comma that opens ",t="; "m=8,t=1,p=1" becomes
    // "m=8,t=1000000000,p=1".
    const auto costEnd = hash.find(',', costAt + 1);
    const std::string edited = hash.substr(0, costAt) + ",t=1000000000" + hash.substr(costEnd);
    EXPECT_FALSE(verifyPasswordHash(edited, "pw"));
}

TEST(PasswordStorage, UnusableTextsOpenNothing)
{
    const char *texts[] = {"abc", "12345678", "1abcdef00", "$argon2i$v=19$m=8,t=1,p=1$x$y",
                           "$argon2id$broken"};
    for (const char *text : texts) {
        AccountList users(PasswordHashCost::minimum());
        Account *user = users.addEncoded("x", text);
        // Two attempts equal a stored text, so comparing it as plain text would fail here.
        for (const char *typed : {"", "abc", "12345678", "x"})
            EXPECT_FALSE(user->checkPassword(typed)) << text << " / " << typed;
    }
    EXPECT_EQ(storedPasswordForm("abc"), StoredPasswordForm::Unusable);
    EXPECT_EQ(storedPasswordForm(""), StoredPasswordForm::Empty);
}

} // namespace
} // namespace equilo
