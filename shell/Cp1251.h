#pragma once
// Conversion between UTF-8 and the single-byte Cyrillic code page 1251, the
// byte form older account data used for passwords. Both directions reserve
// their output up front so that a secret is never left behind in a
// reallocated buffer.

#include <optional>
#include <string>
#include <string_view>

namespace equilo {

// Nothing when the text is not valid UTF-8 or holds a character the code
// page lacks.
std::optional<std::string> utf8ToCp1251(std::string_view utf8);

// Nothing when the bytes hold 0x98, the one byte the code page leaves unassigned.
std::optional<std::string> cp1251ToUtf8(std::string_view bytes);

} // namespace equilo
