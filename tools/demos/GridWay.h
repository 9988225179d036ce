#pragma once

#include <array>
#include <cstddef>

#include "engine/map/OMapObject.h"

// One of the four ways from a cell to a neighbour, with the arrow key that
// heads the hero that way.
struct GridWay {
    int dc;
    int dr;
    int key;  // virtual-key code
    MotionAxis axis;
    double sign;

    // Right, left, down, up: the order the hero prefers them on a tie.
    static const std::array<GridWay, 4>& All();
    static const GridWay& Of(int way) { return All()[static_cast<std::size_t>(way)]; }
    static int Opposite(int way) { return way ^ 1; }
    // The way a motion goes along, or -1 standing.
    static int OfMotion(const Motion& motion);
};
