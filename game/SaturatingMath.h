#pragma once

#include <algorithm>
#include <climits>

// A sum that stops at the int limits: scores, ammunition and the hero's
// values grow for as long as a game lasts, and typed words can set them to
// anything.
inline int SaturatingAdd(int value, long long amount)
{
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + amount, INT_MIN, INT_MAX));
}
