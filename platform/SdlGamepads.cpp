// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SdlGamepads.h"

#include "platform/RuntimeLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace equilo {

namespace {

// SDL and the many libraries it pulls in are loaded when the pads are first
// opened, after the main menu is on the screen, not with the program; only
// the functions used here are looked up.
#define EQUILO_SDL_FUNCTIONS(X)                                                                         \
    X(SDL_FlushEvents)                                                                                  \
    X(SDL_GameControllerClose)                                                                          \
    X(SDL_GameControllerGetAxis)                                                                        \
    X(SDL_GameControllerGetButton)                                                                      \
    X(SDL_GameControllerOpen)                                                                           \
    X(SDL_InitSubSystem)                                                                                \
    X(SDL_IsGameController)                                                                             \
    X(SDL_JoystickClose)                                                                                \
    X(SDL_JoystickGetAxis)                                                                              \
    X(SDL_JoystickGetButton)                                                                            \
    X(SDL_JoystickGetDeviceInstanceID)                                                                  \
    X(SDL_JoystickGetHat)                                                                               \
    X(SDL_JoystickNumAxes)                                                                              \
    X(SDL_JoystickNumButtons)                                                                           \
    X(SDL_JoystickNumHats)                                                                              \
    X(SDL_JoystickOpen)                                                                                 \
    X(SDL_NumJoysticks)                                                                                 \
    X(SDL_PeepEvents)                                                                                   \
    X(SDL_PumpEvents)                                                                                   \
    X(SDL_QuitSubSystem)                                                                                \
    X(SDL_SetHint)

// Reads the held buttons and directions of all open pads and merges them into one set of bits.
// SdlGamepads::open loads the function table and starts SDL's subsystems, the constructor opens
// the pads already plugged in, and each poll first applies plug and unplug events and then reads
// the present state. The SDL calls go through the shared pointer sdl, so open must have set it
// before anything else here runs; the private constructor keeps that order. Open pads are told
// apart by instance id, because device indexes shift as pads come and go.
struct SdlFunctions {
// The leading :: picks SDL's global function rather than the member of the same name, and decltype
// takes its type from the header without linking to it.
#define EQUILO_SDL_DECLARE(name) decltype(&::name) name;
    EQUILO_SDL_FUNCTIONS(EQUILO_SDL_DECLARE)
#undef EQUILO_SDL_DECLARE
};

bool lookUpSdl(void *library, SdlFunctions &functions)
{
    bool all = true;
// The lookup stands to the left of &&, so the remaining names are still tried after one is
// missing; a single miss keeps the result false.
#define EQUILO_SDL_LOOK_UP(name) all = lookUp(library, #name, functions.name) && all;
    EQUILO_SDL_FUNCTIONS(EQUILO_SDL_LOOK_UP)
#undef EQUILO_SDL_LOOK_UP
    return all;
}

// Loads SDL once; nullptr when it or one of the functions is missing.
const SdlFunctions *loadSdl() { return loadRuntimeLibrary<SdlFunctions>("libSDL2-2.0.so.0", lookUpSdl); }

// Set by SdlGamepads::open before any pad is read.
const SdlFunctions *sdl = nullptr;

// A stick pushed this far (of 32767) counts as a d-pad direction.
constexpr int kStickThreshold = 16000;

// A stored pad has exactly one of the two handles set, and a null controller is what marks it as a
// plain joystick. The struct closes nothing itself, so it can be copied freely; unplugged() does
// the closing.
struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController *controller = nullptr; // known to SDL's mapping database
    SDL_Joystick *joystick = nullptr;         // any other pad: by number
};

// The axes are tested separately, so a diagonal gives two directions, and SDL's y axis grows
// downwards. For example x = -20000, y = 16000 gives Left and Down, while y = 15999 would give
// Left alone.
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
        if (sdl->SDL_GameControllerGetButton(pad, b.button))
            held |= padBit(b.control);
    // The stick adds to the d-pad and does not replace it, so opposite directions can be held
    // together: d-pad left with the stick pushed right gives both Left and Right.
    return held | stickDirections(sdl->SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                                  sdl->SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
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
    // The count is checked first because a pad may have fewer buttons than the table expects: with
    // six, numbered 0 to 5, Back and Start are never asked for.
    for (const Button &b : kButtons)
        if (b.number < sdl->SDL_JoystickNumButtons(pad) && sdl->SDL_JoystickGetButton(pad, b.number))
            held |= padBit(b.control);
    if (sdl->SDL_JoystickNumHats(pad) > 0) {
        const Uint8 hat = sdl->SDL_JoystickGetHat(pad, 0);
        // A hat pushed diagonally sets two bits at once, so each direction needs its own test.
        if (hat & SDL_HAT_LEFT)
            held |= padBit(PadControl::Left);
        if (hat & SDL_HAT_RIGHT)
            held |= padBit(PadControl::Right);
        if (hat & SDL_HAT_UP)
            held |= padBit(PadControl::Up);
        if (hat & SDL_HAT_DOWN)
            held |= padBit(PadControl::Down);
    }
    if (sdl->SDL_JoystickNumAxes(pad) >= 2)
        held |= stickDirections(sdl->SDL_JoystickGetAxis(pad, 0), sdl->SDL_JoystickGetAxis(pad, 1));
    return held;
}

} // namespace

