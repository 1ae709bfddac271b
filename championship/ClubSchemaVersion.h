// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The version of the club's schema this build speaks. A club reports its own
// through equilo.club_info(), a function every version keeps; a club newer
// than this build is refused, an older one waits for `equilo-club upgrade`.

namespace equilo {

inline constexpr int kClubSchemaVersion = 8;

} // namespace equilo
