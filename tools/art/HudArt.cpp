// The play field's HUD: the four frame pieces around the view, the digits
// of its numbers, the key lamps, the effect lamp, the weapon indicators and
// the back-to-editor button of test play.
//
// The frame pieces leave column 772 and the pixels (0 .. 3, 19) and
// (4, 595 .. 599) to the black screen behind them, so each piece draws a
// black line along the view: the view gets one unbroken black edge. The top
// bar labels each number and sets it in a dark inset, so the light digits
// read clearly.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "tools/art/ArtKit.h"
#include "tools/art/ClipWriter.h"
#include "tools/art/HudLayout.h"
#include "tools/art/InterfaceArt.h"
#include "tools/art/SpriteClip.h"
#include "tools/art/UiStyle.h"

namespace {

using namespace ArtKit;
using namespace InterfaceClipIndex;

// Colours are packed as 0xRRGGBB.
constexpr int kMetalTop = 0x34405C;
constexpr int kMetalBottom = 0x151C2E;
constexpr int kInset = 0x04070D;
constexpr int kInsetEdge = 0x5A6C90;
constexpr int kLabel = 0xA8BCE0;
constexpr int kDigitColour = 0xEAF6FF;

// Gives the HUD's recesses one common edge. The qualifier selects the kit's function, because
// inside this namespace the plain name finds this one first.
void Inset(Canvas& canvas, double x, double y, double w, double h)
{
    ArtKit::Inset(canvas, x, y, w, h, kInsetEdge, 0.7);
}

// Brushed metal across the piece; gradient along its short side.
void Metal(Canvas& canvas, bool horizontal)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width(), h = canvas.Height();
    // A wide piece shades from top to bottom, a tall one from left to right.
    cairo_pattern_t* shade =
        horizontal ? cairo_pattern_create_linear(0, 0, 0, h) : cairo_pattern_create_linear(0, 0, w, 0);
    auto stop = [&](double at, int rgb) {
        // The shift binds tighter than the mask, so 0x34405C gives a red of 0x34, which is 52 /
        // 255 or about 0.2.
        cairo_pattern_add_color_stop_rgb(shade, at, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                                         (rgb & 0xFF) / 255.0);
    };
    stop(0, kMetalTop);
    stop(1, kMetalBottom);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just the one from its
    // creation.
    cairo_pattern_destroy(shade);
}

// Takes two corners, the second exclusive: (0, 18) to (800, 19) blackens row 18 alone. A filled
// rectangle on whole coordinates covers whole pixels, where a one-pixel stroke along them would
// straddle two rows.
void BlackLine(Canvas& canvas, double x0, double y0, double x1, double y1)
{
    cairo_t* cr = canvas.Context();
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    canvas.SetColour(0x000000);
    cairo_fill(cr);
}

// Sets a label so that it ends at right. CentredText wants a centre, so the ink is measured first
// and half its width taken off: 20 pixels of ink ending at 94 are centred at 84. The font must be
// applied before measuring, and the size 10 must be the same in the measuring and the drawing.
void SmallLabel(Canvas& canvas, const std::string& text, double right, double cy)
{
    FontFaces::Apply(canvas.Context(), FontFaces::Style::Bold, 10);
    cairo_text_extents_t ink;
    cairo_text_extents(canvas.Context(), text.c_str(), &ink);
    canvas.SetColour(kLabel);
    canvas.CentredText(text, right - ink.width / 2, cy, 10);
}

// The frame pieces are opaque rectangles, so they are written without a key colour.
std::string Frame(const Raster& picture)
{
    return ClipWriter::SingleFrame(picture, kNoColourKey);
}

std::string TopBar()
{
    Canvas canvas(800, 19);
    Metal(canvas, true);
    for (const HudLayout::Number& number : HudLayout::kNumbers) {
        // The inset leaves two pixels on either side of the number: a number from 100 to 150 gets
        // an inset from 98 to 152, and its label ends at 94.
        Inset(canvas, number.x - 2, 2, HudLayout::RightOf(number) - number.x + 4, 17);
        SmallLabel(canvas, number.label, number.x - 6, 10);
    }
    // Must come last, because the insets reach down to 2 + 17 = 19 and would otherwise paint over
    // row 18.
    BlackLine(canvas, 0, 18, 800, 19);
    return Frame(Opaque(canvas));
}

