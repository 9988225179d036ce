#pragma once

#include <array>

// How the game's tile sets are laid out; the main configuration's theme
// lists point into them, and the tile producers draw them in this order.
//
// "clp/set02/clp000.clp" .. "clp062.clp" hold the play field's tiles and
// sprites, "clp/set01/clp000.clp" .. "clp061.clp" the editor's tile of the
// same index. A theme's clip list gives one index per cell code, and the
// play field and the editor both look it up, so every list entry stays
// below the editor set's 62.
//
//   0 .. 46   the tile or sprite of cell code i in the first theme ("cboard")
//   47 .. 58  the other themes' own solid wall, floor and breakable wall, in
//             that order, three per theme in the order of kThemeNames
//   59 .. 61  spare
//   62        (play field only) the blood splash of the hero's death
class TileSetLayout {
public:
    static constexpr int kCellCodes = 47;
    static constexpr int kGameTiles = 63;
    static constexpr int kEditorTiles = 62;
    static constexpr int kBloodSplash = 62;
    static constexpr int kFirstThemeTile = 47;
    static constexpr std::array<const char*, 5> kThemeNames = {"cboard", "badcboard", "newboard", "u1", "u2"};

    // Cell codes that each theme draws in its own way.
    static constexpr int kSolidWall = 0;
    static constexpr int kFloor = 1;
    static constexpr int kBreakableWall = 4;

    // The tile index of a cell code in a theme (0 is the first theme).
    static constexpr int TileOf(int theme, int code)
    {
        if (theme == 0)
            return code;
        const int base = kFirstThemeTile + 3 * (theme - 1);
        switch (code) {
        case kSolidWall:
            return base;
        case kFloor:
            return base + 1;
        case kBreakableWall:
            return base + 2;
        default:
            return code;
        }
    }
};
