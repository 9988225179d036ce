/*
 * Picks the drawing routine for one tile: the index is turned into a cell code and a theme, and
 * the code decides which part draws it. An index without a code throws std::logic_error.
 */
#include "tools/art/TileArt.h"

#include <stdexcept>
#include <string>

#include "game/CellCode.h"
#include "tools/core/TileSetLayout.h"

TileArt DrawTileArt(int index)
{
    using namespace TileArtParts;
    // Recognised by its index, before any code is looked up.
    if (index == TileSetLayout::kBloodSplash)
        return BloodSplash();
    const int code = TileSetLayout::CodeOfTile(index);
    if (code < 0)
        throw std::logic_error("no tile " + std::to_string(index));
    const int theme = TileSetLayout::ThemeOfTile(index);  // -1: the default art
    switch (code) {
    case CellCode::SolidWall:
        return SolidWall(theme);
    case CellCode::Floor:
        return Floor(theme);
    case CellCode::BreakableWall:
        return BreakableWall(theme);
    // Takes no theme, so it looks the same in each one.
    case CellCode::ReinforcedWall:
        return ReinforcedWall();
    case CellCode::Hero:
    case CellCode::Monster1:
    case CellCode::Monster2:
    case CellCode::Monster3:
    case CellCode::Monster4:
    case CellCode::Monster5:
    case CellCode::Monster6:
    case CellCode::Monster7:
    case CellCode::Monster8:
    case CellCode::MonsterNest:
        return Creature(code);
    case CellCode::HeroFlame:
    case CellCode::Bomb:
    case CellCode::HeroBullet:
    case CellCode::MonsterBullet:
    case CellCode::MonsterBomb:
    case CellCode::MonsterFlame:
    case CellCode::Rocket:
    case CellCode::Grenade:
    case CellCode::LaserBeam:
    case CellCode::RemoteMine:
    case CellCode::SeekerMine:
        return Effect(code);
    default:
        // Any code not listed above ends up here, so a new creature or effect needs its own case
        // or it is drawn as an item.
        return Item(code);
    }
}
