// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's random generator: a 64-bit linear congruential generator whose
// sequence is part of the game's behaviour (the levels depend on it), so it is written out here rather
// than taken from <random>.

#include <cstdint>

namespace equilo {

class Random {
public:
    static constexpr std::uint64_t kMultiplier = (std::uint64_t(346) << 32) + 20021u;

    // The state becomes the seed's low 32 bits, the upper 32 bits zero.
    void seed(std::int64_t seconds) { state_ = std::uint32_t(std::uint64_t(seconds)); }

    // 0 .. 2147483647: bits 32 to 62 of the advanced state.
    std::int32_t draw()
    {
        state_ = state_ * kMultiplier + 1u;
        return std::int32_t((state_ >> 32) & 0x7FFFFFFFu);
    }

    // A draw modulo n (truncating); 0 without a draw when n is 0.
    std::int32_t below(std::int32_t n)
    {
        if (n == 0)
            return 0;
        return draw() % n; // draw() >= 0, so no overflow for any n
    }

    std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_ = 0;
};

// The one generator the level reader and the random level share: a draw by one changes what the others
// see next. Each thread has its own.
Random &processRandom();

} // namespace equilo
