#pragma once

#include "tools/levels/LevelGrid.h"

// Whether the hero can walk from his start to an exit: a search over the
// cells and the keys held, since a door lets him through only once he holds
// its key, and a key stays his once picked up. Solid, breakable and
// reinforced walls stop him (a level must not ask him to shoot his way
// out); pick-ups, traps and monsters do not.
class LevelRoute {
public:
    static bool ExitReachable(const LevelGrid& grid, int startColumn, int startRow);
    // A wall, or a door whose key is not held (keys: bit 0 Key1 .. bit 2 Key3).
    static bool Blocks(int code, unsigned keys);
};
