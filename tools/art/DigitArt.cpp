// The digit clip "clp/num.clp": a container of ten sequences, the digits 0
// to 9, each 22 x 30 with the same number of frames: the digit stands still
// for a while, then a glint runs down across it. The score display starts
// changing digits at a random frame, so neighbouring places shimmer out of
// step.

#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/ClipWriter.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/art/UiStyle.h"

namespace {

constexpr int kWidth = 22;
constexpr int kHeight = 30;
constexpr int kFrames = 8;
constexpr int kStillFrames = 3;  // before the glint starts

Raster DigitFrame(int digit, int frame)
{
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();
    const std::string text(1, static_cast<char>('0' + digit));
    canvas.CentredTextPath(text, kWidth / 2.0, kHeight / 2.0, 29);
    canvas.SetColour(0x2A1200);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    canvas.SetVerticalGradient(2, UiStyle::kTitleTop, kHeight - 2, UiStyle::kTitleBottom);
    cairo_fill_preserve(cr);
    const int glint = frame - kStillFrames;
    if (glint >= 0) {
        // A bright band sloping down-right, moving top to bottom.
        const double centre = -4 + glint * (kHeight + 8.0) / (kFrames - kStillFrames - 1);
        cairo_pattern_t* band = cairo_pattern_create_linear(0, centre - 6, 6, centre + 6);
        cairo_pattern_add_color_stop_rgba(band, 0.0, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(band, 1.0, 1, 1, 1, 0.0);
        cairo_set_source(cr, band);
        cairo_fill(cr);
        cairo_pattern_destroy(band);
    } else {
        cairo_new_path(cr);
    }
    return canvas.Masked(UiStyle::kKeyColour);
}

}  // namespace

void ProduceDigits(DataSet& out)
{
    ClipWriter writer;
    for (int digit = 0; digit < 10; ++digit) {
        std::vector<ClipFrameRecord> frames;
        for (int frame = 0; frame < kFrames; ++frame)
            frames.push_back({writer.AddImage(DigitFrame(digit, frame)), UiStyle::kKeyColour});
        writer.AddSequence(std::move(frames));
    }
    out.Add("clp/num.clp", writer.Bytes());
}
