#pragma once

#include "engine/base/Random.h"

// a + (b - a) x r with r one draw of the program's generator in [0, 1);
// callers truncate the result.
inline double RandomRange(double a, double b)
{
    return a + (b - a) * (Random::Next() * (1.0 / 32768));
}
