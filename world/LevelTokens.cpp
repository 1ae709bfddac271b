// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/LevelTokens.h"

#include <algorithm>

namespace equilo {

namespace {

thread_local std::vector<char> spareBuffer;

} // namespace

// After the data read the buffer holds a zero, a sentinel that is neither
// digit nor separator, so the scanning loops need no bounds test of their own
// and only look at the end when they stop on it; the bytes after it only
// fill the word that next() reads there.
LevelTokens::LevelTokens(std::FILE *file, std::size_t blockSize)
    : file_(file), blockSize_(blockSize > 0 ? blockSize : 1), buffer_(std::move(spareBuffer))
{
    spareBuffer = {};
    if (buffer_.size() < blockSize_ + kTail)
        buffer_.resize(blockSize_ + kTail);
    buffer_[0] = '\0';
}

LevelTokens::LevelTokens(std::string_view bytes, std::size_t blockSize) : LevelTokens(nullptr, blockSize)
{
    bytes_ = bytes;
}

LevelTokens::~LevelTokens()
{
    if (buffer_.size() >= spareBuffer.size())
        spareBuffer = std::move(buffer_);
}

bool LevelTokens::refill()
{
    base_ += end_;
    pos_ = end_ = 0;
    if (error_)
        return false;
    if (file_) {
        end_ = std::fread(buffer_.data(), 1, blockSize_, file_);
    } else {
        end_ = std::min(blockSize_, bytes_.size());
        std::copy_n(bytes_.data(), end_, buffer_.data());
        bytes_.remove_prefix(end_);
    }
    buffer_[end_] = '\0';
    if (end_ == 0) {
        error_ = file_ && std::ferror(file_) != 0;
        return false;
    }
    return true;
}

LevelTokens::Status LevelTokens::nextInGeneral(std::int32_t &value)
{
    for (;;) {
        while (isSeparator(buffer_[pos_]))
            ++pos_;
        if (pos_ < end_)
            break; // a zero inside the data is a character like any other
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
        const char *data = buffer_.data();
        std::size_t pos = pos_;
        unsigned digit;
        while ((digit = unsigned(static_cast<unsigned char>(data[pos])) - '0') <= 9) {
            if (magnitude <= kBeyond)
                magnitude = magnitude * 10 + digit;
            ++pos;
        }
        anyDigit = anyDigit || pos != pos_;
        pos_ = pos;
        if (pos_ < end_) {
            stoppedAtOther = !isSeparator(data[pos_]);
            break;
        }
        // Stopped on the sentinel: the token may go on in the next block.
        if (!refill())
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
