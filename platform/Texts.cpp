// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Texts.h"

#include <ctime>

namespace equilo {

namespace {

// Routes requests for texts and dates to two process-wide function slots, each a function-local
// static and so constructed on first use. A lookup tests its slot first: an empty one falls back
// to the source text, or to a fixed strftime pattern for dates. Setters replace a slot without
// locking, so install before other threads start asking. Filling in numbered marks is separate and
// uses neither slot.
TextTranslator &installed()
{
    static TextTranslator translator;
    return translator;
}

DateTimeWriter &installedDateTimeWriter()
{
    static DateTimeWriter writer;
    return writer;
}

} // namespace

void setDateTimeWriter(DateTimeWriter writer) { installedDateTimeWriter() = std::move(writer); }

std::string dateTimeText(std::int64_t secondsSinceEpoch)
{
    if (const DateTimeWriter &writer = installedDateTimeWriter())
        return writer(secondsSinceEpoch);
    const auto when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    char shown[32];
    // A null from localtime_r (a year out of range) or a zero from strftime both give the empty
    // string.
    if (!::localtime_r(&when, &local) || !std::strftime(shown, sizeof shown, "%d.%m.%Y %H:%M", &local))
        return {};
    return shown;
}

void setTextTranslator(TextTranslator translator) { installed() = std::move(translator); }

std::string translated(const char *context, const char *source)
{
    const TextTranslator &translator = installed();
    return translator ? translator(context, source, -1) : std::string(source);
}

std::string translated(const char *context, const char *source, const char * /*disambiguation*/, int n)
{
    const TextTranslator &translator = installed();
    if (translator)
        return translator(context, source, n);
    // The source's one form, as Qt fills it in.
    std::string text(source);
    const std::string number = std::to_string(n);
    // The search resumes after the digits just inserted: "%n of %n" with 12 becomes "12 of 12".
    for (std::size_t at = text.find("%n"); at != std::string::npos;
         at = text.find("%n", at + number.size()))
        text.replace(at, 2, number);
    return text;
}

std::string fillIn(std::string text, std::initializer_list<std::string> values)
{
    // One pass from the left, so that no value is ever read again for marks
    // (a file name holding "%2"), and a mark of two digits wins over its first
    // ("%10" is never "%1" and a "0").
    const auto valueNumbered = [&values](std::size_t number) -> const std::string * {
        return number >= 1 && number <= values.size() ? std::data(values) + (number - 1) : nullptr;
    };
    const auto digit = [&text](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::string *value = nullptr;
        std::size_t length = 0;
        // With two values, "%12" finds no twelfth value, so it takes the first and leaves the "2"
        // as text. "%0" and "%3" match nothing and are copied through as written, one character at
        // a time.
        if (text[at] == '%' && digit(at + 1)) {
            const std::size_t one = std::size_t(text[at + 1] - '0');
            if (digit(at + 2))
                if ((value = valueNumbered(one * 10 + std::size_t(text[at + 2] - '0'))))
                    length = 3;
            if (!value && (value = valueNumbered(one)))
                length = 2;
        }
        if (value) {
            filled += *value;
            at += length;
        } else {
            filled += text[at++];
        }
    }
    return filled;
}

} // namespace equilo
