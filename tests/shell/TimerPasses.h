// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waits, on the event loop, until a timer of the given interval started now
// has fired `count` times. A timer of that interval or a shorter one that
// was already running has by then fired at least as often, so a check that
// something stood still holds for that many of its turns, however fast or
// slow the machine is.

#include <QObject>
#include <QTest>
#include <QTimer>

namespace equilo::testing {

inline bool waitTimerPasses(int intervalMs, int count)
{
    int fired = 0;
    QTimer sentinel;
    QObject::connect(&sentinel, &QTimer::timeout, [&fired] { ++fired; });
    sentinel.start(intervalMs);
    return QTest::qWaitFor([&fired, count] { return fired >= count; }, 10000);
}

} // namespace equilo::testing
