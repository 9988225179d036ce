// The interface set "clp/set03/sclp000.clp" .. "sclp043.clp" and the theme
// thumbnails "clp/set04/tclp00.clp" .. "tclp04.clp".

#include <cstdio>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/ClipWriter.h"
#include "tools/core/DataSet.h"
#include "tools/art/InterfaceArt.h"
#include "tools/art/InterfaceClipIndex.h"
#include "tools/core/Producers.h"
#include "tools/art/TileArt.h"
#include "tools/core/TileSetLayout.h"

namespace {

// Five squares of 20 pixels fill the 100 exactly, so the width must stay a multiple of the height
// or the last square is cut off.
constexpr int kThumbnailWidth = 100;
constexpr int kThumbnailHeight = 20;

// The format must hold one int conversion. Index 7 with "%03d" ends in "007.clp", and snprintf
// cuts a result longer than 63 characters.
std::string Numbered(const char* format, int index)
{
    char path[64];
    std::snprintf(path, sizeof path, format, index);
    return path;
}

// A strip of the theme's floor between two of its walls, named.
std::string Thumbnail(int theme)
{
    const double scale = static_cast<double>(kThumbnailHeight) / 48;
    const Raster floor = DrawTileArt(TileSetLayout::TileOf(theme, TileSetLayout::kFloor)).EditorLook();
    const Raster wall = DrawTileArt(TileSetLayout::TileOf(theme, TileSetLayout::kSolidWall)).EditorLook();
    Canvas canvas(kThumbnailWidth, kThumbnailHeight);
    // Walls land at x = 0 and 80, floor at 20, 40 and 60.
    for (int x = 0; x < kThumbnailWidth; x += kThumbnailHeight)
        canvas.DrawRaster(x == 0 || x + kThumbnailHeight >= kThumbnailWidth ? wall : floor, x, 0, scale);
    cairo_t* cr = canvas.Context();
    const char* name = TileSetLayout::kThemeNames[static_cast<size_t>(theme)];
    // The 56 pixels for the name, centred, run from 22 to 78 and so keep 2 pixels clear of each
    // wall square.
    const double size = canvas.FitSize(name, kThumbnailWidth - 44, kThumbnailHeight - 4, 14);
    canvas.CentredTextPath(name, kThumbnailWidth / 2.0, kThumbnailHeight / 2.0, size);
    canvas.SetColour(0x000000);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is kept for the white fill, which covers the inner half of the 3-pixel stroke and
    // leaves a thin black rim.
    cairo_stroke_preserve(cr);
    canvas.SetColour(0xFFFFFF);
    cairo_fill(cr);
    return ClipWriter::SingleFrame(canvas.Flattened(0x000000), kNoColourKey);
}

}  // namespace

void ProduceInterfaceClips(DataSet& out)
{
    // The set needs a clip for each index below Count, and IsHudEntry alone decides which of the
    // two makers draws it.
    for (int index = 0; index < InterfaceClipIndex::Count; ++index)
        out.Add(Numbered("clp/set03/sclp%03d.clp", index),
                InterfaceArt::IsHudEntry(index) ? InterfaceArt::HudClip(index) : InterfaceArt::EditorPanelClip(index));
    for (int theme = 0; theme < TileSetLayout::kThemes; ++theme)
        out.Add(Numbered("clp/set04/tclp%02d.clp", theme), Thumbnail(theme));
}
