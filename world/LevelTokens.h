// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decimal integers from a level file, read in large blocks and parsed by
// hand: a level may hold millions of numbers. Separators are spaces, tabs and
// line breaks (carriage returns included, so CRLF and LF files read alike).

#include <cstdint>
#include <cstdio>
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

    // The common case, a short number followed by a separator inside the
    // current block, is read here; everything else by nextInGeneral.
    Status next(std::int32_t &value)
    {
        const char *data = buffer_.data();
        std::size_t pos = pos_;
        while (isSeparator(data[pos]))
            ++pos;
        const bool negative = data[pos] == '-';
        if (negative || data[pos] == '+')
            ++pos;
        const std::size_t firstDigit = pos;
        std::int64_t magnitude = 0;
        unsigned digit;
        while ((digit = unsigned(static_cast<unsigned char>(data[pos])) - '0') <= 9 &&
               pos - firstDigit < 9) {
            magnitude = magnitude * 10 + digit;
            ++pos;
        }
        if (pos == firstDigit || pos >= end_ || !isSeparator(data[pos]))
            return nextInGeneral(value);
        value = std::int32_t(negative ? -magnitude : magnitude);
        pos_ = pos;
        return Status::Number;
    }

    // Bytes consumed so far (the position after the last token read).
    std::uint64_t offset() const { return base_ + pos_; }
    bool readError() const { return error_; }

    static bool isSeparator(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

private:
    Status nextInGeneral(std::int32_t &value);

    // Reads the next block once the current one is used up; false at the end.
    bool refill();

    std::FILE *file_ = nullptr;
    std::string_view bytes_; // what is left to read when there is no file
    std::size_t blockSize_;
    // Taken from the thread's spare buffer and given back at the end, so that
    // reading many levels allocates and clears it only once.
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t base_ = 0;
    bool error_ = false;
};

} // namespace equilo
