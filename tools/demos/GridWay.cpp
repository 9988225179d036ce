/*
 * Defines the four ways and reads a way off a motion. A way is its index in the table, and
 * opposite ways sit side by side because Opposite flips the lowest bit: 0 with 1, 2 with 3.
 */
#include "tools/demos/GridWay.h"

#include "tools/demos/HeroKeys.h"

const std::array<GridWay, 4>& GridWay::All()
{
    static constexpr std::array<GridWay, 4> ways = {{
        {1, 0, HeroKeys::Right, MotionAxis::Horizontal, 1},
        {-1, 0, HeroKeys::Left, MotionAxis::Horizontal, -1},
        {0, 1, HeroKeys::Down, MotionAxis::Vertical, 1},
        {0, -1, HeroKeys::Up, MotionAxis::Vertical, -1},
    }};
    return ways;
}

int GridWay::OfMotion(const Motion& motion)
{
    if (motion.velocity > 0.0001)
        return motion.axis == MotionAxis::Horizontal ? 0 : 2;
    if (motion.velocity < -0.0001)
        return motion.axis == MotionAxis::Horizontal ? 1 : 3;
    return -1;
}
