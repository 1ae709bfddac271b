// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line for a terminal or a log made of text that may be hostile: a path or
// an argument given on the command line, or a name read from a file. Bytes
// that a terminal would act on (control characters, escape sequences, C1
// controls, the marks that reverse the direction of text) and bytes that are
// no UTF-8 become "\xNN", one for each byte; every other character, Russian
// included, stays as it is.

#include <string>
#include <string_view>

namespace equilo {

std::string printableText(std::string_view text);

} // namespace equilo
