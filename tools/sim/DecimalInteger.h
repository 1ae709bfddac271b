// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole decimal number from a command-line or key-script word.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace equilo::sim {

// The value when the whole text is one 64-bit decimal integer.
inline std::optional<std::int64_t> parseInteger(const std::string &text)
{
    std::int64_t value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace equilo::sim
