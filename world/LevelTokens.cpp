#include "world/LevelTokens.h"

namespace equilo {

LevelTokens::LevelTokens(std::FILE *file, std::size_t blockSize)
    : file_(file), buffer_(blockSize > 0 ? blockSize : 1)
{
}

bool LevelTokens::refill()
{
    base_ += end_;
    pos_ = end_ = 0;
    if (error_)
        return false;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0) {
        error_ = std::ferror(file_) != 0;
        return false;
    }
    return true;
}

LevelTokens::Status LevelTokens::next(std::int32_t &value)
{
    for (;;) {
        while (pos_ < end_ && isSeparator(buffer_[pos_]))
            ++pos_;
        if (pos_ < end_)
            break;
        if (!refill())
            return Status::End;
    }

    bool negative = false;
    if (buffer_[pos_] == '-' || buffer_[pos_] == '+') {
        negative = buffer_[pos_] == '-';
        ++pos_;
    }
    // The magnitude stops growing once it is beyond any 32-bit value, so
    // long runs of digits cannot overflow it.
    constexpr std::int64_t kBeyond = std::int64_t(1) << 31;
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    bool stoppedAtOther = false;
    for (;;) {
        while (pos_ < end_) {
            const unsigned digit = unsigned(static_cast<unsigned char>(buffer_[pos_])) - '0';
            if (digit > 9) {
                stoppedAtOther = !isSeparator(buffer_[pos_]);
                break;
            }
            anyDigit = true;
            if (magnitude <= kBeyond)
                magnitude = magnitude * 10 + digit;
            ++pos_;
        }
        if (pos_ < end_ || !refill())
            break;
    }
    if (!anyDigit || stoppedAtOther)
        return Status::NotAnInteger;
    if (negative ? magnitude > kBeyond : magnitude >= kBeyond)
        return Status::TooLarge;
    value = std::int32_t(negative ? -magnitude : magnitude);
    return Status::Number;
}

} // namespace equilo
