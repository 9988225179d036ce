/*
 * Splits packed 0xRRGGBB colours into fractions, does arithmetic on them and packs them again, and
 * builds shaded shapes with cairo on top of that. The shape helpers draw straight into the
 * canvas's context and share its current path: a fill or stroke takes in whatever path is still
 * pending and then clears it, so callers start them with none. StarPath only adds to the path and
 * OutlinedFill uses it up, so the two can be chained. Line widths, caps and joins set here mostly
 * stay set for later drawing. Grain works on a finished Raster, so it comes after Opaque or
 * Sprite.
 */
#include "tools/art/ArtKit.h"

#include <algorithm>
#include <cmath>

#include "tools/core/SeededNoise.h"
#include "tools/art/UiStyle.h"

namespace ArtKit {

namespace {

double Channel(int rgb, int shift)
{
    return ((rgb >> shift) & 0xFF) / 255.0;
}

int Pack(double r, double g, double b)
{
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

int KeyColour(int index)
{
    // The index is used as it comes, so the caller must keep it within 0 to 2.
    constexpr int colours[] = {0xFF4A3A, 0x4AE05A, 0x4A9AFF};
    return colours[index];
}

int Mix(int a, int b, double t)
{
    return Pack(Channel(a, 16) + (Channel(b, 16) - Channel(a, 16)) * t,
                Channel(a, 8) + (Channel(b, 8) - Channel(a, 8)) * t, Channel(a, 0) + (Channel(b, 0) - Channel(a, 0)) * t);
}

int Scale(int rgb, double factor)
{
    return Pack(Channel(rgb, 16) * factor, Channel(rgb, 8) * factor, Channel(rgb, 0) * factor);
}

Raster Opaque(const Canvas& canvas)
{
    return canvas.Flattened(0x000000);
}

Raster Sprite(const Canvas& canvas)
{
    return canvas.Masked(UiStyle::kKeyColour);
}

// The face of every sunken panel, near black with a touch of blue.
constexpr int InsetFace = 0x04070D;

void Inset(Canvas& canvas, double x, double y, double w, double h, int edge, double edgeOpacity)
{
    cairo_t* cr = canvas.Context();
    cairo_rectangle(cr, x, y, w, h);
    canvas.SetColour(InsetFace);
    cairo_fill(cr);
    // A stroke straddles its path, so the half-pixel inset puts the line on whole pixels: with x 0
    // and w 10 the path runs from 0.5 to 9.5 and covers pixels 0 and 9.
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    canvas.SetColour(edge, edgeOpacity);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Bevel(Canvas& canvas, double x, double y, double w, double h, int base, double edge)
{
    cairo_t* cr = canvas.Context();
    cairo_rectangle(cr, x, y, w, h);
    canvas.SetColour(base);
    cairo_fill(cr);
    // Lit top and left.
    cairo_move_to(cr, x, y);
    // The outline is an L of six points, cut diagonally at the top right and bottom left corners,
    // where the shaded L meets it without overlap. This needs edge to be at most half of w and of
    // h.
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w - edge, y + edge);
    cairo_line_to(cr, x + edge, y + edge);
    cairo_line_to(cr, x + edge, y + h - edge);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    canvas.SetColour(Scale(base, 1.45));
    cairo_fill(cr);
    // Shaded bottom and right.
    cairo_move_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x + edge, y + h - edge);
    cairo_line_to(cr, x + w - edge, y + h - edge);
    cairo_line_to(cr, x + w - edge, y + edge);
    cairo_line_to(cr, x + w, y);
    cairo_close_path(cr);
    canvas.SetColour(Scale(base, 0.55));
    cairo_fill(cr);
}

void Ball(Canvas& canvas, double cx, double cy, double radius, int colour)
{
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    // The small circle lies wholly inside the large one (its centre is about 0.53 radius off, plus
    // 0.1 of its own), so the gradient covers the whole disc.
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius);
    const int light = Mix(colour, 0xFFFFFF, 0.55);
    const int dark = Scale(colour, 0.45);
    cairo_pattern_add_color_stop_rgb(shade, 0, Channel(light, 16), Channel(light, 8), Channel(light, 0));
    cairo_pattern_add_color_stop_rgb(shade, 0.55, Channel(colour, 16), Channel(colour, 8), Channel(colour, 0));
    cairo_pattern_add_color_stop_rgb(shade, 1, Channel(dark, 16), Channel(dark, 8), Channel(dark, 0));
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

void Glow(Canvas& canvas, double cx, double cy, double radius, int colour, double opacity)
{
    cairo_t* cr = canvas.Context();
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    const double r = Channel(colour, 16), g = Channel(colour, 8), b = Channel(colour, 0);
    cairo_pattern_add_color_stop_rgba(glow, 0, r, g, b, opacity);
    cairo_pattern_add_color_stop_rgba(glow, 1, r, g, b, 0);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn)
{
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at equal angles, and the quarter turn back puts the first tip
        // straight up when turn is 0. With 5 points the 10 corners are 36 degrees apart.
        const double angle = turn + M_PI * i / points - M_PI / 2;
        const double r = i % 2 ? inner : outer;
        const double x = cx + std::cos(angle) * r;
        const double y = cy + std::sin(angle) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Cracks(Canvas& canvas, uint32_t seed, int damage, int darkColour, int lightColour)
{
    if (damage <= 0)
        return;
    cairo_t* cr = canvas.Context();
    SeededNoise noise(seed);
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Damage 2 gives 4 cracks of 6 segments each. All draws come from one noise sequence, so
    // adding or reordering a draw changes every crack after it.
    for (int crack = 0; crack < damage * 2; ++crack) {
        double x = noise.Between(w * 0.2, w * 0.8);
        double y = noise.Between(h * 0.2, h * 0.8);
        double angle = noise.Between(0, 2 * M_PI);
        cairo_move_to(cr, x, y);
        const int steps = 2 + damage * 2;
        for (int s = 0; s < steps; ++s) {
            angle += noise.Between(-0.9, 0.9);
            const double length = noise.Between(3, 7);
            // Clamping holds the crack a pixel inside the canvas, which must be at least 2 pixels
            // wide and high.
            x = std::clamp(x + std::cos(angle) * length, 1.0, w - 1);
            y = std::clamp(y + std::sin(angle) * length, 1.0, h - 1);
            cairo_line_to(cr, x, y);
        }
    }
    // Stroking clears the path, so a copy is kept for the second, dark stroke; it is appended
    // after the restore so that its coordinates are read under the original matrix.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.8, 0.8);
    canvas.SetColour(lightColour, 0.5);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    canvas.SetColour(darkColour, 0.9);
    cairo_set_line_width(cr, 0.8 + 0.4 * damage);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

void OutlinedFill(Canvas& canvas, int fill, int outline, double width)
{
    cairo_t* cr = canvas.Context();
    canvas.SetColour(outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The fill then covers the inner half of this stroke, so with an opaque fill a width of 3
    // shows as a 1.5 pixel outline.
    cairo_stroke_preserve(cr);
    canvas.SetColour(fill);
    cairo_fill(cr);
}

void Grain(Raster& raster, uint32_t seed, double amount)
{
    SeededNoise noise(seed);
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            // Drawn before the mask test, so a pixel's grain does not depend on how many masked
            // pixels precede it. One factor serves all three channels: amount 0.05 moves 200 to
            // between 190 and 210.
            const double factor = 1.0 + noise.Between(-amount, amount);
            if (raster.HasMask() && raster.mask[static_cast<size_t>(y) * raster.width + x] == 255)
                continue;
            const int grained = Scale(raster.ColourAt(x, y), factor);
            // A visible pixel must not land on the key colour, which marks transparency, so its
            // lowest blue bit is flipped.
            raster.SetColour(x, y, grained == UiStyle::kKeyColour ? grained ^ 1 : grained);
        }
    }
}

}  // namespace ArtKit
