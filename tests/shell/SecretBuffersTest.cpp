// Passwords leave no readable bytes behind: neither in a string they were
// moved out of, nor in a buffer a failed conversion had partly filled.

#include "shell/Cp1251.h"
#include "shell/PasswordCodec.h"
#include "shell/WipeSecret.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace equilo {
namespace {

// True when every byte the string's buffer can hold is zero.
bool wholeBufferIsZero(const std::string &text)
{
    return std::all_of(text.data(), text.data() + text.capacity(), [](char c) { return c == 0; });
}

TEST(SecretBuffers, TakingAStringWipesWhatTheMoveLeavesBehind)
{
    // A short string is copied, not handed over, by a move: its bytes would
    // stay in the source. A long one hands its buffer over.
    for (const char *password : {"short", "a password long enough for the heap"}) {
        std::string source = password;
        const SecretText secret(std::move(source));
        EXPECT_EQ(secret.get(), password);
        EXPECT_TRUE(wholeBufferIsZero(source)) << password;
    }
}

TEST(SecretBuffers, ConversionsIntoABufferWipeItWhenTheyFail)
{
    // Each fails after some bytes were already written; the buffer starts
    // with other text, which must not survive either.
    const std::string goodGroup = "175181"; // "A"
    const std::string partlyDecodable = "0" + goodGroup + goodGroup + "1x5181" + "00";
    struct Case {
        const char *name;
        std::function<bool(std::string &)> convert;
    };
    const Case cases[] = {
        {"decodePassword",
         [&](std::string &out) {
             decodePassword(partlyDecodable, out);
             return !out.empty();
         }},
        {"utf8ToCp1251", [](std::string &out) { return utf8ToCp1251("Пароль 日本", out); }},
        {"cp1251ToUtf8", [](std::string &out) { return cp1251ToUtf8("\xCF\xE0\xF0\x98", out); }},
    };
    for (const Case &c : cases) {
        std::string out = "an older secret";
        EXPECT_FALSE(c.convert(out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        EXPECT_TRUE(wholeBufferIsZero(out)) << c.name;
    }
}

TEST(SecretBuffers, ConversionsIntoABufferGiveWhatTheOtherFormsGive)
{
    std::string bytes, utf8, decoded;
    ASSERT_TRUE(utf8ToCp1251("Ёжик", bytes));
    EXPECT_EQ(bytes, utf8ToCp1251("Ёжик").value());
    ASSERT_TRUE(cp1251ToUtf8(bytes, utf8));
    EXPECT_EQ(utf8, "Ёжик");
    decodePassword(encodePassword(bytes, 1700000000), decoded);
    EXPECT_EQ(decoded, bytes);
}

} // namespace
} // namespace equilo
