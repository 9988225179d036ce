// The board's zoom levels and the clips of its cells.
#include "editor/EditField.h"

#include "engine/clip/MakeZoomClip.h"
#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "game/CellCode.h"

namespace {

constexpr int TileSize = 48;
constexpr double FloorDepth = 100.0;

}  // namespace

// A missing tile still adds an entry to both lists, which keeps their indexes equal to those of
// editorTileClips. Height is taken from the width too: a tile 48 wide gives 24 by 24 and 12 by 12.
// The lists are appended to, not rebuilt.
void EditField::BuildZoomTiles()
{
    for (const OClip* tile : *editorTileClips) {
        const int w = tile ? tile->width : 0;
        halfTiles.push_back(MakeZoomClip(tile, w / 2, w / 2, 1));
        quarterTiles.push_back(MakeZoomClip(tile, w / 4, w / 4, 1));
    }
}

// Any value other than 2 selects zoom 4. Zoom 2 gives cells of 24 and an inner area of 24 by 22;
// zoom 4 gives cells of 12 and 50 by 46.
void EditField::SetZoom(int newZoom)
{
    if (newZoom == 2) {
        zoom = 2;
        zoomTiles = &halfTiles;
    } else {
        zoom = 4;
        zoomTiles = &quarterTiles;
    }
    cellWidth = TileSize / zoom;
    cellHeight = TileSize / zoom;
    innerColumns = 13 * zoom - 2;
    innerRows = 12 * zoom - 2;
}

// A code without an entry, or with a negative one, falls back to tile 0.
size_t EditField::TileIndexOf(int code) const
{
    const auto it = clipOfCode.find(code);
    return it == clipOfCode.end() || it->second < 0 ? 0 : static_cast<size_t>(it->second);
}

void EditField::FillClipOfCode(const std::string& theme)
{
    clipOfCode.clear();
    if (!mainConfig)
        return;
    const std::vector<int> list = mainConfig->GetIntList((theme + ".clips").c_str(), ' ');
    // The position in the list is the cell code: "5 3 8" maps code 0 to tile 5, code 1 to 3 and
    // code 2 to 8.
    for (size_t i = 0; i < list.size(); ++i)
        clipOfCode[static_cast<int>(i)] = list[i];
}

void EditField::AttachClip(OMapObject* object)
{
    // Cleared before the early returns, so an object without a usable tile ends with no clip. The
    // old clip is not released here.
    object->clip = nullptr;
    if (object->code == CellCode::Floor)
        object->depth = FloorDepth;
    if (!zoomTiles || zoomTiles->empty())
        return;
    size_t index = TileIndexOf(object->code);
    // An index beyond the editor tiles is a data error: it shows tile 0.
    if (index >= zoomTiles->size())
        index = 0;
    const OClip* tile = (*zoomTiles)[index];
    // A tile that did not load is drawn as nothing.
    if (!tile || (tile->frameCount == 0 && tile->sequenceCount == 0))
        return;
    object->clip = new OClip(tile);
}
