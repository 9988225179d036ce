#pragma once

#include <cmath>

// A sprite position (double) as the whole pixel it is drawn at: truncated
// toward zero. Positions far off any surface are held at a bound that
// leaves room to add image sizes without overflow; NaN counts as 0.
inline int TruncateToPixel(double value)
{
    constexpr double Reach = 1 << 28;
    if (!(value == value))
        return 0;
    if (value > Reach)
        return static_cast<int>(Reach);
    if (value < -Reach)
        return -static_cast<int>(Reach);
    return static_cast<int>(value);
}
