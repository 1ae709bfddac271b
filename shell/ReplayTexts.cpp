// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ReplayTexts.h"

#include "match/Motion.h"
#include "platform/Texts.h"
#include "world/MatchState.h"

#include <cstdio>
#include <ctime>

namespace equilo {

// Puts a replay's stored facts into the words and figures shown to the player. The functions keep
// no state; replayCaptionText() builds on replayDateShown(), which hands back the stored text
// whenever it cannot read or format the date, so a caption still shows what the file says.
std::string replayDateShown(const std::string &date)
{
    std::tm utc{};
    char zone = 0;
    int consumed = 0;
    // %n is not counted by sscanf, hence 7 and not 8. It records how far the reading got:
    // "2026-12-19T16:40:00Z" must consume its full 20 characters, so trailing text is rejected.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                    &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &zone, &consumed) != 7 ||
        zone != 'Z' || std::size_t(consumed) != date.size() || utc.tm_mon < 1 || utc.tm_mon > 12 ||
        utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour > 23 || utc.tm_min > 59 || utc.tm_sec > 60)
        return date;
    // tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would take them for local time.
    const std::time_t when = ::timegm(&utc);
    const std::string shown = dateTimeText(std::int64_t(when));
    return shown.empty() ? date : shown;
}

std::string replayOutcomeText(MatchResult result, bool leftEarly)
{
    // Leaving early outranks whatever result is given.
    if (leftEarly)
        return translated("ReplayTexts", "Выход (Esc)");
    switch (result) {
    case MatchResult::Victory: return translated("ReplayTexts", "Победа");
    case MatchResult::Defeat: return translated("ReplayTexts", "Поражение");
    case MatchResult::Tribunal: return translated("ReplayTexts", "Трибунал");
    case MatchResult::None: break;
    }
    return translated("ReplayTexts", "Без исхода");
}

std::string playTimeText(std::int64_t ticks)
{
    // With 100 ms ticks, 650 give 65 seconds, "1:05", and 36050 give 3605 seconds, "1:00:05".
    const long long seconds = ticks * kTimerIntervalMs / 1000;
    const long long hours = seconds / 3600;
    char shown[32];
    if (hours > 0)
        std::snprintf(shown, sizeof shown, "%lld:%02lld:%02lld", hours, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(shown, sizeof shown, "%lld:%02lld", seconds / 60, seconds % 60);
    return shown;
}

std::string replayCaptionText(const Replay &replay)
{
    const std::string date = replayDateShown(replay.date);
    if (replay.player.empty())
        return fillIn(translated("ReplayTexts", "Повтор: %1"), {date});
    return fillIn(translated("ReplayTexts", "Повтор: %1, %2"), {replay.player, date});
}

} // namespace equilo
