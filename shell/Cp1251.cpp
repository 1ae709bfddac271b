/*
 * Converts text between UTF-8 and code page 1251 one character at a time, with the Unicode code
 * point as the step between them. Towards the code page, nextCodePoint decodes and checks a
 * sequence and byteOf finds its byte; the other way, codePointOf gives the code point and the loop
 * encodes it. The forms that fill a caller's buffer do the work, and the optional forms wrap them.
 * The output is wiped before the input is read, so the input must not be a view of that same
 * buffer.
 */
#include "shell/Cp1251.h"

#include "shell/WipeSecret.h"

#include <array>
#include <cstdint>

namespace equilo {

namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
// 0 marks the unassigned byte 0x98.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// ASCII maps to itself and the top quarter by offset: 0xE0 gives 0x0410 + 0x20 = U+0430. The
// result 0 stands for both byte 0x00 and the unassigned byte, which the caller has to tell apart.
std::uint32_t codePointOf(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return 0x0410u + (byte - 0xC0u);
    return kUpperHalf[byte - 0x80u];
}

// The inverse of codePointOf, with nothing for a character outside the code page.
std::optional<unsigned char> byteOf(std::uint32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<unsigned char>(codePoint);
    if (codePoint >= 0x0410 && codePoint <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (codePoint - 0x0410));
    // The index in the table gives the byte: U+20AC is at index 8, so it becomes 0x88.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] != 0 && kUpperHalf[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence at text[pos], advancing pos; nothing when the
// sequence is malformed, overlong, a surrogate or beyond U+10FFFF.
std::optional<std::uint32_t> nextCodePoint(std::string_view text, std::size_t &pos)
{
    // The caller must ensure that pos is below text.size().
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
    } else {
        // A continuation byte in the lead position, or a lead of 0xF8 and above, ends up here.
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (text.size() - pos < std::size_t(length))
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + std::size_t(i)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: D0 90 starts with 0x10 and becomes 0x10 << 6 |
        // 0x10 = U+0410.
        value = (value << 6) | (next & 0x3Fu);
    }
    // Indexed by length: the smallest value that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    pos += std::size_t(length);
    return value;
}

} // namespace

bool utf8ToCp1251(std::string_view utf8, std::string &bytes)
{
    wipeSecret(bytes);
    // A character takes at least one byte of UTF-8 and gives exactly one here, so the buffer never
    // grows in the loop.
    bytes.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto codePoint = nextCodePoint(utf8, pos);
        const auto byte = codePoint ? byteOf(*codePoint) : std::nullopt;
        if (!byte) {
            wipeSecret(bytes);
            return false;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return true;
}

bool cp1251ToUtf8(std::string_view bytes, std::string &utf8)
{
    wipeSecret(utf8);
    // No code point of this page needs more than three bytes of UTF-8, so this is enough for the
    // longest result.
    utf8.reserve(bytes.size() * 3);
    for (const char raw : bytes) {
        const std::uint32_t codePoint = codePointOf(static_cast<unsigned char>(raw));
        // A zero byte is valid text and passes; a zero code point from any other byte marks the
        // unassigned one.
        if (raw != 0 && codePoint == 0) {
            wipeSecret(utf8);
            return false;
        }
        if (codePoint < 0x80) {
            utf8.push_back(static_cast<char>(codePoint));
        } else if (codePoint < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else {
            // U+20AC becomes E2 82 AC: the top four bits, then six, then six.
            utf8.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
        }
    }
    return true;
}

std::optional<std::string> utf8ToCp1251(std::string_view utf8)
{
    std::string bytes;
    if (!utf8ToCp1251(utf8, bytes))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> cp1251ToUtf8(std::string_view bytes)
{
    std::string utf8;
    if (!cp1251ToUtf8(bytes, utf8))
        return std::nullopt;
    return utf8;
}

} // namespace equilo
