// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ClubResultId.h"

#include "championship/LibSodium.h"

#include <cstdio>

namespace equilo {

// Fills sixteen bytes from libsodium's random generator, fixes the version and variant bits, and
// prints them as lowercase hexadecimal in dashed groups.
std::string newClubResultId()
{
    unsigned char bytes[16];
    libSodium().randombytes_buf(bytes, sizeof bytes);
    // Only the high four bits change: 0xA7 becomes 0x47.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    // 36 characters of text and the closing NUL.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

} // namespace equilo
