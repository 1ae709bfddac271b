// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text kept on one line of a line-based file: a backslash is written
// doubled and every control byte as a backslash, 'x' and two hex digits;
// all else as it is.

#include <optional>
#include <string>
#include <string_view>

namespace equilo {

std::string escapeText(std::string_view text);

// The text an escaped line holds; nothing when an escape is malformed.
std::optional<std::string> unescapeText(std::string_view text);

} // namespace equilo
