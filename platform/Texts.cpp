// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Texts.h"

namespace equilo {

namespace {

TextTranslator &installed()
{
    static TextTranslator translator;
    return translator;
}

} // namespace

void setTextTranslator(TextTranslator translator) { installed() = std::move(translator); }

std::string translated(const char *context, const char *source)
{
    const TextTranslator &translator = installed();
    return translator ? translator(context, source) : std::string(source);
}

std::string fillIn(std::string text, std::initializer_list<std::string> values)
{
    // From the highest number down, so that %1 never eats the start of %10.
    int number = int(values.size());
    for (auto value = std::rbegin(values); value != std::rend(values); ++value, --number) {
        const std::string marker = "%" + std::to_string(number);
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + value->size()))
            text.replace(at, marker.size(), *value);
    }
    return text;
}

} // namespace equilo