std::string RightPiece()
{
    const HudLayout::Box& box = HudLayout::kFrames[1];
    Canvas canvas(box.width, box.height);
    Metal(canvas, false);
    // Layout boxes share the coordinates of the frame box, so its origin is subtracted to get a
    // place on this canvas. The inset is one pixel larger all round: with the frame at 772, a lamp
    // at 778 of width 20 gets an inset at 5 of width 22, around its own 6 to 26.
    auto local = [&](const HudLayout::Box& item) {
        Inset(canvas, item.x - box.x - 1, item.y - box.y - 1, item.width + 2, item.height + 2);
    };
    for (const HudLayout::Box& lamp : HudLayout::kKeyLamps)
        local(lamp);
    local(HudLayout::kPrimaryWeapon);
    local(HudLayout::kSecondaryWeapon);
    // The view is to the left of this piece, so the line takes column 0.
    BlackLine(canvas, 0, 0, 1, box.height);
    return Frame(Opaque(canvas));
}

std::string BottomPiece()
{
    const HudLayout::Box& box = HudLayout::kFrames[2];
    Canvas canvas(box.width, box.height);
    Metal(canvas, true);
    // The view is above this piece, so the line takes the top row.
    BlackLine(canvas, 0, 0, box.width, 1);
    return Frame(Opaque(canvas));
}

std::string LeftPiece()
{
    const HudLayout::Box& box = HudLayout::kFrames[3];
    Canvas canvas(box.width, box.height);
    Metal(canvas, false);
    // The view is to the right here, so the line takes the last column.
    BlackLine(canvas, box.width - 1, 0, box.width, box.height);
    return Frame(Opaque(canvas));
}

// Ten sequences, the digits 0 to 9, with a glint that runs down each.
std::string DigitLooks()
{
    // Each digit rests for four frames and then shows the glint for four. The glint needs at least
    // two frames, since its step below is divided by their number less one.
    constexpr int frames = 8;
    constexpr int stillFrames = 4;
    std::vector<SpriteSequence> sequences;
    for (int digit = 0; digit < 10; ++digit) {
        SpriteSequence sequence;
        for (int frame = 0; frame < frames; ++frame) {
            Canvas canvas(HudLayout::kDigitWidth, HudLayout::kDigitHeight);
            cairo_t* cr = canvas.Context();
            const std::string text(1, static_cast<char>('0' + digit));
            // The size is fitted to "0" whatever the digit, so all ten share one size.
            const double size = canvas.FitSize("0", HudLayout::kDigitWidth - 1.5, HudLayout::kDigitHeight - 2, 18);
            canvas.CentredTextPath(text, HudLayout::kDigitWidth / 2.0, HudLayout::kDigitHeight / 2.0, size);
            canvas.SetColour(0x000000, 0.9);
            cairo_set_line_width(cr, 1.6);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // The outline goes first and keeps the path; the fill then covers its inner half,
            // leaving 0.8 of the 1.6 pixels outside the digit.
            cairo_stroke_preserve(cr);
            // Negative during the still frames, then 0 to 3.
            const int glint = frame - stillFrames;
            canvas.SetVerticalGradient(0, kDigitColour, HudLayout::kDigitHeight, 0x9FD4FF);
            cairo_fill_preserve(cr);
            if (glint >= 0) {
                // The centre runs from two pixels above the digit to two below it in equal steps:
                // for a height of 16 it would be -2, 4.7, 11.3 and 18. The gradient's line leans
                // by four pixels across, which tilts the band, and its clear end stops leave the
                // rest of the digit as it was.
                const double centre = -2 + glint * (HudLayout::kDigitHeight + 4.0) / (frames - stillFrames - 1);
                cairo_pattern_t* band = cairo_pattern_create_linear(0, centre - 4, 4, centre + 4);
                cairo_pattern_add_color_stop_rgba(band, 0.0, 1, 1, 0.7, 0.0);
                cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 0.7, 0.95);
                cairo_pattern_add_color_stop_rgba(band, 1.0, 1, 1, 0.7, 0.0);
                cairo_set_source(cr, band);
                cairo_fill(cr);
                cairo_pattern_destroy(band);
            } else {
                // The filling branch uses up the path; the still frames have to drop it
                // themselves.
                cairo_new_path(cr);
            }
            sequence.push_back({Sprite(canvas)});
        }
        sequences.push_back(std::move(sequence));
    }
    return SpriteClip::Bytes(sequences);
}

