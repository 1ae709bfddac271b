// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubConfusables.h"

#include "championship/PgConnection.h"

#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <memory>
#include <stdexcept>

namespace equilo {

namespace {

// Finds the code points that look like other text and loads them into a club's database. ICU's
// spoof checker gives each code point a skeleton, and only those whose skeleton differs from their
// own UTF-8 bytes are kept; Cyrillic U+0430, for example, maps to the Latin letter "a". The result
// is computed on first use and shared for the life of the process. Filling a club turns that list
// into one JSON object, inserts it with a single statement when the table is empty, and then asks
// the database to fill the players' skeletons. An ICU checker that cannot be opened ends the work
// with an exception.
std::vector<std::pair<char32_t, std::string>> computePrototypes()
{
    UErrorCode status = U_ZERO_ERROR;
    // The deleter closes the checker on every way out, including the throw below and an allocation
    // failure while the list grows.
    std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> checker(uspoof_open(&status), &uspoof_close);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU's spoof checker cannot be opened: ") +
                                 u_errorName(status));
    std::vector<std::pair<char32_t, std::string>> prototypes;
    char skeleton[256];
    for (UChar32 code = 0; code <= 0x10FFFF; ++code) {
        // U+D800 to U+DFFF are halves of UTF-16 pairs and have no UTF-8 form.
        if (U_IS_SURROGATE(code))
            continue;
        char text[U8_MAX_LENGTH];
        int32_t length = 0;
        UBool error = false;
        // The macro writes the code point's one to four bytes into text and advances length by as
        // many, so length must start at zero for each code point.
        U8_APPEND(text, length, U8_MAX_LENGTH, code, error);
        if (error)
            continue;
        // ICU functions return at once when they are handed a failed status, so without this reset
        // one failure would make every later code point fail too.
        status = U_ZERO_ERROR;
        const int32_t made = uspoof_getSkeletonUTF8(checker.get(), 0, text, length, skeleton,
                                                    sizeof skeleton, &status);
        if (U_FAILURE(status) || made <= 0)
            continue; // a skeleton longer than any the data holds: left as it is
        // Both views carry their length explicitly, so the comparison does not depend on a
        // terminating zero in either buffer. A code point that is its own skeleton gets no entry.
        if (std::string_view(skeleton, std::size_t(made)) != std::string_view(text, std::size_t(length)))
            prototypes.emplace_back(char32_t(code), std::string(skeleton, std::size_t(made)));
    }
    return prototypes;
}

// A JSON string of UTF-8 text.
void appendJsonString(std::string &json, const std::string &text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    json += '"';
    for (const char c : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the test for control characters. As unsigned values they are 0x80 or more and are
        // copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += kDigits[byte >> 4];
            json += kDigits[byte & 15];
        } else {
            json += c;
        }
    }
    json += '"';
}

} // namespace

const std::vector<std::pair<char32_t, std::string>> &confusablePrototypes()
{
    // The first call pays for the walk over all code points; later calls return the same vector.
    // Initialisation of a local static is thread-safe, and if it throws, the next call tries
    // again.
    static const std::vector<std::pair<char32_t, std::string>> prototypes = computePrototypes();
    return prototypes;
}

void fillConfusables(PgConnection &db)
{
    // A table that already has rows is left alone, so a second run cannot collide with the entries
    // of the first. The skeletons are still filled, because players may lack one even when the
    // table is complete.
    if (db.query("SELECT EXISTS (SELECT 1 FROM equilo.confusable)").boolean(0, 0)) {
        db.query("SELECT equilo.fill_skeletons()");
        return;
    }
    // One statement: the table as a JSON object of code point to prototype.
    std::string json = "{";
    for (const auto &[code, prototype] : confusablePrototypes()) {
        // The string holds only the opening brace before the first entry, so a comma goes before
        // every entry but the first.
        if (json.size() > 1)
            json += ',';
        // JSON keys must be strings, so the code point is written as quoted decimal, and the query
        // casts it back to integer: U+0430 with prototype "a" gives "1072":"a".
        json += '"' + std::to_string(std::uint32_t(code)) + "\":";
        appendJsonString(json, prototype);
    }
    json += '}';
    db.query("INSERT INTO equilo.confusable (code_point, prototype) "
             "SELECT e.key::integer, e.value FROM jsonb_each_text($1::jsonb) e",
             {PgParam::text(json)});
    // This comes after the insert, so that the table already holds its mappings when the skeletons
    // are filled.
    db.query("SELECT equilo.fill_skeletons()");
}

} // namespace equilo
