// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the rules tests: subjects, obstacles and states made by
// hand. No window, no toolkit.

#include "world/MatchState.h"

#include <cstdint>
#include <string>

namespace equilo::test {

// A 32 x 32 subject with its top-left corner at (left, top).
Subject subjectAt(SubjectKind kind, std::int32_t left, std::int32_t top, std::int32_t vx = 0,
                  std::int32_t vy = 0);

// An obstacle with the given edges and no picture.
Obstacle obstacle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

// A state whose playing area is (left, top, right, bottom), with no level yet.
MatchState stateWithArea(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
void addSubject(MatchState &state, const Subject &p);
void addObstacle(MatchState &state, const Obstacle &b);

// A test name made of a case's description: letters and digits, '_' between.
std::string testNameOf(const char *description);

} // namespace equilo::test
