#pragma once

#include <cstdint>

#include "tools/art/Canvas.h"
#include "tools/art/Raster.h"

// Small drawing helpers shared by the tile, sprite and interface art.
namespace ArtKit {

// The colour of Key1, Key2 and Key3 (index 0 .. 2), shared by the keys,
// their doors and the HUD's key lamps.
int KeyColour(int index);

// Colours are 0xRRGGBB. t = 0 gives a, t = 1 gives b.
int Mix(int a, int b, double t);
// Each channel times factor (above 1 lightens), clamped.
int Scale(int rgb, double factor);

// An opaque tile of the canvas (what lies outside the drawing is black).
Raster Opaque(const Canvas& canvas);
// A sprite: its transparency as a mask, keyed with the interface key colour.
Raster Sprite(const Canvas& canvas);

// A bevelled block filling the rectangle: a lit top-left edge and a shaded
// bottom-right edge of the given width around a face of the base colour.
void Bevel(Canvas& canvas, double x, double y, double w, double h, int base, double edge);
// A sunken dark panel filling the rectangle, with a one-pixel edge of the
// given colour and opacity.
void Inset(Canvas& canvas, double x, double y, double w, double h, int edge, double edgeOpacity);
// A shaded sphere with a highlight to the upper left.
void Ball(Canvas& canvas, double cx, double cy, double radius, int colour);
// A soft round glow fading out at radius.
void Glow(Canvas& canvas, double cx, double cy, double radius, int colour, double opacity);
// Adds a star outline (points tips) to the path.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);
// Jagged cracks from a few seeded starting points; more and longer with
// a higher damage (0 draws nothing).
void Cracks(Canvas& canvas, uint32_t seed, int damage, int darkColour, int lightColour);
// A thin dark outline around the current path, then the path filled.
void OutlinedFill(Canvas& canvas, int fill, int outline, double width);

// Pixel grain: every pixel's brightness moves by up to amount (0..1), from
// the seed alone; masked-out pixels stay as they are.
void Grain(Raster& raster, uint32_t seed, double amount);

}  // namespace ArtKit
