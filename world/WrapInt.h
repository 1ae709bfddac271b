// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 32-bit arithmetic that wraps like the machine does, without signed
// overflow: positions, velocities and page offsets are 32-bit values whose
// results stay the same for every ordinary game, while absurd steering or
// far-away coordinates wrap instead of being undefined.

#include <cstdint>

namespace equilo {

constexpr std::int32_t wrap32(std::int64_t v) { return std::int32_t(std::uint32_t(std::uint64_t(v))); }

constexpr std::int32_t wrapAdd(std::int32_t a, std::int32_t b) { return wrap32(std::int64_t(a) + b); }
constexpr std::int32_t wrapSub(std::int32_t a, std::int32_t b) { return wrap32(std::int64_t(a) - b); }
constexpr std::int32_t wrapMul(std::int32_t a, std::int32_t b) { return wrap32(std::int64_t(a) * b); }
// |INT32_MIN| stays INT32_MIN, as the two's-complement negation gives.
constexpr std::int32_t wrapAbs(std::int32_t a) { return a < 0 ? wrap32(-std::int64_t(a)) : a; }
constexpr std::int32_t wrapNeg(std::int32_t a) { return wrap32(-std::int64_t(a)); }

} // namespace equilo
