#pragma once

#include "engine/map/MotionAxis.h"

// How a map object moves: along one axis at a signed speed (pixels per
// step, positive = right or down), its centre `offset` pixels from its
// cell's centre along that axis.
struct Motion {
    MotionAxis axis = MotionAxis::Vertical;
    double velocity = 0;
    double offset = 0;
};
