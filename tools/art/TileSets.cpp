// The play field's tiles and sprites "clp/set02/clp000.clp" .. "clp062.clp"
// and the editor's tiles "clp/set01/clp000.clp" .. "clp061.clp", drawn once
// each: editor tile i is the look of play tile i, as a frame clip of two
// 48 x 48 pictures on surfaces of their own, the tile on black and on white
// (the editor makes its masked zoom tiles from that pair).

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/CellCode.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/art/TileArt.h"
#include "tools/core/TileSetLayout.h"

namespace {

constexpr int kEditorTileSize = 48;
constexpr int kBloodQuality = 85;
constexpr int kBeamQuality = 90;

std::string Numbered(const char* format, int index)
{
    char path[64];
    std::snprintf(path, sizeof path, format, index);
    return path;
}

// The middle of a look larger than the editor's tile (a flame overhangs its
// cell; the editor shows only the cell).
Raster CellOf(const Raster& look)
{
    if (look.width <= kEditorTileSize && look.height <= kEditorTileSize)
        return look;
    const int w = std::min(look.width, kEditorTileSize);
    const int h = std::min(look.height, kEditorTileSize);
    const int left = (look.width - w) / 2;
    const int top = (look.height - h) / 2;
    Raster cell(w, h);
    if (look.HasMask())
        cell.mask.assign(static_cast<size_t>(w) * h, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            cell.SetColour(x, y, look.ColourAt(left + x, top + y));
            if (look.HasMask())
                cell.mask[static_cast<size_t>(y) * w + x] =
                    look.mask[static_cast<size_t>(top + y) * look.width + left + x];
        }
    }
    return cell;
}

}  // namespace

void ProduceTileSets(DataSet& out)
{
    for (int index = 0; index < TileSetLayout::kGameTiles; ++index) {
        const TileArt art = DrawTileArt(index);
        std::string bytes;
        if (index == TileSetLayout::kBloodSplash)
            bytes = SpriteClip::JpegBytes(art.sequences, kBloodQuality);
        else if (TileSetLayout::CodeOfTile(index) == CellCode::LaserBeam)
            // Long beams, mostly clear: side by side on one surface they
            // would make a strip as tall as the longest and as wide as all.
            bytes = SpriteClip::JpegBytes(art.sequences, kBeamQuality, false);
        else
            bytes = SpriteClip::Bytes(art.sequences);
        out.Add(Numbered("clp/set02/clp%03d.clp", index), bytes);
        if (index < TileSetLayout::kEditorTiles)
            out.Add(Numbered("clp/set01/clp%03d.clp", index),
                    SpriteClip::BlackAndWhitePair(CellOf(art.EditorLook()), kEditorTileSize, kEditorTileSize));
    }
}
