// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/ReplayDate.h"

#include <cstdio>

namespace equilo {

// Turns seconds since 1970 into date text by integer arithmetic alone, counting in years that
// begin on 1 March so that the leap day comes last.
std::string replayDateText(std::int64_t calendarSeconds)
{
    // Days since 1970-01-01 to a civil date (the era algorithm, which holds
    // over the whole 64-bit range of seconds).
    constexpr std::int64_t kSecondsPerDay = 86400;
    std::int64_t days = calendarSeconds / kSecondsPerDay;
    std::int64_t secondOfDay = calendarSeconds % kSecondsPerDay;
    // Division truncates towards zero, so a negative remainder borrows a day: -1 gives day -1,
    // second 86399, the last second of 1969.
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) /
                                   365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Five months from March span 153 days; day 306 gives index 10, January.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February close a year begun in March, so they belong to the next civil year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(secondOfDay / 3600),
                  static_cast<long long>(secondOfDay / 60 % 60),
                  static_cast<long long>(secondOfDay % 60));
    return text;
}

} // namespace equilo
