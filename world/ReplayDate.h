// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calendar date of a replay's date line.

#include <cstdint>
#include <string>

namespace equilo {

// The date line's form of calendar seconds: "YYYY-MM-DDTHH:MM:SSZ" (UTC, the
// proleptic Gregorian calendar; a year beyond four digits is written whole).
std::string replayDateText(std::int64_t calendarSeconds);

} // namespace equilo
