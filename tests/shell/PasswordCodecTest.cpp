/*
 * Checks the reversible digit encoding of passwords and the conversion between UTF-8 and code page
 * 1251 that prepares some of its input. encodePassword seeds the shared generator from a time in
 * seconds, then writes one random digit, two three-digit numbers per byte with the low nibble
 * first, and two closing digits; decodePassword uses only the numbers between those ends. Because
 * the generator is shared by the whole process, the test that compares its state first puts it
 * into a known one.
 */
#include "shell/PasswordCodec.h"
#include "shell/Cp1251.h"
#include "world/Random.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace equilo {
namespace {

// value() throws when the text has no form in the code page, so a mistyped literal fails its test
// instead of passing as an empty password.
std::string cp1251(const char *utf8) { return utf8ToCp1251(utf8).value(); }

TEST(PasswordCodec, EncodedLengthIsThreePlusSixPerByte)
{
    struct Case {
        std::string password;
        std::size_t length;
    };
    // An empty password gives an empty text, not three digits. The six Cyrillic letters take 12
    // bytes in UTF-8 but 6 here, hence 3 + 6 * 6 = 39.
    const Case cases[] = {{"", 0}, {"a", 9}, {"0123456789", 63}, {cp1251("Пароль"), 39}};
    for (const Case &c : cases) {
        const std::string encoded = encodePassword(c.password, 1234);
        EXPECT_EQ(encoded.size(), c.length) << c.password;
        EXPECT_EQ(encoded.find_first_not_of("0123456789"), std::string::npos) << encoded;
    }
}

TEST(PasswordCodec, RoundTripsEveryByteWhateverTheSeed)
{
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte.push_back(char(b));
    // 0x98 has no character in code page 1251; the codec must still carry it, since it works on
    // bytes.
    const std::string passwords[] = {"a",
                                     "secret password",
                                     "Ab1 !~",
                                     cp1251("Ёлка-Щука №5"),
                                     std::string("\xC0\xFF\x80\x98\xA8", 5),
                                     everyByte};
    // The last seed no longer fits in 32 bits, and the one before it is the largest that does.
    for (const std::string &password : passwords)
        for (const std::int64_t seconds : {0LL, 1LL, 1700000000LL, 4294967295LL, 4294967296LL + 77})
            EXPECT_EQ(decodePassword(encodePassword(password, seconds)), password) << seconds;
}

TEST(PasswordCodec, NumbersCarryNibbleFillerAndOffset)
{
    // Every number is F*32 + N*2 + offset with F in bits 5 and 6 and bit 0 clear.
    const std::string password = cp1251("Zя");
    const std::string encoded = encodePassword(password, 99);
    for (std::size_t i = 0; i < password.size(); ++i) {
        const auto byte = static_cast<unsigned char>(password[i]);
        const int low = std::stoi(encoded.substr(1 + 6 * i, 3)) - passwordOffset;
        const int high = std::stoi(encoded.substr(4 + 6 * i, 3)) - passwordOffset;
        // For 'Z' (0x5A) the low nibble is 10; with filler 2 the number is 2 * 32 + 10 * 2 = 84,
        // from which 84 >> 1 & 15 gives 10 and 84 >> 5 gives 2.
        for (const auto &[number, nibble] : {std::pair{low, byte & 15}, std::pair{high, byte >> 4}}) {
            EXPECT_EQ(number & 1, 0);
            EXPECT_EQ((number >> 1) & 15, nibble);
            EXPECT_LT(number >> 5, passwordFillerRange);
        }
    }
}

TEST(PasswordCodec, DecodesHandMadeTextsAndIgnoresTheRandomEnds)
{
    const auto field = [](int value) { return std::to_string(value); };
    // 'A' is 0x41: low nibble 1, high nibble 4; fillers 0 and 3.
    const std::string group = field(passwordOffset + 2) + field(passwordOffset + 8 + 96);
    EXPECT_EQ(decodePassword("0" + group + "00"), "A");
    EXPECT_EQ(decodePassword("9" + group + "57"), "A");
    EXPECT_EQ(decodePassword("x" + group + "yz"), "A"); // the ends are never read
    const std::string encoded = encodePassword("hello", 5);
    std::string changed = encoded;
    // Picks a digit that surely differs from the random one already there.
    changed.front() = encoded.front() == '3' ? '4' : '3';
    changed.back() = encoded.back() == '1' ? '2' : '1';
    EXPECT_EQ(decodePassword(changed), "hello");
}

TEST(PasswordCodec, MalformedTextsDecodeToNothing)
{
    const std::string good = encodePassword("ab", 7); // 15 digits
    // The first entries fail by length, which must be 3 + 6n; the later ones have a valid length
    // and fail by a character inside a number.
    const std::string cases[] = {
        "",
        "1",
        "123",
        "12345678",
        "1234567890",
        good + "1",
        good.substr(0, 14),
        "0" + std::string("17a181") + "00",             // letter in the first number
        "0" + std::string("1751x1") + "00",             // letter in the second number
        good.substr(0, 7) + "1 5181" + good.substr(13), // blank inside the second group
        "0" + std::string("---181") + "00",             // a sign with no digits
    };
    for (const std::string &text : cases)
        EXPECT_EQ(decodePassword(text), "") << '"' << text << '"';
    // A sign followed by digits is still a number, as the older reader took it.
    EXPECT_EQ(decodePassword("0-01181" + std::string("00")).size(), 1u);
}

TEST(PasswordCodec, SeedsTheSharedGeneratorOnlyForANonEmptyPassword)
{
    Random &random = processRandom();
    // Seeding and drawing once gives a state that any further seeding or draw inside
    // encodePassword would visibly change.
    random.seed(42);
    random.draw();
    const auto before = random.state();
    EXPECT_EQ(encodePassword("", 1000), "");
    EXPECT_EQ(random.state(), before);

    // One draw for the leading digit, two per byte, one for the trailing number.
    encodePassword("abc", 1000);
    Random expected;
    expected.seed(1000);
    for (int i = 0; i < 1 + 2 * 3 + 1; ++i)
        expected.draw();
    EXPECT_EQ(random.state(), expected.state());
    // The same second gives the same text.
    EXPECT_EQ(encodePassword("abc", 1000), encodePassword("abc", 1000));
}

TEST(Cp1251, MatchesTheSystemConverterForEveryByte)
{
    iconv_t converter = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(converter, iconv_t(-1));
    for (int b = 1; b < 256; ++b) {
        char in[1] = {char(b)};
        char out[8] = {};
        char *inPtr = in;
        char *outPtr = out;
        // iconv moves the pointers and lowers the counts, so they are set anew for each byte;
        // sizeof out - outLeft is then the length written.
        std::size_t inLeft = 1, outLeft = sizeof out;
        const bool converted = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != std::size_t(-1);
        const auto ours = cp1251ToUtf8(std::string(1, char(b)));
        EXPECT_EQ(ours.has_value(), converted) << b;
        if (ours && converted) {
            EXPECT_EQ(*ours, std::string(out, sizeof out - outLeft)) << b;
            EXPECT_EQ(utf8ToCp1251(*ours), std::string(1, char(b))) << b;
        }
    }
    iconv_close(converter);
}

TEST(Cp1251, RefusesWhatTheCodePageCannotHold)
{
    EXPECT_EQ(cp1251("АЯаяЁё№"), "\xC0\xDF\xE0\xFF\xA8\xB8\xB9");
    // In order: characters outside the code page, a lone continuation byte, a cut sequence, an
    // overlong form, a surrogate, and a five-byte form after valid letters, where the good start
    // must not be returned alone.
    const char *refused[] = {"日本",     "\x80",         "\xD0",
                             "\xC0\x80", "\xED\xA0\x80", "ok\xF8\x88\x80\x80\x80"};
    for (const char *text : refused)
        EXPECT_FALSE(utf8ToCp1251(text).has_value()) << text;
    EXPECT_FALSE(cp1251ToUtf8("\x98").has_value());
}

} // namespace
} // namespace equilo
