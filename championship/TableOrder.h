// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The championship table's order: by record score, highest first, made by a
// plain exchange sort on the store's own order, which does not keep equal
// scores in that order (players A, B, C, D scoring 2, 1, 2, 3 show as D, C,
// A, B). Every store of players shows its table in this order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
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

// The same order as exchangeSortByScore, made without its n² comparisons:
// each pass of that sort only swaps its first place with the next strictly
// higher score to the right, so a tree of the highest score in each range
// finds those places at once. For a table of many players (a club's).
template <typename Entry, typename ScoreOf>
void fastExchangeSortByScore(std::vector<Entry> &entries, ScoreOf scoreOf)
{
    const std::size_t count = entries.size();
    if (count < 2)
        return;
    std::size_t leaves = 1;
    while (leaves < count)
        leaves *= 2;
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
    std::vector<std::int64_t> highest(2 * leaves, kNone);
    for (std::size_t i = 0; i < count; ++i)
        highest[leaves + i] = scoreOf(entries[i]);
    for (std::size_t node = leaves - 1; node >= 1; --node)
        highest[node] = std::max(highest[2 * node], highest[2 * node + 1]);
    const auto set = [&](std::size_t place, std::int64_t score) {
        std::size_t node = leaves + place;
        highest[node] = score;
        for (node /= 2; node >= 1; node /= 2)
            highest[node] = std::max(highest[2 * node], highest[2 * node + 1]);
    };
    // The first place at or after `from` with a score above `score`, or count.
    const auto firstAbove = [&](std::size_t from, std::int64_t score) {
        std::size_t node = leaves + from;
        if (highest[node] > score)
            return from;
        // Up until a right neighbour holds a higher score, then down to its
        // leftmost such leaf.
        for (;;) {
            if (node == 1)
                return count;
            if (node % 2 == 0 && highest[node + 1] > score) {
                node += 1;
                break;
            }
            node /= 2;
        }
        while (node < leaves)
            node = highest[2 * node] > score ? 2 * node : 2 * node + 1;
        return std::min(node - leaves, count);
    };
    for (std::size_t i = 0; i + 1 < count; ++i) {
        for (std::size_t j = firstAbove(i + 1, scoreOf(entries[i])); j < count;
             j = j + 1 < count ? firstAbove(j + 1, scoreOf(entries[i])) : count) {
            std::swap(entries[i], entries[j]);
            set(j, scoreOf(entries[j]));
        }
        set(i, scoreOf(entries[i]));
    }
}

} // namespace equilo
