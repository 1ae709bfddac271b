// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test program's one application, made by the first test that needs it
// (another file of the same program may have made it already). Never
// destroyed: tearing Qt down among the exit handlers crashes in its font cache.

#include <QApplication>

namespace equilo::testing {

inline void ensureTestApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "equilo-test";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace equilo::testing
