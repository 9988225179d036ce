/*
 * Turns the hero's place into cell coordinates, measures it against the anchor of the current
 * stretch and leaves the counting to StepStretch.
 */
#include "tools/demos/StillStretch.h"

#include <cmath>

#include "game/BattleField.h"
#include "game/PackMan.h"

void StillStretch::Observe(const BattleField& field)
{
    if (!field.hero) {
        steps.Extend();
        return;
    }
    const PackMan& h = *field.hero;
    // The offset is in pixels, along the axis the hero travels.
    const bool horizontal = h.motion.axis == MotionAxis::Horizontal;
    const double along = h.motion.offset / (horizontal ? field.cellWidth : field.cellHeight);
    Observe(h.column + (horizontal ? along : 0.0), h.row + (horizontal ? 0.0 : along));
}

void StillStretch::Observe(double x, double y)
{
    // The anchor stays put during a stretch, so slow drift adds up: from 2.0, a step at 2.9 goes
    // on and one at 3.0 begins anew.
    const bool within = steps.Started() && std::fabs(x - anchorX) < 1.0 && std::fabs(y - anchorY) < 1.0;
    steps.Step(within);
    if (!within) {
        anchorX = x;
        anchorY = y;
    }
}
