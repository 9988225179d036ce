#pragma once

#include <array>

#include "tools/demos/KeyBurst.h"

// How a person's hands keep time at the keys: a few presses in a third of
// a second at most, and a way kept a little before he turns back on it.
class KeyRhythm {
public:
    // At most MostKeys presses within any Window steps.
    static constexpr int MostKeys = 4;
    static constexpr int Window = KeyBurst::ThirdOfASecond;
    // Steps he keeps a way before he turns back on it, unless in harm's way.
    static constexpr int KeepWay = 8;

    // Whether presses more keys at the tick keep within MostKeys.
    bool Allows(int tick, int presses) const;
    // Whether he has kept his way long enough to turn back on it.
    bool WayKept(int tick) const { return tick - wayChanged >= KeepWay; }

    void Pressed(int tick);
    // The way (a GridWay, -1 standing) the hero goes at the tick.
    void Goes(int tick, int way);

private:
    std::array<int, MostKeys> presses{-Window, -Window, -Window, -Window};  // the last ones, oldest first
    int way = -1;
    int wayChanged = -KeepWay;
};
