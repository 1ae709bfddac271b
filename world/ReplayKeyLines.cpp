// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/ReplayKeyLines.h"

namespace equilo {

// Folds the keys of one tick into a line holding the step from the previous such tick, so a held
// key yields equal lines the writer can collapse.
std::string keyLineText(const KeyLine &line)
{
    std::string text = std::to_string(line.delta);
    for (const int code : line.codes)
        text += ' ' + std::to_string(code);
    return text;
}

std::vector<KeyLine> groupKeys(const std::vector<ReplayKey> &keys)
{
    std::vector<KeyLine> lines;
    std::int64_t previousTick = 0;
    // Keys at ticks 3, 3 and 5 give steps 3 and 2.
    for (std::size_t i = 0; i < keys.size();) {
        KeyLine line{keys[i].tick - previousTick, {}};
        const std::int64_t tick = keys[i].tick;
        for (; i < keys.size() && keys[i].tick == tick; ++i)
            line.codes.push_back(keys[i].code);
        lines.push_back(std::move(line));
        previousTick = tick;
    }
    return lines;
}

} // namespace equilo
