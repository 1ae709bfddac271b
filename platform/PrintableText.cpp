// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrintableText.h"

#include <cstdio>

namespace equilo {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0
// (overlong forms, surrogates and code points beyond U+10FFFF are not).
std::size_t sequenceLength(std::string_view text, char32_t &codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so text must not be empty; the loop in printableText ensures
    // that.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, codePoint = lead & 0x1f, minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, codePoint = lead & 0x0f, minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text stops here, before the loop could read past it.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        // Each continuation byte adds six low bits: for d0 98, 0x10 becomes 0x400, then 0x418.
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    // The lead byte alone can't rule these out: e0 80 af decodes to 0x2f, below the minimum of
    // 0x800.
    if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
        return 0;
    return length;
}

// Tests decoded code points, not bytes, since 0x80 to 0x9f also occur as continuation bytes in
// ordinary Cyrillic letters.
bool actsOnTerminal(char32_t c)
{
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f) || // C0, DEL, C1
           c == 0x200e || c == 0x200f || c == 0x061c ||         // direction marks
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string printableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t codePoint = 0;
        std::size_t length = sequenceLength(text, codePoint);
        const bool shown = length > 0 && !actsOnTerminal(codePoint);
        if (length == 0)
            length = 1; // a byte that is no UTF-8 is escaped alone
        if (shown) {
            out.append(text.substr(0, length));
        } else {
            // A well-formed character can land here too: U+202E comes out as \xe2\x80\xae.
            for (std::size_t i = 0; i < length; ++i) {
                char escaped[8];
                // Without the cast, a negative char would be sign-extended and print more than two
                // digits.
                std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
                out += escaped;
            }
        }
        text.remove_prefix(length);
    }
    return out;
}

} // namespace equilo
