// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/LineReader.h"

namespace equilo {

// Cuts the line into views of the caller's text without copying it; an empty line gives no words,
// and one trailing space adds no empty word.
std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t space = line.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return words;
}

} // namespace equilo
