/*
 * Turns a password into decimal digits and back, one byte at a time, each nibble becoming a
 * three-digit number with a random filler mixed in. Decoding needs no seed: the filler sits above
 * the nibble's bits and is masked off, and the first digit and the last two are skipped. The
 * decoder checks the length first, then each group, and yields either the whole password or an
 * empty string. Buffers that held digits or password bytes are wiped along the way.
 */
#include "shell/PasswordCodec.h"

#include "shell/WipeSecret.h"
#include "world/Random.h"

#include <cstdio>
#include <optional>

namespace equilo {

namespace {

// The largest filler and nibble give 173 + 96 + 30 = 299. A number of two or four digits would
// shift every later group, as the decoder cuts at fixed positions.
static_assert(passwordOffset >= 100 && passwordOffset + (passwordFillerRange - 1) * 32 + 30 <= 999,
              "encoded numbers must print as exactly three digits");
static_assert(passwordFillerRange >= 1 && passwordFillerRange <= 4, "the filler lives in bits 5 and 6");

void appendNumber(std::string &out, int value, const char *format)
{
    char digits[8];
    const int length = std::snprintf(digits, sizeof digits, format, value);
    out.append(digits, std::size_t(length));
    sodium_memzero(digits, sizeof digits);
}

// The nibble takes bits 1 to 4 and the filler the bits above. Nibble 5 with filler 2 gives 64 + 10
// + 173 = 247.
int nibbleNumber(unsigned nibble, Random &random)
{
    const int filler = random.below(passwordFillerRange);
    return filler * 32 + int(nibble) * 2 + passwordOffset;
}

// A field of three characters read as a decimal integer with an optional
// sign; nothing when it does not hold one.
std::optional<int> fieldValue(std::string_view field)
{
    std::size_t pos = 0;
    bool negative = false;
    if (field[0] == '+' || field[0] == '-') {
        negative = field[0] == '-';
        pos = 1;
    }
    if (pos == field.size())
        return std::nullopt;
    int value = 0;
    for (; pos < field.size(); ++pos) {
        if (field[pos] < '0' || field[pos] > '9')
            return std::nullopt;
        value = value * 10 + (field[pos] - '0');
    }
    return negative ? -value : value;
}

// Undoes nibbleNumber(): 247 - 173 = 74, halved to 37, and the mask drops the filler to leave 5.
// The mask also keeps the result within 0 to 15 for numbers the encoder would not produce.
unsigned nibbleOf(int number) { return unsigned((number - passwordOffset) >> 1) & 0x0Fu; }

} // namespace

std::string encodePassword(std::string_view passwordCp1251, std::int64_t calendarSeconds)
{
    if (passwordCp1251.empty())
        return {};
    Random &random = processRandom();
    random.seed(calendarSeconds);
    std::string encoded;
    encoded.reserve(3 + 6 * passwordCp1251.size());
    appendNumber(encoded, random.below(10), "%1d");
    for (const char raw : passwordCp1251) {
        const auto byte = static_cast<unsigned char>(raw);
        // The two draws are separate statements so that the low nibble's filler is drawn first.
        const int low = nibbleNumber(byte & 0x0Fu, random);
        const int high = nibbleNumber(byte >> 4, random);
        appendNumber(encoded, low, "%03d");
        appendNumber(encoded, high, "%03d");
    }
    appendNumber(encoded, random.below(100), "%02d");
    return encoded;
}

void decodePassword(std::string_view encoded, std::string &password)
{
    wipeSecret(password);
    const std::size_t length = encoded.size();
    // Two bytes encode to 3 + 12 = 15 characters. A text of three characters or fewer holds no
    // byte and gives the empty password.
    if (length <= 3 || (length - 3) % 6 != 0)
        return;
    const std::string_view groups = encoded.substr(1, length - 3);
    // Sized once, so that no shorter copy of the bytes is left behind.
    password.reserve(groups.size() / 6);
    bool wellFormed = true;
    // Every group is read even after a bad one, as the older reader did.
    for (std::size_t at = 0; at < groups.size(); at += 6) {
        const auto low = fieldValue(groups.substr(at, 3));
        const auto high = fieldValue(groups.substr(at + 3, 3));
        if (!low || !high) {
            wellFormed = false;
            continue;
        }
        password.push_back(static_cast<char>(nibbleOf(*high) * 16 + nibbleOf(*low)));
    }
    // Groups that did parse have already added bytes, so the partial password is wiped, not
    // returned.
    if (!wellFormed)
        wipeSecret(password);
}

std::string decodePassword(std::string_view encoded)
{
    std::string password;
    decodePassword(encoded, password);
    return password;
}

} // namespace equilo
