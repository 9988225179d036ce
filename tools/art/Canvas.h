#pragma once

#include <cairo.h>

#include <string>

#include "tools/art/FontFaces.h"
#include "tools/art/Raster.h"

// A Cairo drawing surface with alpha, and the ways its drawing becomes a
// clip image: flattened on a colour, with a transparency mask, or with a
// colour key standing for the transparent parts.
class Canvas {
public:
    Canvas(int width, int height);  // fully transparent
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Context() const { return cr; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Source colour from 0xRRGGBB and an opacity 0..1.
    void SetColour(int rgb, double opacity = 1.0);
    // A vertical gradient from top to bottom colour across [y0, y1].
    void SetVerticalGradient(double y0, int top, double y1, int bottom, double opacity = 1.0);
    void RoundedRectangle(double x, double y, double w, double h, double radius);

    // Text laid out with its ink box centred on (cx, cy); returns the advance width.
    double CentredText(const std::string& text, double cx, double cy, double size,
                       FontFaces::Style style = FontFaces::Style::Bold);
    // Text with its baseline starting at (x, y).
    void TextAt(const std::string& text, double x, double y, double size,
                FontFaces::Style style = FontFaces::Style::Bold);
    // Adds the centred text's outline to the path instead of filling it.
    void CentredTextPath(const std::string& text, double cx, double cy, double size,
                         FontFaces::Style style = FontFaces::Style::Bold);
    // The largest size up to maxSize at which the text's ink fits the box.
    double FitSize(const std::string& text, double maxWidth, double maxHeight, double maxSize,
                   FontFaces::Style style = FontFaces::Style::Bold);

    // Paints a picture (its mask as transparency) with its top-left corner
    // at (x, y), scaled by the factor with area smoothing.
    void DrawRaster(const Raster& picture, double x, double y, double scale = 1.0);

    // Every pixel composited over the backdrop colour; no mask.
    Raster Flattened(int backdrop) const;
    // Colours with the alpha taken out and a mask of the transparency; fully
    // transparent pixels take keyColour, and no visible pixel keeps exactly
    // that colour, so a frame keyed with it tests hits by shape.
    Raster Masked(int keyColour) const;
    // No mask: fully transparent pixels become keyColour, every other pixel
    // is composited over edgeBackdrop (what will show around the picture)
    // and kept off keyColour.
    Raster Keyed(int keyColour, int edgeBackdrop) const;

private:
    template <class PixelFn>
    Raster Convert(bool withMask, PixelFn fn) const;

    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* cr;
};