struct SdlGamepads::Pads {
    std::vector<Pad> open;

    void plugged(int deviceIndex)
    {
        // The device index is good only for this moment; the instance id stays with the pad until
        // it is unplugged. SDL also announces pads present at start-up, which the constructor has
        // already opened, and the id check keeps those from being opened and listed twice.
        const SDL_JoystickID id = sdl->SDL_JoystickGetDeviceInstanceID(deviceIndex);
        if (std::any_of(open.begin(), open.end(), [id](const Pad &p) { return p.id == id; }))
            return;
        Pad pad;
        pad.id = id;
        if (sdl->SDL_IsGameController(deviceIndex))
            pad.controller = sdl->SDL_GameControllerOpen(deviceIndex);
        // This also catches a pad that SDL knows but could not open as a controller. If neither
        // way works, nothing is stored.
        if (!pad.controller)
            pad.joystick = sdl->SDL_JoystickOpen(deviceIndex);
        if (pad.controller || pad.joystick)
            open.push_back(pad);
    }

    void unplugged(SDL_JoystickID id)
    {
        const auto gone = std::find_if(open.begin(), open.end(),
                                       [id](const Pad &p) { return p.id == id; });
        // A pad that could not be opened was never listed, so its removal is ignored.
        if (gone == open.end())
            return;
        if (gone->controller)
            sdl->SDL_GameControllerClose(gone->controller);
        else
            sdl->SDL_JoystickClose(gone->joystick);
        open.erase(gone);
    }
};

std::unique_ptr<SdlGamepads> SdlGamepads::open()
{
    sdl = loadSdl();
    if (!sdl)
        return nullptr;
    // No SDL window exists, so no window ever has the focus: read the pads anyway.
    sdl->SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would turn SIGINT and SIGTERM into quit events nobody reads, and the
    // game could no longer be stopped by them.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Both hints must be set before this call, since SDL decides on its signal handlers while
    // starting. A successful start is paired with the destructor's SDL_QuitSubSystem; after a
    // failure no object exists, so nothing is shut down.
    if (sdl->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
        return nullptr;
    return std::unique_ptr<SdlGamepads>(new SdlGamepads);
}

SdlGamepads::SdlGamepads() : pads_(std::make_unique<Pads>())
{
    for (int i = 0; i < sdl->SDL_NumJoysticks(); ++i)
        pads_->plugged(i);
}

SdlGamepads::~SdlGamepads()
{
    // Pads are closed while the subsystems still run. Each turn removes the last entry, so the
    // loop ends.
    while (!pads_->open.empty())
        pads_->unplugged(pads_->open.back().id);
    sdl->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

PadControls SdlGamepads::poll()
{
    SDL_Event event;
    // SDL_PeepEvents does not gather events itself, so without the pump neither plug events nor
    // fresh button states would arrive.
    sdl->SDL_PumpEvents();
    while (sdl->SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED) > 0) {
        // The field which means different things: a device index for an added pad, an instance id
        // for a removed one. The two event types are neighbours, so the range requested holds no
        // third type.
        if (event.type == SDL_JOYDEVICEADDED)
            pads_->plugged(event.jdevice.which);
        else
            pads_->unplugged(event.jdevice.which);
    }
    // The other events of the subsystems are not used: the state is read.
    sdl->SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PadControls held = 0;
    // Pads are merged, not told apart: Left on one and South on another are reported together.
    // With no pads the result is 0.
    for (const Pad &pad : pads_->open)
        held |= pad.controller ? controllerState(pad.controller) : joystickState(pad.joystick);
    return held;
}

// The list changes only in the constructor, poll and the destructor, so a pad pulled out since the
// last poll still counts.
int SdlGamepads::padCount() const { return int(pads_->open.size()); }

} // namespace equilo
