#include "tools/demos/StillStretch.h"

#include <algorithm>
#include <cmath>

#include "game/BattleField.h"
#include "game/PackMan.h"

void StillStretch::Observe(const BattleField& field)
{
    if (!field.hero) {
        if (started)
            longest = std::max(longest, ++current);
        return;
    }
    const PackMan& h = *field.hero;
    const bool horizontal = h.motion.axis == MotionAxis::Horizontal;
    Observe(h.column + (horizontal ? h.motion.offset : 0.0), h.row + (horizontal ? 0.0 : h.motion.offset));
}

void StillStretch::Observe(double x, double y)
{
    if (!started || std::fabs(x - anchorX) >= 1.0 || std::fabs(y - anchorY) >= 1.0) {
        started = true;
        anchorX = x;
        anchorY = y;
        current = 0;
    } else {
        ++current;  // the stretch counts the steps after the one that began it
    }
    longest = std::max(longest, current);
}
