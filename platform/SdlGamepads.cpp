// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace equilo {

namespace {

// A stick pushed this far (of 32767) counts as a d-pad direction.
constexpr int kStickThreshold = 16000;

struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController *controller = nullptr; // known to SDL's mapping database
    SDL_Joystick *joystick = nullptr;         // any other pad: by number
};

PadControls stickDirections(int x, int y)
{
    PadControls held = 0;
    if (x <= -kStickThreshold)
        held |= padBit(PadControl::Left);
    if (x >= kStickThreshold)
        held |= padBit(PadControl::Right);
    if (y <= -kStickThreshold)
        held |= padBit(PadControl::Up);
    if (y >= kStickThreshold)
        held |= padBit(PadControl::Down);
    return held;
}

PadControls controllerState(SDL_GameController *pad)
{
    struct Button {
        SDL_GameControllerButton button;
        PadControl control;
    };
    static constexpr Button kButtons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::Down},
        {SDL_CONTROLLER_BUTTON_A, PadControl::South},
        {SDL_CONTROLLER_BUTTON_B, PadControl::East},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadControl::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadControl::RightShoulder},
        {SDL_CONTROLLER_BUTTON_START, PadControl::Start},
        {SDL_CONTROLLER_BUTTON_BACK, PadControl::Back},
    };
    PadControls held = 0;
    for (const Button &b : kButtons)
        if (SDL_GameControllerGetButton(pad, b.button))
            held |= padBit(b.control);
    return held | stickDirections(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                                  SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
}

PadControls joystickState(SDL_Joystick *pad)
{
    struct Button {
        int number;
        PadControl control;
    };
    // The numbering most pads share; buttons 2 and 3 (X and Y) do nothing here.
    static constexpr Button kButtons[] = {
        {0, PadControl::South},         {1, PadControl::East}, {4, PadControl::LeftShoulder},
        {5, PadControl::RightShoulder}, {6, PadControl::Back}, {7, PadControl::Start},
    };
    PadControls held = 0;
    for (const Button &b : kButtons)
        if (b.number < SDL_JoystickNumButtons(pad) && SDL_JoystickGetButton(pad, b.number))
            held |= padBit(b.control);
    if (SDL_JoystickNumHats(pad) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(pad, 0);
        if (hat & SDL_HAT_LEFT)
            held |= padBit(PadControl::Left);
        if (hat & SDL_HAT_RIGHT)
            held |= padBit(PadControl::Right);
        if (hat & SDL_HAT_UP)
            held |= padBit(PadControl::Up);
        if (hat & SDL_HAT_DOWN)
            held |= padBit(PadControl::Down);
    }
    if (SDL_JoystickNumAxes(pad) >= 2)
        held |= stickDirections(SDL_JoystickGetAxis(pad, 0), SDL_JoystickGetAxis(pad, 1));
    return held;
}

} // namespace

struct SdlGamepads::Pads {
    std::vector<Pad> open;

    void plugged(int deviceIndex)
    {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        if (std::any_of(open.begin(), open.end(), [id](const Pad &p) { return p.id == id; }))
            return;
        Pad pad;
        pad.id = id;
        if (SDL_IsGameController(deviceIndex))
            pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (!pad.controller)
            pad.joystick = SDL_JoystickOpen(deviceIndex);
        if (pad.controller || pad.joystick)
            open.push_back(pad);
    }

    void unplugged(SDL_JoystickID id)
    {
        const auto gone = std::find_if(open.begin(), open.end(),
                                       [id](const Pad &p) { return p.id == id; });
        if (gone == open.end())
            return;
        if (gone->controller)
            SDL_GameControllerClose(gone->controller);
        else
            SDL_JoystickClose(gone->joystick);
        open.erase(gone);
    }
};

std::unique_ptr<SdlGamepads> SdlGamepads::open()
{
    // No SDL window exists, so no window ever has the focus: read the pads anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would turn SIGINT and SIGTERM into quit events nobody reads, and the
    // game could no longer be stopped by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
        return nullptr;
    return std::unique_ptr<SdlGamepads>(new SdlGamepads);
}

SdlGamepads::SdlGamepads() : pads_(std::make_unique<Pads>())
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        pads_->plugged(i);
}

SdlGamepads::~SdlGamepads()
{
    while (!pads_->open.empty())
        pads_->unplugged(pads_->open.back().id);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

PadControls SdlGamepads::poll()
{
    SDL_Event event;
    SDL_PumpEvents();
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED) > 0) {
        if (event.type == SDL_JOYDEVICEADDED)
            pads_->plugged(event.jdevice.which);
        else
            pads_->unplugged(event.jdevice.which);
    }
    // The other events of the subsystems are not used: the state is read.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PadControls held = 0;
    for (const Pad &pad : pads_->open)
        held |= pad.controller ? controllerState(pad.controller) : joystickState(pad.joystick);
    return held;
}

int SdlGamepads::padCount() const { return int(pads_->open.size()); }

} // namespace equilo