// Strokes a key, laid out along the x axis with the ring at the left and the two teeth towards +y.
// The quarter turn sends +x down and +y to the left, so it stands with its ring on top and its
// teeth pointing left. The measurements are fixed in pixels and only the centre follows the
// canvas.
void KeyShape(Canvas& canvas, int colour, double opacity)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width(), h = canvas.Height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, M_PI / 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, -7, 0, 4.5, 0, 2 * M_PI);
    cairo_move_to(cr, -2.5, 0);
    cairo_line_to(cr, 10, 0);
    cairo_move_to(cr, 6, 0);
    cairo_line_to(cr, 6, 4);
    cairo_move_to(cr, 9.5, 0);
    cairo_line_to(cr, 9.5, 3.5);
    // The path is not part of the saved state, so it keeps its turned points while the transform
    // goes back.
    cairo_restore(cr);
    canvas.SetColour(colour, opacity);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
}

// Off: a dim key that glimmers faintly; lit: the key's colour, glowing.
std::string KeyLamp(int colour)
{
    std::vector<SpriteSequence> sequences;
    // The order makes sequence 0 the dark lamp and sequence 1 the lit one.
    for (bool lit : {false, true}) {
        SpriteSequence sequence;
        // The integer division frame / 2 gives neighbouring frames the same phase, and the
        // sequence covers one full sine wave. With 16 frames, frames 4 and 5 would be phase 2 of
        // 8, a quarter turn, where pulse reaches 1. The frame count should be even: an odd one
        // would show the first phase again at the end.
        for (int frame = 0; frame < HudLayout::kLampFrames; ++frame) {
            // Every phase shows for two frames.
            const double pulse = 0.5 + 0.5 * std::sin((frame / 2) * 2 * M_PI / (HudLayout::kLampFrames / 2));
            // The first lamp's box sets the size for whichever colour is drawn, so the key lamps
            // must all be equally large.
            Canvas canvas(HudLayout::kKeyLamps[0].width, HudLayout::kKeyLamps[0].height);
            cairo_t* cr = canvas.Context();
            cairo_rectangle(cr, 0, 0, canvas.Width(), canvas.Height());
            canvas.SetColour(kInset);
            cairo_fill(cr);
            // With pulse between 0 and 1, the lit glow moves from 0.35 to 0.65 and the key takes
            // up to a fifth of white. The dark key keeps about a third of its colour and varies
            // just in opacity, from 0.55 to 0.7.
            if (lit) {
                Glow(canvas, canvas.Width() / 2.0, canvas.Height() / 2.0, 15, colour, 0.35 + 0.3 * pulse);
                KeyShape(canvas, Mix(colour, 0xFFFFFF, 0.2 * pulse), 1.0);
            } else {
                KeyShape(canvas, Scale(colour, 0.35), 0.55 + 0.15 * pulse);
            }
            sequence.push_back({Opaque(canvas)});
        }
        sequences.push_back(std::move(sequence));
    }
    return SpriteClip::Bytes(sequences);
}

// Off; running: a steady blue pulse; last second: a quick orange blink.
std::string EffectLampLooks()
{
    const HudLayout::Box& box = HudLayout::kEffectLamp;
    // A glow of 0 means switched off: no halo, and the ball at 0.3 of its colour.
    auto lamp = [&](int colour, double glow) {
        Canvas canvas(box.width, box.height);
        // Half the width serves as the centre in both directions, so the lamp's box must be
        // square.
        const double c = box.width / 2.0;
        cairo_t* cr = canvas.Context();
        cairo_arc(cr, c, c, c - 1, 0, 2 * M_PI);
        OutlinedFill(canvas, kInset, kInsetEdge, 1.5);
        if (glow > 0)
            Glow(canvas, c, c, c - 1, colour, glow);
        Ball(canvas, c, c, c * 0.45, glow > 0 ? colour : Scale(colour, 0.3));
        return SpriteFrame{Sprite(canvas)};
    };
    // The sequence numbers are the states: 0 off, 1 running, 2 last second.
    std::vector<SpriteSequence> sequences(3);
    sequences[0].push_back(lamp(0x5AA2FF, 0));
    // Eight steps of an eighth turn make one seamless wave. The glow runs between 0.85 at frame 2
    // and 0.05 at frame 6; it must stay above 0, or the lamp would drop to its switched-off look
    // in mid-pulse.
    for (int frame = 0; frame < 8; ++frame)
        sequences[1].push_back(lamp(0x5AA2FF, 0.45 + 0.4 * std::sin(frame * M_PI / 4)));
    // Even frames are dark and odd ones bright, so the sequence starts dark.
    for (int frame = 0; frame < 4; ++frame)
        sequences[2].push_back(lamp(0xFF8A1E, frame % 2 ? 0.9 : 0));
    return SpriteClip::Bytes(sequences);
}

