#pragma once

#include <array>

#include "game/ThemeNames.h"

// How the game's tile sets are laid out; the main configuration's theme
// lists point into them, and the tile producers draw them in this order.
//
// "clp/set02/clp000.clp" .. "clp062.clp" hold the play field's tiles and
// sprites, "clp/set01/clp000.clp" .. "clp061.clp" the editor's tile of the
// same index. A theme's clip list gives one index per cell code, and the
// play field and the editor both look it up, so every list entry stays
// below the editor set's 62.
//
//   0 .. 46   the default art of cell code i (a neutral grey for the solid
//             wall, the floor and the breakable wall, which every theme
//             replaces)
//   47 .. 61  the themes' own solid wall, floor and breakable wall, in that
//             order, three per theme in the order of kThemeNames
//   62        (play field only) the blood splash of the hero's death
class TileSetLayout {
public:
    static constexpr int kCellCodes = 47;
    static constexpr int kGameTiles = 63;
    static constexpr int kEditorTiles = 62;
    static constexpr int kBloodSplash = 62;
    static constexpr int kFirstThemeTile = 47;
    static constexpr int kTilesPerTheme = 3;
    static constexpr std::array<const char*, ThemeNames::All.size()> kThemeNames = ThemeNames::All;
    static constexpr int kThemes = static_cast<int>(kThemeNames.size());

    // Cell codes that each theme draws in its own way.
    static constexpr int kSolidWall = 0;
    static constexpr int kFloor = 1;
    static constexpr int kBreakableWall = 4;

    // The tile index of a cell code in a theme (0 .. kThemes - 1).
    static constexpr int TileOf(int theme, int code)
    {
        const int base = kFirstThemeTile + kTilesPerTheme * theme;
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
    // The theme whose own tile index is, or -1 for a shared one.
    static constexpr int ThemeOfTile(int index)
    {
        if (index < kFirstThemeTile || index >= kFirstThemeTile + kTilesPerTheme * kThemes)
            return -1;
        return (index - kFirstThemeTile) / kTilesPerTheme;
    }
    // The cell code that a tile index pictures (the blood splash: -1).
    static constexpr int CodeOfTile(int index)
    {
        if (index < kCellCodes)
            return index;
        if (ThemeOfTile(index) < 0)
            return -1;
        constexpr int codes[kTilesPerTheme] = {kSolidWall, kFloor, kBreakableWall};
        return codes[(index - kFirstThemeTile) % kTilesPerTheme];
    }
};
static_assert(TileSetLayout::TileOf(TileSetLayout::kThemes - 1, TileSetLayout::kBreakableWall) ==
                  TileSetLayout::kEditorTiles - 1,
              "the themes' tiles fill the editor set exactly");
