// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/MatchFixture.h"

#include <cctype>

namespace equilo::test {

// Builds small match states by hand: subjects and obstacles are made as values, then appended to a
// state whose stored counts follow its storage. A subject starts with a 32 by 32 box, so left 10
// gives right 42.
Subject subjectAt(SubjectKind kind, std::int32_t left, std::int32_t top, std::int32_t vx,
                  std::int32_t vy)
{
    Subject p;
    p.kind = kind;
    p.setLeft(left);
    p.setTop(top);
    p.setRight(left + 32);
    p.setBottom(top + 32);
    p.vx = vx;
    p.vy = vy;
    return p;
}

Obstacle obstacle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return Obstacle{left, top, right, bottom, nullptr};
}

MatchState stateWithArea(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    MatchState state;
    state.level.areaLeft = left;
    state.level.areaTop = top;
    state.level.areaRight = right;
    state.level.areaBottom = bottom;
    return state;
}

void addSubject(MatchState &state, const Subject &p)
{
    // The count is a separate field, so a direct push into the storage would leave it stale.
    state.level.subjectStorage.push_back(p);
    state.level.subjectCount = std::int32_t(state.level.subjectStorage.size());
}

void addObstacle(MatchState &state, const Obstacle &b)
{
    state.level.obstacleStorage.push_back(b);
    state.level.obstacleCount = std::int32_t(state.level.obstacleStorage.size());
}

std::string testNameOf(const char *description)
{
    std::string name = description;
    // Maps "a-b c" to "a_b_c"; descriptions differing only in punctuation collide. The cast
    // matters because isalnum is undefined for negative char values other than EOF.
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

} // namespace equilo::test
