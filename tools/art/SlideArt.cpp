// The slide show "clp/sld0.clp" .. "clp/sld2.clp": three comic panels that
// tell the story, 720 x 540 each (within the 800 x 600 screen, so the slide
// that is leaving shows around the one arriving), stored as enciphered JPEG
// frames.

#include <cmath>
#include <functional>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/ClipWriter.h"
#include "tools/art/Creatures.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/core/SeededNoise.h"
#include "tools/art/UiStyle.h"

namespace {

// Many positions below are plain numbers laid out for this size, such as the globe's centre at y =
// 250, so a new size means going through the drawings too.
constexpr int kWidth = 720;
constexpr int kHeight = 540;
constexpr int kQuality = 85;

void Stars(Canvas& canvas, uint32_t seed, double bottom)
{
    cairo_t* cr = canvas.Context();
    SeededNoise noise(seed);
    for (int i = 0; i < 260; ++i) {
        // Each star is filled on its own because its opacity differs from the next one's.
        cairo_arc(cr, noise.Between(0, kWidth), noise.Between(0, bottom), noise.Between(0.5, 1.8), 0, 2 * M_PI);
        canvas.SetColour(0xFFFFFF, noise.Between(0.3, 1.0));
        cairo_fill(cr);
    }
}

// A speech box along the bottom of the panel.
void Caption(Canvas& canvas, const std::string& text)
{
    cairo_t* cr = canvas.Context();
    // The box covers y 448 to 510, so scenes keep what matters above 448.
    canvas.RoundedRectangle(30, kHeight - 92, kWidth - 60, 62, 14);
    canvas.SetColour(0xFFF8E0);
    // Preserving the path lets the stroke below outline the same box.
    cairo_fill_preserve(cr);
    canvas.SetColour(0x101010);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The text may be 620 wide in a box of 660, which leaves 20 free at either side. Its centre, y
    // = 479, is the middle of the box.
    const double size = canvas.FitSize(text, kWidth - 100, 40, 30);
    canvas.SetColour(0x101010);
    canvas.CentredText(text, kWidth / 2.0, kHeight - 61, size);
}

// The comic panel's frame.
void Border(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    // A stroke lies half on each side of its path: 8 wide around 4 covers the outer 0 to 8. The
    // dark line around 9 covers 7.5 to 10.5 and so overlaps the white without a gap.
    cairo_rectangle(cr, 4, 4, kWidth - 8, kHeight - 8);
    canvas.SetColour(0xFFFFFF);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 9, 9, kWidth - 18, kHeight - 18);
    canvas.SetColour(0x101010);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Paints from back to front: sky, stars over the whole panel, then the globe hiding those behind
// it, and the caption last.
void MazePlanet(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.SetVerticalGradient(0, 0x02030C, kHeight, 0x1A0C34);
    cairo_paint(cr);
    Stars(canvas, 0x51DE0001, kHeight);
    const double cx = kWidth * 0.5;
    const double cy = 250;
    const double r = 150;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The inner circle sits up and to the left of the globe's centre, so the bright spot does too
    // and the disc looks round.
    cairo_pattern_t* globe = cairo_pattern_create_radial(cx - 50, cy - 60, 20, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(globe, 0, 0.25, 0.85, 0.8);
    cairo_pattern_add_color_stop_rgb(globe, 1, 0.02, 0.18, 0.25);
    cairo_set_source(cr, globe);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(globe);
    // Maze walls across the globe.
    cairo_save(cr);
    // Uses up the circle kept by the fill above; the walls are laid on a square grid and would
    // otherwise stick out of the globe.
    cairo_clip(cr);
    SeededNoise noise(0x51DE0002);
    // Both loops take 13 steps (100, 124 .. 388 for y), and each cell gets either its top or its
    // left edge.
    for (double y = cy - r; y < cy + r; y += 24)
        for (double x = cx - r; x < cx + r; x += 24) {
            if (noise.Unit() < 0.5) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + 24, y);
            } else {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 24);
            }
        }
    // All walls go into one stroke, so places where they meet are no denser than the rest in this
    // translucent colour.
    canvas.SetColour(0xB8FFF4, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Without this the clip would still hold and cut the caption off.
    cairo_restore(cr);
    Caption(canvas, "Far away, on the maze planet Zorblat...");
}

void Raid(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.SetVerticalGradient(0, 0x2A0A18, kHeight, 0x0C0410);
    cairo_paint(cr);
    // Corridor walls.
    for (int i = 0; i < 6; ++i) {
        // The walls are 70 wide with gaps of 45 between them; the last covers x 615 to 685.
        cairo_rectangle(cr, 40 + i * 115, 60, 70, 340);
        canvas.SetVerticalGradient(60, 0x4A3A6A, 400, 0x1A1430);
        cairo_fill(cr);
    }
    // One colour per monster: the loop below indexes this by i, so its count must not exceed the
    // entries here.
    const int colours[] = {0xB03CD8, 0xD84A3C, 0x3CB0D8, 0xD8B03C, 0x4AD86A};
    for (int i = 0; i < 5; ++i)
        Creatures::Monster(canvas, 110 + i * 125, 230 + (i % 2) * 60, 40 - (i % 3) * 5, colours[i]);
    for (int i = 0; i < 9; ++i)
        Creatures::Goodie(canvas, 70 + i * 72, 420, 7);
    Caption(canvas, "The monsters have taken every goodie!");
}

void Escape(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.SetVerticalGradient(0, 0x06101E, kHeight, 0x0A2A3A);
    cairo_paint(cr);
    // The glowing exit at the end of the corridor.
    const double ex = kWidth * 0.72;
    // The light fades to nothing at radius 200 and stays clear beyond, so painting the whole panel
    // brightens only a disc around the door.
    cairo_pattern_t* light = cairo_pattern_create_radial(ex, 230, 10, ex, 230, 200);
    cairo_pattern_add_color_stop_rgba(light, 0, 1.0, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(light, 1, 1.0, 0.8, 0.3, 0.0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    // Drawn after the light so that the door stands solid in front of it.
    canvas.RoundedRectangle(ex - 45, 140, 90, 170, 12);
    canvas.SetColour(0xFFF2B0);
    cairo_fill_preserve(cr);
    canvas.SetColour(0x6A4A10);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    canvas.SetColour(0x6A4A10);
    canvas.CentredText("EXIT", ex, 180, 30);
    Creatures::Hero(canvas, kWidth * 0.3, 300, 70);
    Creatures::Key(canvas, kWidth * 0.3 + 100, 220, 30, UiStyle::kGold);
    Caption(canvas, "Only you can bring them back. Find the way out!");
}

// Runs one scene on a fresh canvas and adds the border last, over anything that reaches the edge.
// The picture is flattened on black and becomes a clip of one sequence with one frame, which needs
// no colour key.
std::string Slide(const std::function<void(Canvas&)>& draw)
{
    Canvas canvas(kWidth, kHeight);
    draw(canvas);
    Border(canvas);
    ClipWriter writer;
    writer.AddSequence({{writer.AddJpegImage(canvas.Flattened(0x000000), kQuality), kNoColourKey}});
    return writer.Bytes();
}

}  // namespace

void ProduceSlides(DataSet& out)
{
    out.Add("clp/sld0.clp", Slide(MazePlanet));
    out.Add("clp/sld1.clp", Slide(Raid));
    out.Add("clp/sld2.clp", Slide(Escape));
}
