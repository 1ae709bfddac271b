// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole decimal number of a stored text: digits with an optional '-',
// nothing before or after, within the range of Int.

#include <charconv>
#include <optional>
#include <string_view>

namespace equilo {

template <typename Int>
std::optional<Int> parseInteger(std::string_view text)
{
    Int value{};
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace equilo
