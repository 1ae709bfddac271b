// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's three object lists: what the insert dialog offers, what a
// pick or an edit refers to. The values are the dialog's row order.

#include <cstdint>

namespace equilo {

enum class InsertList : std::int32_t {
    Obstacle = 0,
    Decoration = 1,
    Subject = 2,
};

} // namespace equilo
