// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gamepads through SDL2's game-controller and joystick subsystems only (no
// SDL window and no video). A pad SDL's mapping database knows is read as a
// game controller; any other joystick by number: hat 0 and axes 0 and 1 as
// the d-pad and stick, buttons 0 and 1 as A and B, 4 and 5 the shoulders,
// 6 Back and 7 Start. Pads may be plugged and unplugged at any time.

#include "platform/PadControls.h"

#include <memory>

namespace equilo {

class SdlGamepads : public PadSource {
public:
    // Null when SDL's subsystems cannot start (then there are no pads).
    static std::unique_ptr<SdlGamepads> open();
    ~SdlGamepads() override;
    SdlGamepads(const SdlGamepads &) = delete;
    SdlGamepads &operator=(const SdlGamepads &) = delete;

    PadControls poll() override;
    int padCount() const override;

private:
    SdlGamepads();
    struct Pads;
    std::unique_ptr<Pads> pads_;
};

} // namespace equilo