// A weapon's icon above the key that selects it.
std::string WeaponIndicator(const HudLayout::Box& box, const std::vector<std::pair<std::string, std::function<void(Canvas&)>>>& icons)
{
    // Makes one sequence of a single frame for each icon, in list order, so an entry's place in
    // the list is its sequence number. The background must be painted before the icon, which draws
    // straight onto the canvas.
    std::vector<SpriteSequence> sequences;
    for (const auto& [key, icon] : icons) {
        Canvas canvas(box.width, box.height);
        cairo_t* cr = canvas.Context();
        cairo_rectangle(cr, 0, 0, box.width, box.height);
        canvas.SetColour(kInset);
        cairo_fill(cr);
        icon(canvas);
        canvas.SetColour(kLabel);
        // The key's name is centred six pixels above the bottom edge, so icons have to keep to the
        // space above it.
        canvas.CentredText(key, box.width / 2.0, box.height - 6, 10);
        sequences.push_back({SpriteFrame{Opaque(canvas)}});
    }
    return SpriteClip::Bytes(sequences);
}

std::string PrimaryIndicator()
{
    // The icons are placed across by this centre, but their heights are fixed pixels from the top
    // of the box. Keys 1 to 4 become sequences 0 to 3.
    const double c = HudLayout::kPrimaryWeapon.width / 2.0;
    return WeaponIndicator(HudLayout::kPrimaryWeapon, {
        {"1", [c](Canvas& canvas) {
             // Three shots one above another, at heights 7, 15 and 23.
             for (int i = 0; i < 3; ++i) {
                 Glow(canvas, c, 7 + i * 8, 5, 0xFFC020, 0.6);
                 Ball(canvas, c, 7 + i * 8, 2.6, 0xFFF080);
             }
         }},
        {"2", [c](Canvas& canvas) {
             cairo_t* cr = canvas.Context();
             cairo_move_to(cr, c, 2);
             cairo_line_to(cr, c + 4, 8);
             cairo_line_to(cr, c + 4, 22);
             cairo_line_to(cr, c - 4, 22);
             cairo_line_to(cr, c - 4, 8);
             cairo_close_path(cr);
             OutlinedFill(canvas, 0xD8DCE4, 0x20242A, 1);
             // The exhaust flame is left open; cairo_fill closes it by itself.
             cairo_move_to(cr, c - 3, 23);
             cairo_line_to(cr, c, 30);
             cairo_line_to(cr, c + 3, 23);
             canvas.SetColour(0xFFB020);
             cairo_fill(cr);
         }},
        {"3", [c](Canvas& canvas) {
             cairo_t* cr = canvas.Context();
             cairo_save(cr);
             cairo_translate(cr, c, 16);
             // The stretch turns the circle of radius 7 into an oval 8.75 high from its middle, so
             // it spans 7.25 to 24.75, just under the cap that ends at 7. The transform is
             // restored before the outline is drawn, which keeps the outline equally thick all
             // round.
             cairo_scale(cr, 1, 1.25);
             cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
             cairo_restore(cr);
             OutlinedFill(canvas, 0x4A7A2A, 0x142A0A, 1.2);
             cairo_rectangle(cr, c - 2.5, 3, 5, 4);
             canvas.SetColour(0x9AA0A8);
             cairo_fill(cr);
         }},
        {"4", [c](Canvas& canvas) {
             cairo_t* cr = canvas.Context();
             // The glow is painted first so that the pale beam stays clear on top of it.
             Glow(canvas, c, 15, 11, 0xFF2A6A, 0.7);
             cairo_move_to(cr, c, 2);
             cairo_line_to(cr, c, 28);
             canvas.SetColour(0xFFC0E0);
             cairo_set_line_width(cr, 2.5);
             cairo_stroke(cr);
         }},
    });
}

