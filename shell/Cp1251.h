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

// The same conversions into a buffer the caller keeps and wipes (what it held
// is wiped first), so that a password is never copied on the way out; false,
// with the buffer wiped, where the forms above give nothing. Use these for
// secrets: returning through an optional moves the text and leaves the bytes
// of a short one behind.
bool utf8ToCp1251(std::string_view utf8, std::string &bytes);
bool cp1251ToUtf8(std::string_view bytes, std::string &utf8);

} // namespace equilo
