#pragma once
// The older, reversible digit encoding of a password (its code page 1251
// bytes). New accounts store a hash instead (PasswordHash.h); this codec is
// kept so that accounts saved in the older form still load and log in.
//
// Encoded form: one random digit, then six digits per byte ("%03d%03d": the
// low nibble's number, then the high nibble's), then two random digits. Each
// number is F * 32 + N * 2 + passwordOffset, N the nibble, F a random filler.

#include <cstdint>
#include <string>
#include <string_view>

namespace equilo {

// Every number lies in passwordOffset .. passwordOffset + 126, so it always
// prints as exactly three digits.
inline constexpr int passwordOffset = 173;
// The filler F takes the values 0 .. passwordFillerRange - 1 (bits 5 and 6).
inline constexpr int passwordFillerRange = 4;

// Seeds the process-wide generator with calendarSeconds and draws from it;
// an empty password gives the empty text without touching the generator.
std::string encodePassword(std::string_view passwordCp1251, std::int64_t calendarSeconds);

// The password's bytes, or the empty text when the text is not a
// well-formed encoding.
std::string decodePassword(std::string_view encoded);
// The same into password (what it held is wiped first), for a caller that
// keeps the result in a buffer it wipes: no copy of the bytes is made.
void decodePassword(std::string_view encoded, std::string &password);

} // namespace equilo
