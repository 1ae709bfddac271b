#pragma once
// Decimal integers from a level file, read in large blocks and parsed by
// hand: a level may hold millions of numbers. Separators are spaces, tabs and
// line breaks (carriage returns included, so CRLF and LF files read alike).

#include <cstdint>
#include <cstdio>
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

    Status next(std::int32_t &value);

    // Bytes consumed so far (the position after the last token read).
    std::uint64_t offset() const { return base_ + pos_; }
    bool readError() const { return error_; }

    static bool isSeparator(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

private:
    // Reads the next block once the current one is used up; false at the end.
    bool refill();

    std::FILE *file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t base_ = 0;
    bool error_ = false;
};

} // namespace equilo
