#include "tools/demos/KeyRhythm.h"

#include <algorithm>

bool KeyRhythm::Allows(int tick, int count) const
{
    if (count > MostKeys)
        return false;
    // With count more, the oldest press kept in view must lie outside
    // the window that ends at the tick.
    return count <= 0 || presses[static_cast<size_t>(count - 1)] <= tick - Window;
}

void KeyRhythm::Pressed(int tick)
{
    std::rotate(presses.begin(), presses.begin() + 1, presses.end());
    presses.back() = tick;
}

void KeyRhythm::Goes(int tick, int now)
{
    if (now == way)
        return;
    way = now;
    wayChanged = tick;
}
