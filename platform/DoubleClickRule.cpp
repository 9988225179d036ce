#include "platform/DoubleClickRule.h"

bool DoubleClickRule::Press(uint32_t timeMs, int x, int y)
{
    // The box is [x - 2, x + 2) by [y - 2, y + 2) around the first press.
    const int half = BoxSize / 2;
    const bool inBox = x >= lastX - half && x < lastX + half && y >= lastY - half && y < lastY + half;
    if (armed && timeMs - lastTime <= TimeMs && inBox) {
        armed = false;
        return true;
    }
    armed = true;
    lastTime = timeMs;
    lastX = x;
    lastY = y;
    return false;
}
