// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table a club's skeleton(text) maps characters by: for every code
// point whose confusable skeleton (ICU's spoof checker) is not the code
// point itself, that skeleton.

#include <string>
#include <utility>
#include <vector>

namespace equilo {

class PgConnection;

// Every such code point with its prototype in UTF-8, in code point order.
// Computed once a process.
const std::vector<std::pair<char32_t, std::string>> &confusablePrototypes();

// Fills equilo.confusable when it is empty and gives the players who have
// none their skeleton, inside the caller's transaction.
void fillConfusables(PgConnection &db);

} // namespace equilo
