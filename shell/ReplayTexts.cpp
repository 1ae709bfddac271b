// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ReplayTexts.h"

#include "match/Motion.h"
#include "world/MatchState.h"

#include <QCoreApplication>
#include <QDateTime>

namespace equilo {

QString replayDateShown(const std::string &date)
{
    const QString stored = QString::fromStdString(date);
    QDateTime when = QDateTime::fromString(stored, Qt::ISODate);
    if (!when.isValid())
        return stored;
    return when.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString replayOutcomeText(std::int32_t result, bool leftEarly)
{
    if (leftEarly)
        return QCoreApplication::translate("ReplayTexts", "Выход (Esc)");
    switch (result) {
    case kVictory: return QCoreApplication::translate("ReplayTexts", "Победа");
    case kDefeat: return QCoreApplication::translate("ReplayTexts", "Поражение");
    case kTribunal: return QCoreApplication::translate("ReplayTexts", "Трибунал");
    default: return QCoreApplication::translate("ReplayTexts", "Без исхода");
    }
}

QString playTimeText(std::int64_t ticks)
{
    const std::int64_t seconds = ticks * kTimerIntervalMs / 1000;
    const std::int64_t hours = seconds / 3600;
    const QString minutesSeconds =
        QStringLiteral("%1:%2")
            .arg(hours > 0 ? QStringLiteral("%1").arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                           : QString::number(seconds / 60))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesSeconds) : minutesSeconds;
}

QString replayCaptionText(const Replay &replay)
{
    const QString date = replayDateShown(replay.date);
    if (replay.player.empty())
        return QCoreApplication::translate("ReplayTexts", "Повтор: %1").arg(date);
    return QCoreApplication::translate("ReplayTexts", "Повтор: %1, %2")
        .arg(QString::fromStdString(replay.player), date);
}

} // namespace equilo
