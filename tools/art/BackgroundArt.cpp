// The 21 shared background clips "clp/bg0.clp" .. "clp/bg20.clp": dialog
// titles (also the level editor's "Are you sure?" and its question before
// unsaved changes are lost), the rule under every
// title, the game-over pictures, the pause and attract overlays and a few
// spare emblems.
//
// Titles are 260 x 36 (the confirmations, 290 and 310 wide, place theirs
// centred too); the rule is 400 x 6 and fades out at its ends, so the
// narrower dialogs that cut it off show no hard edge. The game-over dialog
// stacks its title (y 20), rule, result picture (56 high), game-over
// picture (56 high), score box, name prompt and name entry in 600 pixels,
// which bounds those heights. The pause and attract pairs sit side by side,
// 10 pixels apart, 5 pixels above the bottom of the game screen.

#include <string>
#include <vector>

#include "tools/art/Canvas.h"
#include "tools/art/ClipWriter.h"
#include "tools/art/Creatures.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"
#include "tools/art/UiStyle.h"

namespace {

constexpr int kTitleWidth = 260;
constexpr int kTitleHeight = 36;
constexpr int kStop = 1;  // FrameAction Stop
constexpr int kPictureQuality = 90;

std::string Masked(const Canvas& canvas)
{
    return ClipWriter::SingleFrame(canvas.Masked(UiStyle::kKeyColour), UiStyle::kKeyColour);
}

std::string Title(const std::string& text)
{
    Canvas canvas(kTitleWidth, kTitleHeight);
    UiStyle::DrawTitle(canvas, text, 28);
    return Masked(canvas);
}

std::string Rule()
{
    Canvas canvas(400, 6);
    cairo_t* cr = canvas.Context();
    cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, 400, 0);
    cairo_pattern_add_color_stop_rgba(line, 0.00, 1.0, 0.83, 0.28, 0.0);
    cairo_pattern_add_color_stop_rgba(line, 0.15, 1.0, 0.83, 0.28, 1.0);
    cairo_pattern_add_color_stop_rgba(line, 0.50, 1.0, 0.95, 0.70, 1.0);
    cairo_pattern_add_color_stop_rgba(line, 0.85, 1.0, 0.83, 0.28, 1.0);
    cairo_pattern_add_color_stop_rgba(line, 1.00, 1.0, 0.83, 0.28, 0.0);
    canvas.RoundedRectangle(0, 1, 400, 4, 2);
    cairo_set_source(cr, line);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
    return Masked(canvas);
}

// A caption on a translucent dark plate.
void Plate(Canvas& canvas, const std::string& text, int textColour, double maxSize)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    canvas.RoundedRectangle(0.5, 0.5, w - 1, h - 1, h / 3);
    canvas.SetColour(UiStyle::kPanel, 0.72);
    cairo_fill_preserve(cr);
    canvas.SetColour(UiStyle::kGold, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const double size = canvas.FitSize(text, w - 20, h - 8, maxSize);
    canvas.SetColour(0x000000, 0.7);
    canvas.CentredText(text, w / 2 + 1.5, h / 2 + 1.5, size);
    canvas.SetColour(textColour);
    canvas.CentredText(text, w / 2, h / 2, size);
}

std::string Overlay(const std::string& text, int width, int textColour, double maxSize)
{
    Canvas canvas(width, 40);
    Plate(canvas, text, textColour, maxSize);
    return Masked(canvas);
}

std::string NamePrompt()
{
    Canvas canvas(260, 30);
    const double size = canvas.FitSize("Enter your name:", 250, 24, 20);
    canvas.SetColour(0x000000, 0.7);
    canvas.CentredText("Enter your name:", 131.5, 16.5, size);
    canvas.SetColour(0xF87E6F);
    canvas.CentredText("Enter your name:", 130, 15, size);
    return Masked(canvas);
}

// The mood of a banner: a lost game, a triumph (the set completed, a place
// in the top 10), or plain news that fits every ending.
enum class Mood { Lost, Won, Plain };

