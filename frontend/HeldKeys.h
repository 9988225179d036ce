#pragma once

#include <array>
#include <cstdint>

class OEngine;

// The keys held down, and whether each was pressed on the current screen.
// A key that was already held when another screen became current is held
// there, not pressed: its auto-repeats are not for that screen (a dialog
// that any key closes stays open), until the key is pressed anew.
class HeldKeys {
public:
    // Tells which screen is current now; when another one has become
    // current, every key held is held into it.
    void Follow(const OEngine* current);
    // A fresh press, on the screen followed last.
    void Pressed(int key);
    void Released(int key);
    // The key was pressed on the screen followed last and is still held.
    bool PressedHere(int key) const;

private:
    enum : uint8_t { Up, PressedOnScreen, HeldIntoScreen };
    std::array<uint8_t, 256> state{};  // by virtual-key code
    const OEngine* screen = nullptr;
};
