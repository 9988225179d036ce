// The intro picture "clp/i1.clp": 400 x 400 title art of "Zorblat 2".
//
// The intro screen keys the picture with 0x004129, so the parts around the
// rounded panel are stored in exactly that colour (a raw frame: a JPEG would
// not keep it exact) and its soft edge is blended with the intro's light
// grey background. The program writes its version text at (13, 362), so the
// strip at the bottom stays dark and plain.

#include <cmath>

#include "tools/art/Canvas.h"
#include "tools/art/ClipWriter.h"
#include "tools/art/Creatures.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/core/SeededNoise.h"
#include "tools/art/UiStyle.h"

namespace {

constexpr int kSize = 400;
constexpr int kIntroKey = 0x004129;
constexpr int kIntroBackground = 0xC8C8C8;

void Stars(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    SeededNoise noise(0x1A7F0001);
    for (int i = 0; i < 140; ++i) {
        const double x = noise.Between(10, kSize - 10);
        const double y = noise.Between(10, 230);
        const double r = noise.Between(0.4, 1.5);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        canvas.SetColour(0xFFFFFF, noise.Between(0.3, 0.95));
        cairo_fill(cr);
    }
}

// A maze floor running to the horizon.
void MazeFloor(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double horizon = 235;
    const double bottom = 350;
    const double cx = kSize / 2.0;
    canvas.SetVerticalGradient(horizon, 0x0A2A3A, bottom, 0x06424A);
    cairo_rectangle(cr, 0, horizon, kSize, bottom - horizon);
    cairo_fill(cr);
    for (int i = -12; i <= 12; ++i) {
        cairo_move_to(cr, cx + i * 8, horizon);
        cairo_line_to(cr, cx + i * 70, bottom);
    }
    for (int j = 1; j <= 8; ++j) {
        const double t = std::pow(j / 8.0, 1.8);
        const double y = horizon + (bottom - horizon) * t;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kSize, y);
    }
    canvas.SetColour(0x35E0D0, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void TitleLettering(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.CentredTextPath("ZORBLAT", kSize / 2.0 + 3, 92, 62);
    canvas.SetColour(0x000000, 0.6);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    canvas.CentredTextPath("ZORBLAT", kSize / 2.0, 88, 62);
    canvas.SetColour(0x3A1400);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    canvas.SetVerticalGradient(60, UiStyle::kTitleTop, 116, UiStyle::kTitleBottom);
    cairo_fill(cr);

    // The "2" in a glowing ring.
    const double cx = kSize / 2.0;
    const double cy = 168;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 52);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.3, 0.9, 1.0, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.3, 0.9, 1.0, 0.0);
    cairo_arc(cr, cx, cy, 52, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, cx, cy, 34, 0, 2 * M_PI);
    canvas.SetColour(0x0B1848);
    cairo_fill_preserve(cr);
    canvas.SetColour(0x7FE8FF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    canvas.CentredTextPath("2", cx, cy, 48);
    canvas.SetColour(0x0B1848);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    canvas.SetVerticalGradient(cy - 24, 0xFFFFFF, cy + 24, 0x7FE8FF);
    cairo_fill(cr);
}

std::string IntroClip()
{
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    canvas.RoundedRectangle(2, 2, kSize - 4, kSize - 4, 38);
    cairo_clip_preserve(cr);
    canvas.SetVerticalGradient(0, 0x050818, 240, 0x1C0C38);
    cairo_fill(cr);
    Stars(canvas);
    MazeFloor(canvas);
    TitleLettering(canvas);
    Creatures::Monster(canvas, 88, 262, 24, 0xB03CD8);
    Creatures::Monster(canvas, 318, 270, 20, 0xD84A3C);
    Creatures::Goodie(canvas, 150, 300, 6);
    Creatures::Goodie(canvas, 250, 306, 6);
    Creatures::Hero(canvas, 200, 290, 30);
    // The plain strip for the version text.
    canvas.SetVerticalGradient(350, 0x0A0A16, 400, 0x05050C);
    cairo_rectangle(cr, 0, 350, kSize, 50);
    cairo_fill(cr);
    canvas.SetColour(UiStyle::kGold, 0.7);
    cairo_move_to(cr, 0, 350.5);
    cairo_line_to(cr, kSize, 350.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_reset_clip(cr);
    canvas.RoundedRectangle(2.5, 2.5, kSize - 5, kSize - 5, 37.5);
    canvas.SetColour(UiStyle::kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return ClipWriter::SingleFrame(canvas.Keyed(kIntroKey, kIntroBackground), kIntroKey);
}

}  // namespace

void ProduceIntroPicture(DataSet& out)
{
    out.Add("clp/i1.clp", IntroClip());
}