// A wide banner with an emblem at each end.
Raster Banner(const std::string& text, Mood mood)
{
    Canvas canvas(400, 56);
    cairo_t* cr = canvas.Context();
    canvas.RoundedRectangle(0.5, 0.5, 399, 55, 14);
    const int top = mood == Mood::Won ? 0x1E5A2E : mood == Mood::Lost ? 0x5A1E2A : 0x1E2E5A;
    const int bottom = mood == Mood::Won ? 0x0A2412 : mood == Mood::Lost ? 0x240A10 : 0x0A1024;
    canvas.SetVerticalGradient(0, top, 56, bottom, 0.92);
    cairo_fill_preserve(cr);
    canvas.SetColour(UiStyle::kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (mood == Mood::Won) {
        Creatures::Hero(canvas, 34, 32, 14);
        Creatures::Goodie(canvas, 366, 28, 9);
    } else if (mood == Mood::Lost) {
        Creatures::Monster(canvas, 34, 28, 17, 0xB03CD8);
        Creatures::Monster(canvas, 366, 28, 17, 0xD83C3C);
    } else {
        Creatures::Goodie(canvas, 34, 28, 9);
        Creatures::Goodie(canvas, 366, 28, 9);
    }
    const double size = canvas.FitSize(text, 290, 40, 26);
    canvas.SetColour(0x000000, 0.6);
    canvas.CentredText(text, 201.5, 29.5, size);
    canvas.SetColour(0xFFFFFF);
    canvas.CentredText(text, 200, 28, size);
    return canvas.Masked(UiStyle::kKeyColour);
}

// Two frames that each stop: the dialog picks one with SetFrame.
std::string TwoStillFrames(const Raster& first, const Raster& second)
{
    ClipWriter writer;
    const int a = writer.AddJpegImage(first, kPictureQuality);
    const int b = writer.AddJpegImage(second, kPictureQuality);
    writer.AddSequence({{a, kNoColourKey, kStop}, {b, kNoColourKey, kStop}});
    return writer.Bytes();
}

std::string Logo()
{
    Canvas canvas(200, 40);
    UiStyle::DrawTitle(canvas, "Zorblat 2", 30);
    return Masked(canvas);
}

template <class Draw>
std::string Emblem(Draw draw)
{
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, 24, 24, 23, 0, 6.2832);
    canvas.SetColour(UiStyle::kPanel, 0.85);
    cairo_fill_preserve(cr);
    canvas.SetColour(UiStyle::kGold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    draw(canvas);
    return Masked(canvas);
}

}  // namespace

void ProduceBackgrounds(DataSet& out)
{
    std::vector<std::string> clips(21);
    clips[0] = Title("Top 10");
    clips[1] = Logo();
    clips[2] = NamePrompt();
    // The score's caption sits under the ending's own banner (entry 15) after
    // a lost game and after a completed set alike, so neither frame judges.
    clips[3] = TwoStillFrames(Banner("Your final score", Mood::Plain), Banner("You made the top 10!", Mood::Won));
    clips[4] = Overlay("Press any key to play on", 320, 0xFFFFFF, 20);
    clips[5] = Overlay("DEMO", 180, UiStyle::kGold, 26);
    clips[6] = Title("Help");
    clips[7] = Overlay("PAUSED", 180, UiStyle::kGold, 26);
    clips[8] = Rule();
    clips[9] = Title("Main menu");
    clips[10] = Title("Are you sure?");
    clips[11] = Title("Game over");
    clips[12] = Title("Clear the top 10?");
    clips[13] = Title("Exit the game?");
    clips[14] = Title("Start a new game?");
    clips[15] = TwoStillFrames(Banner("The game is over", Mood::Lost), Banner("All levels completed!", Mood::Won));
    clips[16] = Title("Lose unsaved changes?");
    clips[17] = Emblem([](Canvas& c) { Creatures::Monster(c, 24, 24, 17, 0x3CB0D8); });
    clips[18] = Emblem([](Canvas& c) { Creatures::Key(c, 24, 24, 15, UiStyle::kGold); });
    clips[19] = Overlay("Press any key for the menu", 320, 0xFFFFFF, 20);
    clips[20] = Title("Statistics");
    for (size_t i = 0; i < clips.size(); ++i)
        out.Add("clp/bg" + std::to_string(i) + ".clp", std::move(clips[i]));
}
