// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/Score.h"

#include <limits>

namespace equilo {

namespace {

// a x b, saturated to the 64-bit range when it does not fit.
std::int64_t saturatingMul(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    // Factors of different sign overflow downwards, those of equal sign upwards.
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
}

} // namespace

std::int32_t scoredSeconds(std::int64_t elapsedMs)
{
    constexpr std::int64_t kSecondsPerDay = 24 * 3600;
    // A negative span counts as 0. For 90061000 ms the 90061 seconds lose one day of 86400 and
    // leave 3661.
    const std::int64_t seconds = (elapsedMs < 0 ? 0 : elapsedMs / 1000) % kSecondsPerDay;
    return seconds < 1 ? 1 : std::int32_t(seconds);
}

std::int32_t matchScore(const MatchState &state, std::int64_t elapsedMs)
{
    // Widened to 64 bits before subtracting, so extreme edges cannot overflow. An area of 790 x
    // 420 gives 605; with 3 caught in 10 seconds the points are 605 x 32 x 3 = 58080 and the score
    // 5808.
    const std::int64_t halfPerimeter = (std::int64_t(state.level.areaRight) - state.level.areaLeft +
                                        std::int64_t(state.level.areaBottom) - state.level.areaTop) /
                                       2;
    const std::int64_t points = saturatingMul(saturatingMul(halfPerimeter, 32), state.tally.caughtCount);
    // scoredSeconds returns at least 1, so this never divides by zero.
    const std::int64_t score = points / scoredSeconds(elapsedMs);
    if (score > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (score < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(score);
}

} // namespace equilo
