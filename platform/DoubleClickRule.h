#pragma once

#include <cstdint>

// Tells a left double click from a press, as Windows does: a press within
// 500 ms of the previous press and inside a 4 x 4 pixel box around it is a
// double click; the press after a double click starts afresh.
class DoubleClickRule {
public:
    static constexpr uint32_t TimeMs = 500;
    static constexpr int BoxSize = 4;

    // Records a press at timeMs (a wrapping ms clock); true for a double click.
    bool Press(uint32_t timeMs, int x, int y);
    // Another button was pressed: the next left press is a first press.
    void Reset() { armed = false; }

private:
    bool armed = false;
    uint32_t lastTime = 0;
    int lastX = 0;
    int lastY = 0;
};
