// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A moving subject: the player or a citizen. Its current position is 22.10
// fixed point (world pixels x 1024: fix*, read whole with current*()); the
// seen* fields are the whole-pixel snapshot taken at the start of its last
// move of a tick, which is where it was last seen and drawn.

#include <cstdint>

namespace equilo {

// The kinds of subject, by their numbers in a level file. A file may hold
// other numbers too: they are kept, and such a subject is not drawn.
enum class SubjectKind : std::int32_t {
    Policeman = 0,
    RedCircle = 1,
    YellowEllipse = 2,
    GreenSquare = 3,
};

constexpr int kFixedShift = 10;
constexpr std::int32_t kFixedOne = 1 << kFixedShift;

struct Subject {
    std::int32_t fixLeft = 0;
    std::int32_t fixTop = 0;
    std::int32_t fixRight = 10000;
    std::int32_t fixBottom = 10000;
    std::int32_t seenLeft = 0;
    std::int32_t seenTop = 0;
    std::int32_t seenRight = 9;
    std::int32_t seenBottom = 9;
    std::int32_t vx = 0;
    std::int32_t vy = 0;
    SubjectKind kind = SubjectKind::RedCircle;
    bool active = true;

    // Arithmetic shift: rounds towards minus infinity (-1 stays -1).
    std::int32_t currentLeft() const { return fixLeft >> kFixedShift; }
    std::int32_t currentTop() const { return fixTop >> kFixedShift; }
    std::int32_t currentRight() const { return fixRight >> kFixedShift; }
    std::int32_t currentBottom() const { return fixBottom >> kFixedShift; }

    // v x 1024 wraps like the 32-bit multiplication it stands for; readers
    // reject coordinates whose fixed-point form does not fit.
    void setLeft(std::int32_t v)
    {
        fixLeft = toFixed(v);
        seenLeft = v;
    }
    void setTop(std::int32_t v)
    {
        fixTop = toFixed(v);
        seenTop = v;
    }
    void setRight(std::int32_t v)
    {
        fixRight = toFixed(v);
        seenRight = v;
    }
    void setBottom(std::int32_t v)
    {
        fixBottom = toFixed(v);
        seenBottom = v;
    }

    bool operator==(const Subject &) const = default;

    static std::int32_t toFixed(std::int32_t v) { return std::int32_t(std::uint32_t(v) << kFixedShift); }
    static bool fitsFixed(std::int64_t v)
    {
        return v >= (INT32_MIN >> kFixedShift) && v <= (INT32_MAX >> kFixedShift);
    }
};

} // namespace equilo
