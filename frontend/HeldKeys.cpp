/*
 * Tracks each key as up, pressed on the current screen or held over from an earlier one; codes
 * outside 0 to 255 are ignored.
 */
#include "frontend/HeldKeys.h"

#include <cstddef>

namespace {

bool IsKeyCode(int key) { return key >= 0 && key < 256; }

}  // namespace

void HeldKeys::Follow(const OEngine* current)
{
    // Following the same screen again must leave its fresh presses as they are.
    if (current == screen)
        return;
    screen = current;
    for (uint8_t& s : state) {
        if (s == PressedOnScreen)
            s = HeldIntoScreen;
    }
}

void HeldKeys::Pressed(int key)
{
    if (IsKeyCode(key))
        state[static_cast<std::size_t>(key)] = PressedOnScreen;
}

void HeldKeys::Released(int key)
{
    if (IsKeyCode(key))
        state[static_cast<std::size_t>(key)] = Up;
}

bool HeldKeys::PressedHere(int key) const
{
    return IsKeyCode(key) && state[static_cast<std::size_t>(key)] == PressedOnScreen;
}
