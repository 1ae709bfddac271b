// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/Motion.h"

#include "world/WrapInt.h"

namespace equilo {

void move(Subject &p, std::int32_t dt)
{
    // Taken before the position changes, so the seen edges tell where the subject stood when this
    // step began.
    p.seenLeft = p.currentLeft();
    p.seenTop = p.currentTop();
    p.seenRight = p.currentRight();
    p.seenBottom = p.currentBottom();
    correctiveMove(p, dt);
}

void correctiveMove(Subject &p, std::int32_t dt)
{
    // Both edges of an axis get the same offset, which keeps the size: vx 3 over 100 ms adds 300
    // to fixLeft and fixRight.
    const std::int32_t dx = wrapMul(dt, p.vx);
    const std::int32_t dy = wrapMul(dt, p.vy);
    p.fixLeft = wrapAdd(p.fixLeft, dx);
    p.fixRight = wrapAdd(p.fixRight, dx);
    p.fixTop = wrapAdd(p.fixTop, dy);
    p.fixBottom = wrapAdd(p.fixBottom, dy);
}

} // namespace equilo
