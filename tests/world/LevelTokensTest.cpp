// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a level file into integers: the same tokens whatever the block
// size, so numbers cut by a block end read like any other, and the same as
// a plain reading of the text.
#include "world/LevelTokens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace equilo {
namespace {

struct Token {
    LevelTokens::Status status;
    std::int32_t value;
    bool operator==(const Token &) const = default;
};

std::vector<Token> tokensIn(LevelTokens &tokens)
{
    std::vector<Token> out;
    for (;;) {
        std::int32_t value = 0;
        const LevelTokens::Status status = tokens.next(value);
        if (status == LevelTokens::Status::End)
            break;
        out.push_back({status, status == LevelTokens::Status::Number ? value : 0});
        if (status != LevelTokens::Status::Number)
            break; // the reader stops at the first bad token
    }
    return out;
}

// The tokens of the text read from a file; the same bytes read from memory
// must give the same ones.
std::vector<Token> tokensOf(const std::string &text, std::size_t blockSize)
{
    std::FILE *file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    std::vector<Token> fromFile;
    {
        LevelTokens tokens(file, blockSize);
        fromFile = tokensIn(tokens);
    }
    std::fclose(file);
    LevelTokens inMemory(text, blockSize);
    EXPECT_EQ(tokensIn(inMemory), fromFile) << "from memory";
    return fromFile;
}

using S = LevelTokens::Status;

TEST(LevelTokens, ReadsTheSameAtEveryBlockSize)
{
    const struct {
        const char *text;
        std::vector<Token> expected;
    } cases[] = {
        {"0 12\r\n-7\t+3\n", {{S::Number, 0}, {S::Number, 12}, {S::Number, -7}, {S::Number, 3}}},
        {"2147483647 -2147483648", {{S::Number, INT32_MAX}, {S::Number, INT32_MIN}}},
        {"2147483648", {{S::TooLarge, 0}}},
        {"-2147483649 5", {{S::TooLarge, 0}}},
        {"000000000000000000042 -0", {{S::Number, 42}, {S::Number, 0}}},
        {"99999999999999999999999", {{S::TooLarge, 0}}},
        {"123456789 1234567890", {{S::Number, 123456789}, {S::Number, 1234567890}}},
        {"12a 4", {{S::NotAnInteger, 0}}},
        {"5 - 6", {{S::Number, 5}, {S::NotAnInteger, 0}}},
        {"7 +", {{S::Number, 7}, {S::NotAnInteger, 0}}},
        {"  \n\n ", {}},
        {"17", {{S::Number, 17}}},
        // Seven, eight and nine digits, and the bytes just beside the digits
        // (after a first number: the first token of a file starts a block).
        {"1 1234567 12345678 -98765432 +123456789 7",
         {{S::Number, 1},
          {S::Number, 1234567},
          {S::Number, 12345678},
          {S::Number, -98765432},
          {S::Number, 123456789},
          {S::Number, 7}}},
        {"1 0009 900 1", {{S::Number, 1}, {S::Number, 9}, {S::Number, 900}, {S::Number, 1}}},
        {"1 12/ 4", {{S::Number, 1}, {S::NotAnInteger, 0}}},
        {"1 12: 4", {{S::Number, 1}, {S::NotAnInteger, 0}}},
        {"1 1234567@ 4", {{S::Number, 1}, {S::NotAnInteger, 0}}},
        {"3 4\xff\xfa 5", {{S::Number, 3}, {S::NotAnInteger, 0}}},
        {"6 \xfa"
         "9 5",
         {{S::Number, 6}, {S::NotAnInteger, 0}}},
        {"1 -\x30\x39 -\x2f", {{S::Number, 1}, {S::Number, -9}, {S::NotAnInteger, 0}}},
    };
    for (const auto &c : cases)
        for (std::size_t block :
             {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5), std::size_t(1) << 16}) {
            SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in blocks of " << block);
            EXPECT_EQ(tokensOf(c.text, block), c.expected);
        }
}

TEST(LevelTokens, AZeroByteInsideTheTextIsNotASeparator)
{
    const std::string text("8 4\0 9", 6);
    for (std::size_t block : {std::size_t(1), std::size_t(4), std::size_t(64)})
        EXPECT_EQ(tokensOf(text, block), (std::vector<Token>{{S::Number, 8}, {S::NotAnInteger, 0}}))
            << block;
}

TEST(LevelTokens, ALongGeneratedFileReadsAsWritten)
{
    std::mt19937 random(3);
    std::string text;
    std::vector<Token> written;
    const char *separators[] = {" ", "\n", "\r\n", "\t", "   "};
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t magnitude = random() % 3 == 0 ? std::int64_t(random()) % 2147483648LL
                                                         : std::int64_t(random() % 100000);
        const bool negative = random() % 2 == 0;
        text += (negative ? "-" : random() % 5 == 0 ? "+" : "") + std::to_string(magnitude);
        text += separators[random() % 5];
        written.push_back({S::Number, std::int32_t(negative ? -magnitude : magnitude)});
    }
    for (std::size_t block : {std::size_t(7), std::size_t(4096), std::size_t(1) << 16})
        EXPECT_EQ(tokensOf(text, block), written) << block;
}

} // namespace
} // namespace equilo
