// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decimal integers from a level file, read in large blocks and parsed by
// hand: a level may hold millions of numbers. Separators are spaces, tabs and
// line breaks (carriage returns included, so CRLF and LF files read alike).

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace equilo {

class LevelTokens {
public:
    enum class Status {
        Number,       // value holds the integer
        End,          // end of file or a read error before the next token
        NotAnInteger, // a token that is not an optional sign and digits
        TooLarge,     // an integer outside the 32-bit range
    };

    explicit LevelTokens(std::FILE *file, std::size_t blockSize = 1 << 16);
    // The same reading of bytes in memory (which must outlive the tokens),
    // block by block through the same buffer.
    explicit LevelTokens(std::string_view bytes, std::size_t blockSize = 1 << 16);
    ~LevelTokens();
    LevelTokens(const LevelTokens &) = delete;
    LevelTokens &operator=(const LevelTokens &) = delete;

    // The common case, a number of up to seven digits followed by a
    // separator inside the current block, is read here in one 8-byte word
    // with no branch per digit; everything else by nextInGeneral.
    Status next(std::int32_t &value)
    {
        const char *data = buffer_.data();
        std::size_t pos = pos_;
        while (isSeparator(data[pos]))
            ++pos;
        const bool negative = data[pos] == '-';
        if (negative || data[pos] == '+')
            ++pos;
        const std::uint64_t word = wordAt(data + pos);
        const int digits = leadingDigits(word);
        if (digits == 0 || digits == 8 || pos + std::size_t(digits) >= end_ ||
            !isSeparator(char(word >> (8 * digits))))
            return nextInGeneral(value);
        const std::int32_t magnitude = digitsValue(word, digits);
        value = negative ? -magnitude : magnitude;
        pos_ = pos + std::size_t(digits);
        return Status::Number;
    }

    // Bytes consumed so far (the position after the last token read).
    std::uint64_t offset() const { return base_ + pos_; }
    bool readError() const { return error_; }

    static bool isSeparator(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

private:
    Status nextInGeneral(std::int32_t &value);

    // The eight bytes from p, the first in the lowest byte whatever the
    // machine's byte order.
    static std::uint64_t wordAt(const char *p)
    {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        return word;
    }

    // How many of the word's bytes, from the lowest, are decimal digits (8
    // when all are). A byte is a digit when its high half is 3 and adding 6
    // to it leaves the high half 3. A carry out of a byte only disturbs the
    // bytes after it, and it only comes from a byte that is not a digit.
    static int leadingDigits(std::uint64_t word)
    {
        constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0, kThrees = 0x3030303030303030,
                                kSixes = 0x0606060606060606;
        const std::uint64_t other = ((word & kHigh) ^ kThrees) | (((word + kSixes) & kHigh) ^ kThrees);
        return other == 0 ? 8 : std::countr_zero(other) / 8;
    }

    // The value of the word's first `digits` bytes (1 to 7), all digits: they
    // are moved to the top of the word behind leading zeros, and the eight
    // digits then combined pairwise by multiplication.
    static std::int32_t digitsValue(std::uint64_t word, int digits)
    {
        const std::uint64_t low = (std::uint64_t(1) << (8 * digits)) - 1;
        std::uint64_t v = ((word & low) - (0x3030303030303030 & low)) << (8 * (8 - digits));
        v = v * 10 + (v >> 8);
        constexpr std::uint64_t kMask = 0x000000FF000000FF;
        constexpr std::uint64_t kHundredAndMillion = 100 + (std::uint64_t(1000000) << 32);
        constexpr std::uint64_t kOneAndTenThousand = 1 + (std::uint64_t(10000) << 32);
        v = ((v & kMask) * kHundredAndMillion + ((v >> 16) & kMask) * kOneAndTenThousand) >> 32;
        return std::int32_t(v);
    }

    // Reads the next block once the current one is used up; false at the end.
    bool refill();

    std::FILE *file_ = nullptr;
    std::string_view bytes_; // what is left to read when there is no file
    std::size_t blockSize_;
    // Taken from the thread's spare buffer and given back at the end, so that
    // reading many levels allocates and clears it only once. It has room for
    // a block and kTail more bytes: the sentinel and what a word read from
    // the sentinel takes in.
    static constexpr std::size_t kTail = 8;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t base_ = 0;
    bool error_ = false;
};

} // namespace equilo
