// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The championship table's order: by record score, highest first, made by a
// plain exchange sort on the store's own order, which does not keep equal
// scores in that order (players A, B, C, D scoring 2, 1, 2, 3 show as D, C,
// A, B). Every store of players shows its table in this order.

#include <cstddef>
#include <utility>
#include <vector>

namespace equilo {

template <typename Entry, typename ScoreOf>
void exchangeSortByScore(std::vector<Entry> &entries, ScoreOf scoreOf)
{
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i + 1 < count; ++i)
        for (std::size_t j = i; j < count; ++j)
            if (scoreOf(entries[i]) < scoreOf(entries[j]))
                std::swap(entries[i], entries[j]);
}

} // namespace equilo
