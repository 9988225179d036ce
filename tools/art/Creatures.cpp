/*
 * Draws game figures with cairo, straight onto a Canvas the caller owns, as painter's layers: what
 * is drawn later covers what came before. The public methods build a path, and the helpers
 * RadialBall and Eye add the shaded fill and the eyes. Sizes are fractions of the radius, so a
 * figure scales as one, apart from a one-pixel floor on some lines. The shared state is the cairo
 * context: fills and strokes use up the current path, while colour, line width and cap stay set
 * for whatever is drawn next.
 */
#include "tools/art/Creatures.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills whatever path is current, so the caller must lay one down first, and it is gone
// afterwards. The first colour sits in a small highlight up and left of the centre, the second at
// the rim.
void RadialBall(cairo_t* cr, double cx, double cy, double radius, double r0, double g0, double b0, double r1,
                double g1, double b1)
{
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(shade, 0, r0, g0, b0);
    cairo_pattern_add_color_stop_rgb(shade, 1, r1, g1, b1);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(shade);
}

// lookX runs from -1 (left) to 1 (right). At 1 the pupil's far edge is at 0.35 + 0.5 = 0.85 of
// size, still inside the white.
void Eye(Canvas& canvas, double x, double y, double size, double lookX)
{
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, x, y, size, 0, 2 * M_PI);
    canvas.SetColour(0xFFFFFF);
    cairo_fill(cr);
    cairo_arc(cr, x + lookX * size * 0.35, y, size * 0.5, 0, 2 * M_PI);
    canvas.SetColour(0x101010);
    cairo_fill(cr);
}

}  // namespace

void Creatures::Hero(Canvas& canvas, double cx, double cy, double radius)
{
    cairo_t* cr = canvas.Context();
    // Antenna with a glowing tip.
    cairo_move_to(cr, cx + radius * 0.1, cy - radius * 0.85);
    cairo_curve_to(cr, cx + radius * 0.2, cy - radius * 1.3, cx + radius * 0.6, cy - radius * 1.35, cx + radius * 0.55,
                   cy - radius * 1.55);
    canvas.SetColour(0x1F6B2A);
    cairo_set_line_width(cr, std::max(1.0, radius * 0.09));
    cairo_stroke(cr);
    // The tip reaches 1.6 + 0.16 = 1.76 radii above the centre, so the canvas needs that much room
    // there.
    cairo_arc(cr, cx + radius * 0.55, cy - radius * 1.6, radius * 0.16, 0, 2 * M_PI);
    canvas.SetColour(0xFFE45C);
    cairo_fill(cr);
    // Body.
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    RadialBall(cr, cx, cy, radius, 0.72, 1.0, 0.55, 0.12, 0.55, 0.18);
    // RadialBall used up the circle, so the outline needs it again.
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    canvas.SetColour(0x0B3312);
    cairo_set_line_width(cr, std::max(1.0, radius * 0.06));
    cairo_stroke(cr);
    Eye(canvas, cx - radius * 0.33, cy - radius * 0.2, radius * 0.24, 0.6);
    Eye(canvas, cx + radius * 0.3, cy - radius * 0.2, radius * 0.24, 0.6);
    // Grin.
    cairo_arc(cr, cx, cy + radius * 0.15, radius * 0.45, 0.2 * M_PI, 0.8 * M_PI);
    canvas.SetColour(0x0B3312);
    cairo_set_line_width(cr, std::max(1.0, radius * 0.08));
    cairo_stroke(cr);
}

void Creatures::Monster(Canvas& canvas, double cx, double cy, double radius, int colour)
{
    cairo_t* cr = canvas.Context();
    // A star of eleven soft spikes around the body.
    const int spikes = 11;
    // Even points lie on the radius and odd ones at 0.82 of it, starting straight up. Point 22
    // falls on point 0 again, which closes the star.
    for (int i = 0; i <= spikes * 2; ++i) {
        const double angle = M_PI * i / spikes - M_PI / 2;
        const double r = i % 2 ? radius * 0.82 : radius;
        const double x = cx + std::cos(angle) * r;
        const double y = cy + std::sin(angle) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // For 0x804020 red is 128 / 255 = 0.50, giving 0.90 at the highlight and 0.25 at the rim.
    const double r1 = ((colour >> 16) & 0xFF) / 255.0;
    const double g1 = ((colour >> 8) & 0xFF) / 255.0;
    const double b1 = (colour & 0xFF) / 255.0;
    RadialBall(cr, cx, cy, radius, std::min(1.0, r1 + 0.4), std::min(1.0, g1 + 0.4), std::min(1.0, b1 + 0.4), r1 * 0.5,
               g1 * 0.5, b1 * 0.5);
    Eye(canvas, cx - radius * 0.3, cy - radius * 0.12, radius * 0.2, -0.5);
    Eye(canvas, cx + radius * 0.3, cy - radius * 0.12, radius * 0.2, -0.5);
    // Teeth.
    cairo_move_to(cr, cx - radius * 0.4, cy + radius * 0.3);
    // Each turn adds one tooth, down to its point and back up to the gum line, from -0.4 to 0.4 of
    // the radius.
    for (int i = 0; i < 4; ++i) {
        cairo_line_to(cr, cx - radius * 0.3 + i * radius * 0.2, cy + radius * 0.48);
        cairo_line_to(cr, cx - radius * 0.2 + i * radius * 0.2, cy + radius * 0.3);
    }
    cairo_close_path(cr);
    canvas.SetColour(0xFFFFFF);
    cairo_fill(cr);
}

void Creatures::Goodie(Canvas& canvas, double cx, double cy, double radius)
{
    cairo_t* cr = canvas.Context();
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius * 1.8);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.95, 0.5, 0.7);
    // Alpha falls to 0 exactly at the circle's edge, so the glow ends without a visible rim, 1.8
    // radii out.
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.7, 0.1, 0.0);
    cairo_arc(cr, cx, cy, radius * 1.8, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    RadialBall(cr, cx, cy, radius, 1.0, 1.0, 0.85, 0.95, 0.6, 0.05);
}

void Creatures::Key(Canvas& canvas, double cx, double cy, double radius, int colour)
{
    cairo_t* cr = canvas.Context();
    cairo_set_line_width(cr, radius * 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, cx - radius * 0.45, cy, radius * 0.4, 0, 2 * M_PI);
    cairo_move_to(cr, cx - radius * 0.05, cy);
    cairo_line_to(cr, cx + radius * 0.9, cy);
    cairo_move_to(cr, cx + radius * 0.55, cy);
    cairo_line_to(cr, cx + radius * 0.55, cy + radius * 0.35);
    cairo_move_to(cr, cx + radius * 0.85, cy);
    cairo_line_to(cr, cx + radius * 0.85, cy + radius * 0.3);
    canvas.SetColour(0x1A1A1A);
    cairo_set_line_width(cr, radius * 0.34);
    // The path is kept for a second, narrower stroke, which leaves a dark rim of (0.34 - 0.2) / 2
    // = 0.07 radius on both sides.
    cairo_stroke_preserve(cr);
    canvas.SetColour(colour);
    cairo_set_line_width(cr, radius * 0.2);
    cairo_stroke(cr);
}
