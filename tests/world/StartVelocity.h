// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of a subject's starting velocity shared by the world tests.

#include "world/MatchState.h"

#include <gtest/gtest.h>

namespace equilo::testing {

// A subject's starting velocity: -40..39 per axis for a red circle, -10..9
// for every other kind.
inline void expectStartVelocity(const Subject &person)
{
    const int limit = person.kind == SubjectKind::RedCircle ? 40 : 10;
    for (int v : {person.vx, person.vy}) {
        EXPECT_GE(v, -limit) << "kind " << int(person.kind);
        EXPECT_LT(v, limit) << "kind " << int(person.kind);
    }
}

} // namespace equilo::testing
