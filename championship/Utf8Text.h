// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text a club keeps as it is: well-formed UTF-8 (shortest forms, no
// surrogates, nothing beyond U+10FFFF) without control characters.

#include <string_view>

namespace equilo {

bool validUtf8WithoutControls(std::string_view text);

} // namespace equilo
