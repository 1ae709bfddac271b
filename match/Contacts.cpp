// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/Contacts.h"

#include "match/Capture.h"
#include "match/Motion.h"
#include "world/WrapInt.h"

#include <algorithm>
#include <vector>

namespace equilo {

namespace {

using Box = PixelBox;

Box currentBox(const Subject &p) { return boxOf(p); }

// Which edges of the moving box lie strictly inside the other box's spans.
struct Overlap {
    bool leftIn = false, rightIn = false, topIn = false, bottomIn = false;

    // Bitwise: a crowd's candidates meet at random, so branches would mostly guess wrong.
    bool contact() const { return (leftIn | rightIn) & (topIn | bottomIn); }
};

inline Overlap overlapOf(const Box &p, const Box &q)
{
    Overlap o;
    o.leftIn = (q.left < p.left) & (p.left < q.right);
    o.rightIn = (q.left < p.right) & (p.right < q.right);
    o.topIn = (q.top < p.top) & (p.top < q.bottom);
    o.bottomIn = (q.top < p.bottom) & (p.bottom < q.bottom);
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

void resolveContacts(MatchState &state, int i, std::int32_t dt, MatchEvents &events)
{
    ContactIndex index;
    index.refresh(state);
    resolveContacts(state, i, dt, events, index);
}

void resolveContacts(MatchState &state, int i, std::int32_t dt, MatchEvents &events, ContactIndex &index)
{
    const int subjectTotal = int(state.level.subjects().size());
    if (i < 0 || i >= subjectTotal)
        return;
    Subject &p = state.level.subjectStorage[std::size_t(i)];
    if (index.beyondLimit()) {
        index.placeSubject(state, i);
        return;
    }

    const Box start = currentBox(p);
    const bool outside = start.left < state.level.areaLeft || start.right > state.level.areaRight ||
                         start.top < state.level.areaTop || start.bottom > state.level.areaBottom;
    std::uint64_t tests = 1; // the playing area's edges

    // Each stage meets its candidates in index order; a contact moves the
    // subject, so the search goes on from its new box for the indices
    // still ahead.
    // A red circle jumps back twice as far from another subject.
    const std::int32_t subjectStep = p.kind == SubjectKind::RedCircle ? wrapMul(2, dt) : dt;
    NearbySubjects nearby(index.subjects, i, index.subjectWalk, tests);
    index.caught.clear();
    for (int j = -1;;) {
        const Box pb = currentBox(p);
        j = nearby.firstMet(pb, j, [&pb](const Box &q) { return overlapOf(pb, q).contact(); });
        if (j < 0)
            break;
        const Box qb = nearby.metBox();
        const Overlap o = overlapOf(pb, qb);
        if (i == 0) {
            applyCapture(state, j, events);
            // A catch takes it out of play; it is filed again once the walk,
            // which never comes back to it, is over.
            index.caught.push_back(j);
        }
        bounce(p, pb, qb, o);
        correctiveMove(p, subjectStep);
    }

    NearbyObstacles obstacles(index.obstacles, index.obstacleWalk, tests);
    for (int k = -1;;) {
        const Box pb = currentBox(p);
        k = obstacles.firstMet(pb, k, [&](int m) {
            const Obstacle &b = state.level.obstacleStorage[std::size_t(m)];
            return overlapOf(pb, Box{b.left, b.top, b.right, b.bottom}).contact();
        });
        if (k < 0)
            break;
        const Obstacle &b = state.level.obstacleStorage[std::size_t(k)];
        const Box qb{b.left, b.top, b.right, b.bottom};
        bounce(p, pb, qb, overlapOf(pb, qb));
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
    index.placeSubject(state, i);
    for (const int j : index.caught)
        index.placeSubject(state, j);
    index.countTests(tests);
}

} // namespace equilo
