// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of a gamepad the game listens to, whatever the pad: the
// d-pad (the left stick counts as the d-pad), the south and east face
// buttons (A and B), the shoulder buttons, Start and Back. Held controls
// are a bit mask, one bit per control, over every pad plugged in.

#include <cstdint>

namespace equilo {

enum class PadControl : std::uint8_t {
    Left,
    Up,
    Right,
    Down,
    South, // A
    East,  // B
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
};
constexpr int kPadControlCount = 10;

using PadControls = std::uint16_t;

constexpr PadControls padBit(PadControl control)
{
    return PadControls(1u << static_cast<unsigned>(control));
}

constexpr bool isHeld(PadControls held, PadControl control) { return (held & padBit(control)) != 0; }

// Where the held controls come from (the SDL realisation, or a test).
class PadSource {
public:
    virtual ~PadSource() = default;
    // Takes in plugged and unplugged pads and returns what is held now.
    virtual PadControls poll() = 0;
    // How many pads are plugged in.
    virtual int padCount() const = 0;
};

} // namespace equilo
