#pragma once

#include <vector>

#include "tools/art/SpriteClip.h"

// The picture of one entry of the play field's tile set: its sequences as
// the play field shows them, and the look that the editor's tile of the
// same index shows.
struct TileArt {
    std::vector<SpriteSequence> sequences;
    int editorSequence = 0;
    int editorFrame = 0;

    const Raster& EditorLook() const { return sequences.at(editorSequence).at(editorFrame).image; }
};

// Entry index of "clp/set02" (TileSetLayout): 0 .. 62.
TileArt DrawTileArt(int index);

// The parts, by what they draw (each takes the entries it knows).
namespace TileArtParts {
// Solid, breakable and reinforced walls and floors; theme -1 is the
// neutral default art, 0 .. 4 the themes of TileSetLayout.
TileArt SolidWall(int theme);
TileArt Floor(int theme);
TileArt BreakableWall(int theme);
TileArt ReinforcedWall();
// Pick-ups, keys, doors, the exit, the start pad, traps, passage markers.
TileArt Item(int code);
// The hero, the monsters and the nest.
TileArt Creature(int code);
// Flames, bombs, shots, mines and the blood splash.
TileArt Effect(int code);
TileArt BloodSplash();
}  // namespace TileArtParts
