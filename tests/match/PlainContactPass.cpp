// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainContactPass.h"

#include "match/Capture.h"
#include "match/Motion.h"
#include "world/WrapInt.h"

#include <algorithm>

namespace equilo::test {

namespace {

struct Box {
    std::int32_t left, top, right, bottom;
};

Box currentBox(const Subject &p)
{
    return {p.currentLeft(), p.currentTop(), p.currentRight(), p.currentBottom()};
}

// Which edges of the moving box lie strictly inside the other box's spans.
struct Overlap {
    bool leftIn = false, rightIn = false, topIn = false, bottomIn = false;

    bool contact() const { return (leftIn || rightIn) && (topIn || bottomIn); }
};

Overlap overlapOf(const Box &p, const Box &q)
{
    Overlap o;
    o.leftIn = q.left < p.left && p.left < q.right;
    o.rightIn = q.left < p.right && p.right < q.right;
    o.topIn = q.top < p.top && p.top < q.bottom;
    o.bottomIn = q.top < p.bottom && p.bottom < q.bottom;
    return o;
}

// Turns the component across the shallower overlap away from the other box;
// equal depths turn the vertical one. When both edges of an axis are inside,
// the depth is measured from the right (bottom) edge but the direction
// follows the left (top) edge.
void bounce(Subject &p, const Box &pb, const Box &q, const Overlap &o)
{
    const std::int32_t dX = o.rightIn ? wrapAbs(wrapSub(pb.right, q.left))
                                      : wrapAbs(wrapSub(q.right, pb.left));
    const std::int32_t dY = o.bottomIn ? wrapAbs(wrapSub(pb.bottom, q.top))
                                       : wrapAbs(wrapSub(q.bottom, pb.top));
    if (dX < dY)
        p.vx = o.leftIn ? wrapAbs(p.vx) : wrapNeg(wrapAbs(p.vx));
    else
        p.vy = o.topIn ? wrapAbs(p.vy) : wrapNeg(wrapAbs(p.vy));
}

} // namespace

void resolveContactsByScan(MatchState &state, int i, std::int32_t dt, MatchEvents &events)
{
    const int subjectTotal = int(state.level.subjects().size());
    const int obstacleTotal = int(state.level.obstacles().size());
    if (i < 0 || i >= subjectTotal)
        return;
    Subject &p = state.level.subjectStorage[std::size_t(i)];

    const Box start = currentBox(p);
    const bool outside = start.left < state.level.areaLeft || start.right > state.level.areaRight ||
                         start.top < state.level.areaTop || start.bottom > state.level.areaBottom;

    // A red circle jumps back twice as far from another subject.
    const std::int32_t subjectStep = p.kind == SubjectKind::RedCircle ? wrapMul(2, dt) : dt;
    for (int j = 0; j < subjectTotal; ++j) {
        if (j == i)
            continue;
        Subject &q = state.level.subjectStorage[std::size_t(j)];
        const Box pb = currentBox(p);
        const Box qb = currentBox(q);
        const Overlap o = overlapOf(pb, qb);
        if (!o.contact() || !q.active)
            continue;
        if (i == 0)
            applyCapture(state, j, events);
        bounce(p, pb, qb, o);
        correctiveMove(p, subjectStep);
    }

    for (int k = 0; k < obstacleTotal; ++k) {
        const Obstacle &b = state.level.obstacleStorage[std::size_t(k)];
        const Box pb = currentBox(p);
        const Box qb{b.left, b.top, b.right, b.bottom};
        const Overlap o = overlapOf(pb, qb);
        if (!o.contact())
            continue;
        bounce(p, pb, qb, o);
        correctiveMove(p, dt / 2);
    }

    if (outside) {
        const Box pb = currentBox(p);
        if (pb.left < state.level.areaLeft)
            p.vx = wrapAbs(p.vx);
        if (pb.right > state.level.areaRight)
            p.vx = wrapNeg(wrapAbs(p.vx));
        if (pb.top < state.level.areaTop)
            p.vy = wrapAbs(p.vy);
        if (pb.bottom > state.level.areaBottom)
            p.vy = wrapNeg(wrapAbs(p.vy));
        correctiveMove(p, wrapMul(2, dt));
    }
}

} // namespace equilo::test
