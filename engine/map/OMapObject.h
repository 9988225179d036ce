#pragma once

#include "engine/map/Motion.h"

class OClip;

// An object on the tile map: a fixed one lives in its cell of the grid, a
// moving one in the map's list of movers. Subclasses add the game's data;
// behaviour lives in the map's rules.
class OMapObject {
public:
    OClip* clip = nullptr;   // while in view; owned by the screen, never by the object
    double depth = 0.0;      // given to the clip's z (larger = further behind)
    int code = 0;            // the cell code it was made from
    int state = 0;           // for the rules
    int column = -1;
    int row = -1;
    int hitWidth = -1;       // hit box in pixels, centred on the object
    int hitHeight = -1;
    Motion motion;           // current motion
    Motion request;          // wanted motion; the step reads its axis and velocity
    int timer = -1;          // ms for the rules; a fixed object at 0 or more is updated every step

    OMapObject() = default;
    OMapObject(const OMapObject&) = delete;
    OMapObject& operator=(const OMapObject&) = delete;
    // Leaves the clip alone: the screen owns it.
    virtual ~OMapObject();
};
