// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the player reads, in the language chosen on this machine. Code
// below the windows (the drawing, the game window's run, the editor's and
// the accounts' rules) asks for its texts here instead of calling Qt; the
// game installs its translation at start-up. Without one (equilo-sim, the
// tests of the rules) every text is its Russian source, so traces and
// frames never change with the player's language.
//
// Every call names a context and a literal source text, so that Qt's
// lupdate (run with -tr-function-alias translate+=translated) finds them.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace equilo {

// n is the number a text with %n counts (its plural form follows it), or
// -1 for a text that counts nothing.
using TextTranslator = std::function<std::string(const char *context, const char *source, int n)>;

// Installs the translation (an empty function: none).
void setTextTranslator(TextTranslator translator);

// The source text in the language chosen, or the source itself.
std::string translated(const char *context, const char *source);

// A text that counts: its form for n (English "1 rebel", "3 rebels"), with
// %n replaced by n. The argument between them is Qt's disambiguation, kept
// so that lupdate reads the call as its own translate() and marks the text
// as one with plural forms; pass nullptr.
std::string translated(const char *context, const char *source, const char *disambiguation, int n);

// A moment (seconds since the epoch) as the chosen language writes one in
// local time, in its short form ("19.12.2026 16:40", "12/19/26 4:40 PM").
// Without a language installed: the Russian form; empty when the moment
// cannot be shown.
using DateTimeWriter = std::function<std::string(std::int64_t secondsSinceEpoch)>;
void setDateTimeWriter(DateTimeWriter writer);
std::string dateTimeText(std::int64_t secondsSinceEpoch);

// The text with %1, %2, ... replaced by the values in order.
std::string fillIn(std::string text, std::initializer_list<std::string> values);

} // namespace equilo

namespace equilo {

// Marks a source text to be translated later, where it is shown (a table of
// texts kept as pointers); returns the source.
constexpr const char *markedText(const char * /*context*/, const char *source) { return source; }

} // namespace equilo