std::string SecondaryIndicator()
{
    const double c = HudLayout::kSecondaryWeapon.width / 2.0;
    // Both mines share this picture and differ in the colour of their light alone.
    auto mine = [c](Canvas& canvas, int light) {
        cairo_t* cr = canvas.Context();
        cairo_arc(cr, c, 16, 8, 0, 2 * M_PI);
        OutlinedFill(canvas, 0x6A707A, 0x1A1C20, 1.2);
        Glow(canvas, c, 16, 6, light, 0.8);
        Ball(canvas, c, 16, 2.5, light);
    };
    return WeaponIndicator(HudLayout::kSecondaryWeapon, {
        {"Q", [c](Canvas& canvas) {
             cairo_t* cr = canvas.Context();
             cairo_move_to(cr, c + 3, 9);
             cairo_curve_to(cr, c + 5, 5, c + 7, 4, c + 8, 3);
             canvas.SetColour(0x8A6A3A);
             cairo_set_line_width(cr, 1.5);
             cairo_stroke(cr);
             Ball(canvas, c, 17, 8, 0x3A3A44);
             // The spark sits on the far end of the fuse, (c + 8, 3), so the two have to move
             // together.
             Glow(canvas, c + 8, 3, 4, 0xFFB020, 0.9);
         }},
        {"W", [mine](Canvas& canvas) { mine(canvas, 0xFF3030); }},
        {"E", [mine](Canvas& canvas) { mine(canvas, 0x40FF60); }},
    });
}

std::string BackButton()
{
    const HudLayout::Box& box = HudLayout::kBackButton;
    std::vector<Raster> looks;
    // The pictures are handed over in this order, normal, pressed, hover, so changing the list
    // changes which place each look has in the clip.
    for (UiStyle::Look look : {UiStyle::Look::Normal, UiStyle::Look::Pressed, UiStyle::Look::Hover}) {
        Canvas canvas(box.width, box.height);
        // The face begins at this inset, and the strip to its left is left undrawn.
        const double left = HudLayout::kBackButtonInset;
        UiStyle::DrawFace(canvas, left, 0, box.width - left, box.height, 6, look);
        // A pressed button moves its arrow and its text one pixel right and down, while the face
        // stays in place.
        const double shift = look == UiStyle::Look::Pressed ? 1 : 0;
        cairo_t* cr = canvas.Context();
        // A triangle pointing left, its tip 5 pixels into the face and its back edge at 11.
        cairo_move_to(cr, left + 5 + shift, box.height / 2.0 + shift);
        cairo_line_to(cr, left + 11 + shift, box.height / 2.0 - 4 + shift);
        cairo_line_to(cr, left + 11 + shift, box.height / 2.0 + 4 + shift);
        cairo_close_path(cr);
        canvas.SetColour(look == UiStyle::Look::Hover ? UiStyle::kGold : UiStyle::kLabel);
        cairo_fill(cr);
        canvas.SetColour(look == UiStyle::Look::Hover ? UiStyle::kGold : UiStyle::kLabel);
        // The text is centred in what the arrow leaves free, from left + 14 to the right edge: for
        // a width of 80 and an inset of 10 that is 24 to 80, with its centre at 52.
        canvas.CentredText("EDITOR", left + 14 + (box.width - left - 14) / 2.0 + shift, box.height / 2.0 + shift, 10);
        looks.push_back(Sprite(canvas));
    }
    return ClipWriter::Looks(looks, UiStyle::kKeyColour);
}

}  // namespace

namespace InterfaceArt {

// Holds the same entries as the switch in HudClip, which throws for any other index. A new entry
// has to be added to both.
bool IsHudEntry(int index)
{
    switch (index) {
    case Digits:
    case PrimaryWeapon:
    case SecondaryWeapon:
    case BackToEditor:
    case HudTop:
    case Key1Lamp:
    case Key2Lamp:
    case Key3Lamp:
    case HudRight:
    case HudBottom:
    case HudLeft:
    case EffectLamp:
        return true;
    default:
        return false;
    }
}

std::string HudClip(int index)
{
    switch (index) {
    case Digits:
        return DigitLooks();
    case PrimaryWeapon:
        return PrimaryIndicator();
    case SecondaryWeapon:
        return SecondaryIndicator();
    case BackToEditor:
        return BackButton();
    case HudTop:
        return TopBar();
    case HudRight:
        return RightPiece();
    case HudBottom:
        return BottomPiece();
    case HudLeft:
        return LeftPiece();
    case Key1Lamp:
        // Lamps are numbered from 1 but key colours from 0.
        return KeyLamp(KeyColour(0));
    case Key2Lamp:
        return KeyLamp(KeyColour(1));
    case Key3Lamp:
        return KeyLamp(KeyColour(2));
    case EffectLamp:
        return EffectLampLooks();
    default:
        throw std::logic_error("no HUD entry " + std::to_string(index));
    }
}

}  // namespace InterfaceArt
