/*
 * Draws shapes, text and pictures on an ARGB32 Cairo surface and reads the result back as Raster
 * images. The drawing calls share one Cairo context, so a colour, font or open path left by one
 * call is still in force for the next. Cairo keeps pixels premultiplied by alpha; Convert unpacks
 * each one and passes it to a small function from Flattened, Masked or Keyed, which picks the
 * final colour and, for Masked, the mask byte. Mask bytes run opposite to alpha: 0 is opaque and
 * 255 fully transparent, on reading and in DrawRaster alike.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// The shift picks the channel: 16 red, 8 green, 0 blue. Channel(0xFF8000, 8) is 128 / 255, about
// 0.502.
double Channel(int rgb, int shift)
{
    return ((rgb >> shift) & 0xFF) / 255.0;
}

// A visible pixel that happens to equal the key would read as a hole.
int AvoidKey(int colour, int keyColour)
{
    // Flipping the lowest blue bit is the smallest change that is sure to differ from the key:
    // 0xFF00FF becomes 0xFF00FE.
    return colour == keyColour ? colour ^ 0x000001 : colour;
}

// Channels as Cairo stores them, already multiplied by alpha, so r, g and b do not exceed a: pure
// red at half opacity is a = 128, r = 128.
struct Premultiplied {
    int a, r, g, b;
};

// The pixel composited over an opaque backdrop colour.
int Over(const Premultiplied& p, int backdrop)
{
    auto channel = [&](int premultiplied, int shift) {
        const int under = (backdrop >> shift) & 0xFF;
        // The pixel's own share is already weighted, so just the backdrop is scaled, by 255 - a,
        // with 127 added to round to nearest. For a = 128 and r = 128 over a red of 255 this gives
        // 128 + 127 = 255. As r <= a the sum stays within 255 and cannot spill into the next
        // channel.
        return premultiplied + (under * (255 - p.a) + 127) / 255;
    };
    return channel(p.r, 16) << 16 | channel(p.g, 8) << 8 | channel(p.b, 0);
}

// Sets the font and moves to where the text's ink box is centred on (cx, cy).
cairo_text_extents_t MoveToCentred(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                                   FontFaces::Style style)
{
    // The font has to be set before measuring, because the extents depend on it.
    FontFaces::Apply(cr, style, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    // The bearings lead from the pen origin to the corner of the ink box, so they are taken off to
    // centre the ink and not the origin. With cx = 50, x_bearing = 1 and width = 20 the pen starts
    // at 39 and the ink covers 40 to 60.
    cairo_move_to(cr, cx - ink.x_bearing - ink.width / 2, cy - ink.y_bearing - ink.height / 2);
    return ink;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width(width), height(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface))
{
    // cairo_create returns a context in an error state instead of null, and takes over the
    // surface's error, so this one check covers both calls in the initializer list.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a drawing surface");
}

Canvas::~Canvas()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Canvas::SetColour(int rgb, double opacity)
{
    cairo_set_source_rgba(cr, Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), opacity);
}

void Canvas::SetVerticalGradient(double y0, int top, double y1, int bottom, double opacity)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, Channel(top, 16), Channel(top, 8), Channel(top, 0), opacity);
    cairo_pattern_add_color_stop_rgba(pattern, 1, Channel(bottom, 16), Channel(bottom, 8), Channel(bottom, 0),
                                      opacity);
    // The context takes its own reference to the pattern, so the one held here can be dropped
    // straight away.
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void Canvas::RoundedRectangle(double x, double y, double w, double h, double radius)
{
    // The radius is capped at half the shorter side so that opposite corners cannot overlap: a 10
    // x 4 box asked for radius 5 gets 2.
    const double r = std::min(radius, std::min(w, h) / 2);
    // Without a new sub-path the first arc would be joined by a line to whatever point the path
    // last reached. The arcs run clockwise, and Cairo's joining lines form the straight sides. The
    // path is left for the caller to fill or stroke.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

double Canvas::CentredText(const std::string& text, double cx, double cy, double size, FontFaces::Style style)
{
    const cairo_text_extents_t ink = MoveToCentred(cr, text, cx, cy, size, style);
    cairo_show_text(cr, text.c_str());
    // The advance is how far the pen moves, which can differ from the ink width, for instance with
    // trailing spaces.
    return ink.x_advance;
}

void Canvas::TextAt(const std::string& text, double x, double y, double size, FontFaces::Style style)
{
    FontFaces::Apply(cr, style, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void Canvas::CentredTextPath(const std::string& text, double cx, double cy, double size, FontFaces::Style style)
{
    MoveToCentred(cr, text, cx, cy, size, style);
    cairo_text_path(cr, text.c_str());
}

double Canvas::FitSize(const std::string& text, double maxWidth, double maxHeight, double maxSize,
                       FontFaces::Style style)
{
    double size = maxSize;
    // Steps down by half units until both ink sizes fit. The loop stops at 6 without measuring
    // there, so 6 means "smallest allowed", not "fits": from maxSize = 7 it tries 7 and 6.5, then
    // returns 6. The context keeps the last size tried.
    for (; size > 6; size -= 0.5) {
        FontFaces::Apply(cr, style, size);
        cairo_text_extents_t ink;
        cairo_text_extents(cr, text.c_str(), &ink);
        if (ink.width <= maxWidth && ink.height <= maxHeight)
            break;
    }
    return size;
}

void Canvas::DrawRaster(const Raster& picture, double x, double y, double scale)
{
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(source);
    unsigned char* data = cairo_image_surface_get_data(source);
    const int stride = cairo_image_surface_get_stride(source);
    for (int row = 0; row < picture.height; ++row) {
        // The stride is in bytes and may exceed width * 4, so each row start is computed from it.
        uint32_t* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
        for (int column = 0; column < picture.width; ++column) {
            const int colour = picture.ColourAt(column, row);
            const uint32_t a =
                picture.HasMask() ? 255u - picture.mask[static_cast<size_t>(row) * picture.width + column] : 255u;
            // Cairo expects premultiplied channels; 127 rounds to nearest. A channel of 200 at a =
            // 128 is stored as 100.
            auto premultiplied = [&](int shift) { return (static_cast<uint32_t>(colour >> shift & 0xFF) * a + 127) / 255; };
            out[column] = a << 24 | premultiplied(16) << 16 | premultiplied(8) << 8 | premultiplied(0);
        }
    }
    // Tells Cairo that the pixels were written behind its back, so that it does not use stale
    // content.
    cairo_surface_mark_dirty(source);
    cairo_save(cr);
    // Translating before scaling keeps x and y in unscaled units: at scale 0.5, (10, 10) stays
    // (10, 10).
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source, 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the source. Shrinking
    // is smoothed, while scale 1 and above keeps hard pixel edges.
    cairo_pattern_set_filter(cairo_get_source(cr), scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(source);
}

// fn receives a pixel and a mask byte preset to 255 and returns 0xRRGGBB. It runs the same way
// without a mask; the byte is then dropped.
template <class PixelFn>
Raster Canvas::Convert(bool withMask, PixelFn fn) const
{
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Raster out(width, height);
    if (withMask)
        out.mask.assign(static_cast<size_t>(width) * height, 255);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = row[x];
            const Premultiplied p{static_cast<int>(argb >> 24), static_cast<int>(argb >> 16 & 0xFF),
                                  static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF)};
            int maskByte = 255;
            out.SetColour(x, y, fn(p, maskByte));
            if (withMask)
                out.mask[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(maskByte);
        }
    }
    return out;
}

Raster Canvas::Flattened(int backdrop) const
{
    return Convert(false, [backdrop](const Premultiplied& p, int&) { return Over(p, backdrop); });
}

Raster Canvas::Masked(int keyColour) const
{
    return Convert(true, [keyColour](const Premultiplied& p, int& maskByte) {
        maskByte = 255 - p.a;
        // Alpha 0 holds no colour to recover, and returning here also keeps the division below
        // from dividing by zero.
        if (p.a == 0)
            return keyColour;
        // Undoes the premultiplication with rounding: 64 at a = 128 gives (16320 + 64) / 128 =
        // 128. The cap matters only if a channel exceeds its alpha.
        auto plain = [&](int premultiplied) { return std::min(255, (premultiplied * 255 + p.a / 2) / p.a); };
        return AvoidKey(plain(p.r) << 16 | plain(p.g) << 8 | plain(p.b), keyColour);
    });
}

Raster Canvas::Keyed(int keyColour, int edgeBackdrop) const
{
    return Convert(false, [keyColour, edgeBackdrop](const Premultiplied& p, int&) {
        // Only alpha 0 becomes a hole. A pixel with alpha 1 is nearly all backdrop, and if that
        // lands on the key AvoidKey moves it off.
        return p.a == 0 ? keyColour : AvoidKey(Over(p, edgeBackdrop), keyColour);
    });
}
