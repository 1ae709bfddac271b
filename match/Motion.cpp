#include "match/Motion.h"

#include "world/WrapInt.h"

namespace equilo {

void move(Subject &p, std::int32_t dt, bool &correctiveMove)
{
    if (!correctiveMove) {
        p.left = p.getLeft();
        p.top = p.getTop();
        p.right = p.getRight();
        p.bottom = p.getBottom();
        // In this order: a subject out of play stops being drawn at the first
        // ordinary move and stops being erased at the second.
        if (!p.drawn)
            p.shown = false;
        if (!p.active)
            p.drawn = false;
    }
    correctiveMove = false;
    const std::int32_t dx = wrapMul(dt, p.vx);
    const std::int32_t dy = wrapMul(dt, p.vy);
    p.fixLeft = wrapAdd(p.fixLeft, dx);
    p.fixRight = wrapAdd(p.fixRight, dx);
    p.fixTop = wrapAdd(p.fixTop, dy);
    p.fixBottom = wrapAdd(p.fixBottom, dy);
}

} // namespace equilo
