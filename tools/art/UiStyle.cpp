/*
 * Draws the interface's buttons, check boxes and titles, sized to fill the canvas they are given.
 * Buttons and check boxes start with DrawFace, which paints the raised or pressed plate, and then
 * put a shadowed label on it; ColoursOf supplies the colours of a look to both steps. Titles have
 * no plate, only outlined letters over a dark glow. Later steps paint over earlier ones, so their
 * order matters.
 */
#include "tools/art/UiStyle.h"

#include <algorithm>

namespace {

struct FaceColours {
    int top;
    int bottom;
    int rim;
    int label;
};

// Normal leaves the switch and takes the colours at the end, as would a value outside the
// enumeration.
FaceColours ColoursOf(UiStyle::Look look)
{
    switch (look) {
    case UiStyle::Look::Hover:
        return {0x5AA2FF, 0x2B5CC4, UiStyle::kGold, 0xFFF6C8};
    case UiStyle::Look::Pressed:
        return {0x142C66, 0x2A56AE, 0x6E8ED0, 0xC8D8FF};
    case UiStyle::Look::Normal:
        break;
    }
    return {0x3B7CD8, 0x1C3D8C, 0x8FB7FF, UiStyle::kLabel};
}

}  // namespace

void UiStyle::DrawFace(Canvas& canvas, double x, double y, double w, double h, double radius, Look look)
{
    cairo_t* cr = canvas.Context();
    const FaceColours colours = ColoursOf(look);
    // Moved in by half a pixel so that a rim 1 wide, centred on the path, fills whole pixels at
    // the edge instead of blurring over two.
    canvas.RoundedRectangle(x + 0.5, y + 0.5, w - 1, h - 1, radius);
    canvas.SetVerticalGradient(y, colours.top, y + h, colours.bottom);
    // Keeps the path for the rim stroked below.
    cairo_fill_preserve(cr);
    canvas.SetColour(colours.rim);
    cairo_set_line_width(cr, look == Look::Hover ? 1.6 : 1.0);
    cairo_stroke(cr);
    // A gloss over the upper half, lighter on a raised face.
    canvas.RoundedRectangle(x + 2, y + 1.5, w - 4, h / 2 - 1, std::max(0.0, radius - 1.5));
    canvas.SetVerticalGradient(y, 0xFFFFFF, y + h / 2, 0xFFFFFF, look == Look::Pressed ? 0.08 : 0.22);
    cairo_fill(cr);
}

void UiStyle::DrawButton(Canvas& canvas, const std::string& label, Look look)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    // The radius stays under half the height: a canvas 14 high gets 6, one of 18 or more gets 8.
    DrawFace(canvas, 0, 0, w, h, std::min(8.0, h / 2 - 1), look);
    const FaceColours colours = ColoursOf(look);
    // The size limit grows with the height up to 18: at h = 20 it is 12.4, at h = 30 it is 18.
    const double size = canvas.FitSize(label, w - 16, h - 6, std::min(18.0, h * 0.62));
    // A pressed label moves one pixel down and right together with its shadow, as if pushed in.
    const double shift = look == Look::Pressed ? 1 : 0;
    canvas.SetColour(0x000000, 0.55);
    canvas.CentredText(label, w / 2 + 1 + shift, h / 2 + 1 + shift, size);
    canvas.SetColour(colours.label);
    canvas.CentredText(label, w / 2 + shift, h / 2 + shift, size);
}

void UiStyle::DrawCheckBox(Canvas& canvas, const std::string& label, Look look, bool checked)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    DrawFace(canvas, 0, 0, w, h, std::min(8.0, h / 2 - 1), look);
    const FaceColours colours = ColoursOf(look);
    // The square leaves 3 free above and below; at h = 20 it is 14 wide and the label starts at 6
    // + 14 + 6 = 26.
    const double box = h - 6;
    const double boxX = 6;
    const double boxY = 3;
    canvas.RoundedRectangle(boxX + 0.5, boxY + 0.5, box - 1, box - 1, 2.5);
    canvas.SetColour(0x0A1430);
    cairo_fill_preserve(cr);
    canvas.SetColour(colours.rim);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (checked) {
        // The tick's points are fractions of the square, so it scales with the height.
        cairo_move_to(cr, boxX + box * 0.2, boxY + box * 0.52);
        cairo_line_to(cr, boxX + box * 0.42, boxY + box * 0.78);
        cairo_line_to(cr, boxX + box * 0.84, boxY + box * 0.2);
        canvas.SetColour(kTick);
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    const double labelLeft = boxX + box + 6;
    const double size = canvas.FitSize(label, w - labelLeft - 10, h - 6, std::min(18.0, h * 0.62));
    // Centres the label in the space right of the square, less a margin of 10: with w = 200 and
    // labelLeft = 26 that is 26 + 164 / 2 = 108.
    const double centre = labelLeft + (w - labelLeft - 10) / 2;
    const double shift = look == Look::Pressed ? 1 : 0;
    canvas.SetColour(0x000000, 0.55);
    canvas.CentredText(label, centre + 1 + shift, h / 2 + 1 + shift, size);
    canvas.SetColour(colours.label);
    canvas.CentredText(label, centre + shift, h / 2 + shift, size);
}

void UiStyle::DrawTitle(Canvas& canvas, const std::string& text, double maxSize)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    const double size = canvas.FitSize(text, w - 10, h - 6, maxSize);
    // A soft dark glow first, then the outlined gold letters.
    canvas.CentredTextPath(text, w / 2 + 1.5, h / 2 + 2, size);
    canvas.SetColour(0x000000, 0.5);
    cairo_set_line_width(cr, 4);
    // The round joins stay set for the outline below as well, which avoids spikes at sharp corners
    // of the letters.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    canvas.CentredTextPath(text, w / 2, h / 2, size);
    canvas.SetColour(0x2A1200);
    cairo_set_line_width(cr, 2.5);
    // The outline goes first and the fill covers its inner half, so about 1.25 of it shows around
    // the letters and their shapes keep their full weight.
    cairo_stroke_preserve(cr);
    // Spans one text size around the middle, so the colours run over the letters and not over the
    // whole canvas.
    canvas.SetVerticalGradient(h / 2 - size / 2, kTitleTop, h / 2 + size / 2, kTitleBottom);
    cairo_fill(cr);
}
