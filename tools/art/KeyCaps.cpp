/*
 * Draws a row of key caps from left to right on one canvas and returns it as a masked raster. Row
 * measures each entry with CapWidth, draws it as a plus sign, a mouse or a cap with an arrow or
 * label, then moves its pen on by that width and a gap. The helpers share the canvas's Cairo
 * context, so colours, fonts and paths set by one remain until the next replaces or consumes them.
 */
#include "tools/art/KeyCaps.h"

#include <cmath>

#include "tools/art/Canvas.h"
#include "tools/art/FontFaces.h"
#include "tools/art/UiStyle.h"

namespace {

constexpr double kCapHeight = 26;
constexpr double kTop = 2;
constexpr double kLabelSize = 14;
constexpr int kFace = 0xECE8DE;
constexpr int kSide = 0x8A8678;
constexpr int kInk = 0x1A1A1A;

// Measures the advance, not the ink, so the spacing around the glyphs is included. The bold face
// stays set on the context afterwards.
double TextWidth(Canvas& canvas, const std::string& text, double size)
{
    FontFaces::Apply(canvas.Context(), FontFaces::Style::Bold, size);
    cairo_text_extents_t ink;
    cairo_text_extents(canvas.Context(), text.c_str(), &ink);
    return ink.x_advance;
}

bool IsArrow(const std::string& cap)
{
    return cap == "left" || cap == "right" || cap == "up" || cap == "down";
}

// A text cap is never narrower than it is high: a label 8 wide gives max(26, 22) = 26, one 20 wide
// gives 34.
double CapWidth(Canvas& canvas, const std::string& cap)
{
    if (IsArrow(cap))
        return kCapHeight;
    if (cap == "mouse")
        return 22;
    if (cap == "+")
        return TextWidth(canvas, cap, kLabelSize) + 6;
    return std::max(kCapHeight, TextWidth(canvas, cap, kLabelSize) + 14);
}

// A cap's body: a dark rim all round (it reads over light and dark
// backdrops alike), a side and a lighter face.
void Cap(Canvas& canvas, double x, double w)
{
    cairo_t* cr = canvas.Context();
    canvas.RoundedRectangle(x - 1, kTop - 1, w + 2, kCapHeight + 2, 6);
    canvas.SetColour(0x000000, 0.85);
    cairo_fill(cr);
    canvas.RoundedRectangle(x, kTop, w, kCapHeight, 5);
    canvas.SetColour(kSide);
    cairo_fill(cr);
    // The face leaves 1.5 of the side showing above it but 4.5 below, which makes the cap look
    // raised.
    canvas.RoundedRectangle(x + 2.5, kTop + 1.5, w - 5, kCapHeight - 6, 4);
    canvas.SetVerticalGradient(kTop, 0xFFFFFF, kTop + kCapHeight - 4, kFace);
    cairo_fill(cr);
}

void Arrow(Canvas& canvas, double cx, double cy, const std::string& way)
{
    // Cairo's y axis points down, so a positive angle turns clockwise and "down" is a quarter turn
    // forward. The shape below points right, the case of no turn.
    const double turn = way == "left" ? M_PI : way == "up" ? -M_PI / 2 : way == "down" ? M_PI / 2 : 0;
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, 6, 0);
    cairo_line_to(cr, -1, -6);
    cairo_line_to(cr, -1, -2.2);
    cairo_line_to(cr, -6, -2.2);
    cairo_line_to(cr, -6, 2.2);
    cairo_line_to(cr, -1, 2.2);
    cairo_line_to(cr, -1, 6);
    cairo_close_path(cr);
    canvas.SetColour(kInk);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Mouse(Canvas& canvas, double x, double w)
{
    cairo_t* cr = canvas.Context();
    const double h = kCapHeight;
    canvas.RoundedRectangle(x - 1, kTop - 1, w + 2, h + 2, w / 2 + 1);
    canvas.SetColour(0x000000, 0.85);
    cairo_fill(cr);
    canvas.RoundedRectangle(x, kTop, w, h, w / 2);
    canvas.SetColour(kFace);
    cairo_fill(cr);
    // The right button lit, a seam down the middle.
    cairo_save(cr);
    // The fill above consumed the outline, so it is laid again as a clip that keeps the
    // square-cornered button inside the round body. The restore lifts the clip before the seams
    // are drawn.
    canvas.RoundedRectangle(x, kTop, w, h, w / 2);
    cairo_clip(cr);
    cairo_rectangle(cr, x + w / 2, kTop, w / 2, h * 0.42);
    canvas.SetColour(UiStyle::kGold);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, x + w / 2, kTop);
    cairo_line_to(cr, x + w / 2, kTop + h * 0.42);
    cairo_move_to(cr, x, kTop + h * 0.42);
    cairo_line_to(cr, x + w, kTop + h * 0.42);
    canvas.SetColour(kSide);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

}  // namespace

Raster KeyCaps::Row(const std::vector<std::string>& caps)
{
    Canvas canvas(kWidth, kHeight);
    // Starts at 1 because a cap's dark rim reaches one pixel to the left of its x.
    double x = 1;
    for (const std::string& cap : caps) {
        const double w = CapWidth(canvas, cap);
        if (cap == "+") {
            // A dark copy one pixel down and right keeps the white sign readable on light
            // backdrops.
            canvas.SetColour(0x000000, 0.8);
            canvas.CentredText(cap, x + w / 2 + 1, kTop + kCapHeight / 2 + 1, kLabelSize + 2);
            canvas.SetColour(0xFFFFFF);
            canvas.CentredText(cap, x + w / 2, kTop + kCapHeight / 2, kLabelSize + 2);
        } else if (cap == "mouse") {
            Mouse(canvas, x, w);
        } else {
            Cap(canvas, x, w);
            if (IsArrow(cap))
                Arrow(canvas, x + w / 2, kTop + (kCapHeight - 4) / 2 + 1, cap);
            else {
                canvas.SetColour(kInk);
                canvas.CentredText(cap, x + w / 2, kTop + (kCapHeight - 4) / 2 + 1, kLabelSize);
            }
        }
        // After a mouse at x = 1 the next entry starts at 1 + 22 + 4 = 27. The row is neither
        // wrapped nor scaled, so the entries have to fit in kWidth.
        x += w + 4;
    }
    return canvas.Masked(UiStyle::kKeyColour);
}
