// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generator's own pixel font: 5x7 capitals (Latin and Cyrillic), a few
// lower-case letters and digits, and a 3x5 font for tiny plates.

#include <string_view>
#include <vector>

namespace artgen {

struct Glyph {
    int width = 0;
    int height = 0;
    const char *const *rows = nullptr; // '#' is ink, '.' is paper
};

// The glyph of a code point, or an empty glyph (a space) when the font has none.
Glyph glyphFor(char32_t codePoint, bool small);

// Decodes UTF-8 into code points (invalid bytes are skipped).
std::vector<char32_t> decodeUtf8(std::string_view text);

// Width in font pixels of a text, 1 pixel between glyphs.
int textWidth(std::string_view utf8, bool small);

} // namespace artgen
