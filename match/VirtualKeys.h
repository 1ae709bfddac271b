#pragma once
// The key codes the game window understands: Windows virtual-key codes, which
// the form layer maps its keyboard onto.

namespace equilo {

enum VirtualKey : int {
    kKeyReturn = 13,
    kKeyPause = 19,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
    kKeyDelete = 46,
    kKeyP = 80,
    kKeyY = 'Y',
    kKeyZ = 'Z',
    kKeyNumpadAdd = 107,
    kKeyNumpadSubtract = 109,
};

constexpr bool isArrowKey(int key) { return key >= kKeyLeft && key <= kKeyDown; }

} // namespace equilo
