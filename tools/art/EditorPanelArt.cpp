// The level editor's screen: its background (the frame around the board's
// view and the panel of controls beside it) and every control, each sized
// for the place EditorLayout gives it. Buttons have three looks (normal,
// pressed, hover), check boxes six; the pixel-exact buttons are shapes
// keyed around, so a click between them hits neither.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/art/ArtKit.h"
#include "tools/art/ClipWriter.h"
#include "tools/art/EditorLayout.h"
#include "tools/art/HudLayout.h"
#include "tools/art/InterfaceArt.h"
#include "tools/art/SpriteClip.h"
#include "tools/art/UiStyle.h"

namespace {

using namespace ArtKit;
using namespace InterfaceClipIndex;
using Look = UiStyle::Look;
using Icon = std::function<void(Canvas&, Look)>;

// The loops below walk this array and hand their pictures to ClipWriter::Looks in this order, so
// reordering it reorders the frames in the clips.
constexpr Look kLooks[] = {Look::Normal, Look::Pressed, Look::Hover};
// JPEG quality of the background, the one picture here stored that way.
constexpr int kBackgroundQuality = 92;
// Rim of the insets, and of the segment and name box while they are not highlighted.
constexpr int kInsetEdge = 0x4A5C80;
// Colour of the fixed text on the background. Icons take UiStyle::kLabel instead, through
// IconColour.
constexpr int kLabel = 0xA8BCE0;

// Turns the table's null for an unknown clip into an exception, so the builders can use the result
// unchecked. The reference points into the constant table and stays valid for the whole run.
const EditorLayout::Control& ControlOf(int clip)
{
    const EditorLayout::Control* control = EditorLayout::ControlOf(clip);
    if (!control)
        throw std::logic_error("no editor control " + std::to_string(clip));
    return *control;
}

// Colour of an icon or caption in a look: gold under the mouse, pale blue while pressed, the label
// colour otherwise.
int IconColour(Look look)
{
    return look == Look::Hover ? UiStyle::kGold : look == Look::Pressed ? 0xC8D8FF : UiStyle::kLabel;
}

// Pixels an icon moves while its button is pressed. Callers add it to both x and y, so the icon
// sinks down and to the right.
double Shift(Look look)
{
    return look == Look::Pressed ? 1 : 0;
}

// A face with an icon on it, in the three looks.
std::string FaceButton(int clip, double radius, const Icon& icon)
{
    const EditorLayout::Control& control = ControlOf(clip);
    std::vector<Raster> looks;
    // Each look gets a fresh canvas with the face already on it, and the icon is called once per
    // look to draw over that.
    for (Look look : kLooks) {
        Canvas canvas(control.width, control.height);
        UiStyle::DrawFace(canvas, 0, 0, control.width, control.height, radius, look);
        icon(canvas, look);
        looks.push_back(Sprite(canvas));
    }
    return ClipWriter::Looks(looks, UiStyle::kKeyColour);
}

// A bare triangle pointing up, turned by quarter turns (1 right, 2 down,
// 3 left), filling its box: the board's grow and shrink arrows.
std::string ArrowButton(int clip, int quarterTurns)
{
    // The corners are computed from the box rather than by rotating one shape, because the boxes
    // are not square: GrowTop is 10 x 17 and GrowRight 17 x 11.
    const EditorLayout::Control& control = ControlOf(clip);
    std::vector<Raster> looks;
    for (Look look : kLooks) {
        Canvas canvas(control.width, control.height);
        cairo_t* cr = canvas.Context();
        const double w = control.width, h = control.height;
        // Both tables are indexed by quarterTurns, which must be 0 to 3. For GrowRight (17 x 11,
        // one turn) the tip is (16.5, 5.5) and the base runs from (0.5, 0.5) to (0.5, 10.5).
        const double tip[][2] = {{w / 2, 0.5}, {w - 0.5, h / 2}, {w / 2, h - 0.5}, {0.5, h / 2}};
        const double base[][4] = {{0.5, h - 0.5, w - 0.5, h - 0.5},
                                  {0.5, 0.5, 0.5, h - 0.5},
                                  {0.5, 0.5, w - 0.5, 0.5},
                                  {w - 0.5, 0.5, w - 0.5, h - 0.5}};
        cairo_move_to(cr, tip[quarterTurns][0], tip[quarterTurns][1]);
        cairo_line_to(cr, base[quarterTurns][0], base[quarterTurns][1]);
        cairo_line_to(cr, base[quarterTurns][2], base[quarterTurns][3]);
        cairo_close_path(cr);
        // There is no face behind the arrow and it does not shift, so the fill colour alone tells
        // the looks apart.
        const int fill = look == Look::Hover ? UiStyle::kGold : look == Look::Pressed ? 0x2A56AE : 0x5A9AF0;
        canvas.SetColour(fill);
        cairo_fill(cr);
        looks.push_back(Sprite(canvas));
    }
    return ClipWriter::Looks(looks, UiStyle::kKeyColour);
}

// Fills a triangle whose tip is size away from (cx, cy) and whose base is 0.7 of size behind it.
// With y pointing down, positive turns go clockwise, so 1 points right. Any path still open on the
// context would be filled along with it.
void Triangle(Canvas& canvas, double cx, double cy, double size, int quarterTurns, int colour)
{
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, quarterTurns * M_PI / 2);
    cairo_move_to(cr, 0, -size);
    cairo_line_to(cr, size, size * 0.7);
    cairo_line_to(cr, -size, size * 0.7);
    cairo_close_path(cr);
    // Cairo transforms points as they are added and does not keep the path in the saved state, so
    // the turned triangle survives the restore and can be filled after it.
    cairo_restore(cr);
    canvas.SetColour(colour);
    cairo_fill(cr);
}

// A round pad button with a triangle: the scroll buttons.
std::string ScrollButton(int clip, int quarterTurns)
{
    const EditorLayout::Control& control = ControlOf(clip);
    // A corner radius one pixel short of half the width makes the face nearly a circle: 9 for the
    // 20-pixel buttons. The triangle moves with the press.
    return FaceButton(clip, control.width / 2.0 - 1, [quarterTurns, control](Canvas& canvas, Look look) {
        Triangle(canvas, control.width / 2.0 + Shift(look), control.height / 2.0 + Shift(look), 5, quarterTurns,
                 IconColour(look));
    });
}

// The navigation row: bars and triangles, |< < > >|.
std::string StepButton(int clip, int quarterTurns, bool toEnd)
{
    const EditorLayout::Control& control = ControlOf(clip);
    return FaceButton(clip, 6, [=](Canvas& canvas, Look look) {
        const double cx = control.width / 2.0 + Shift(look), cy = control.height / 2.0 + Shift(look);
        // The way the triangle points, 1 for right and -1 for left. Multiplying by it mirrors the
        // layout, so First and Last share the same numbers.
        const double dir = quarterTurns == 1 ? 1 : -1;
        // With a bar the triangle steps back 2 pixels to make room. For LastButton (33 wide,
        // unpressed) the centre is 16.5, the triangle's tip lands on 19.5 and the bar covers 19.5
        // to 22.
        Triangle(canvas, cx - dir * (toEnd ? 2 : 0), cy, 5, quarterTurns, IconColour(look));
        if (toEnd) {
            cairo_rectangle(canvas.Context(), cx + dir * 4 - 1, cy - 5, 2.5, 10);
            canvas.SetColour(IconColour(look));
            cairo_fill(canvas.Context());
        }
    });
}

// Draws the four file buttons, choosing the icon by clip inside the callback. A clip without a
// case of its own gets the play triangle, so only these four should be passed in.
std::string FileButton(int clip)
{
    return FaceButton(clip, 9, [clip](Canvas& canvas, Look look) {
        cairo_t* cr = canvas.Context();
        const double s = Shift(look);
        const int colour = IconColour(look);
        // Half of 38 x 34, the size all four buttons have in EditorLayout. The icons are laid out
        // around this point in fixed pixels, so a change of size there has to be followed here.
        const double cx = 19 + s, cy = 17 + s;
        switch (clip) {
        case SaveButton:  // a disk
            canvas.RoundedRectangle(cx - 9, cy - 9, 18, 18, 2);
            canvas.SetColour(colour);
            cairo_fill(cr);
            // The shutter and the label, filled in dark blue over the disk's body.
            cairo_rectangle(cr, cx - 5, cy - 9, 10, 6);
            cairo_rectangle(cr, cx - 6, cy + 2, 12, 6);
            canvas.SetColour(0x1C3D8C);
            cairo_fill(cr);
            break;
        case NewButton:  // a page with a plus
            cairo_move_to(cr, cx - 7, cy - 10);
            cairo_line_to(cr, cx + 3, cy - 10);
            cairo_line_to(cr, cx + 7, cy - 6);
            cairo_line_to(cr, cx + 7, cy + 10);
            cairo_line_to(cr, cx - 7, cy + 10);
            cairo_close_path(cr);
            canvas.SetColour(colour);
            cairo_fill(cr);
            // The two bars of the plus overlap. Both rectangles run the same way round, so under
            // cairo's default winding rule the crossing is filled and not left as a hole.
            cairo_rectangle(cr, cx - 1, cy - 5, 2.5, 10);
            cairo_rectangle(cr, cx - 5, cy - 1, 10, 2.5);
            canvas.SetColour(0x1C3D8C);
            cairo_fill(cr);
            break;
        case DeleteButton:  // a cross
            cairo_move_to(cr, cx - 7, cy - 7);
            cairo_line_to(cr, cx + 7, cy + 7);
            cairo_move_to(cr, cx + 7, cy - 7);
            cairo_line_to(cr, cx - 7, cy + 7);
            // Red only at rest. Pressed and hover use the common icon colours, so the button still
            // shows its state.
            canvas.SetColour(look == Look::Normal ? 0xFF7A6A : colour);
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        default:  // save and test: a play triangle
            // A triangle of size 9 has its centre of mass about 1.2 pixels behind its origin, so
            // the extra pixel to the right brings it close to the middle of the face.
            Triangle(canvas, cx + 1, cy, 9, 1, look == Look::Normal ? 0x7CFF8A : colour);
            break;
        }
    });
}

// A face that lights when checked: six looks, unchecked and checked for
// normal, pressed and hover.
std::string CheckBox(int clip, const std::function<void(Canvas&, Look, bool)>& icon)
{
    const EditorLayout::Control& control = ControlOf(clip);
    std::vector<Raster> looks;
    for (Look look : kLooks) {
        // The checked state changes fastest, so a picture's place is look * 2 + checked: normal
        // unchecked is 0, normal checked 1, and hover checked 2 * 2 + 1 = 5.
        for (bool checked : {false, true}) {
            Canvas canvas(control.width, control.height);
            UiStyle::DrawFace(canvas, 0, 0, control.width, control.height, 6, look);
            if (checked) {
                canvas.RoundedRectangle(2, 2, control.width - 4, control.height - 4, 5);
                // The translucent tint goes on before the icon, so it colours the face and leaves
                // the icon's own colours alone.
                canvas.SetColour(UiStyle::kTick, 0.35);
                cairo_fill(canvas.Context());
            }
            icon(canvas, look, checked);
            looks.push_back(Sprite(canvas));
        }
    }
    return ClipWriter::Looks(looks, UiStyle::kKeyColour);
}

std::string LabelBox(int clip, const char* text)
{
    const EditorLayout::Control& control = ControlOf(clip);
    return CheckBox(clip, [text, control](Canvas& canvas, Look look, bool checked) {
        // White wins over the look's colour once checked; the face and the shift still show hover
        // and press.
        canvas.SetColour(checked ? 0xFFFFFF : IconColour(look));
        // The text has to fit the box less 8 pixels each way, which is 34 x 22 for the 42 x 30
        // zoom boxes.
        const double size = canvas.FitSize(text, control.width - 8, control.height - 8, 15);
        canvas.CentredText(text, control.width / 2.0 + Shift(look), control.height / 2.0 + Shift(look), size);
    });
}

std::string DrawModeBox(int clip, bool erase)
{
    const EditorLayout::Control& control = ControlOf(clip);
    return CheckBox(clip, [erase, control](Canvas& canvas, Look look, bool checked) {
        cairo_t* cr = canvas.Context();
        const double cx = control.width / 2.0 + Shift(look), cy = control.height / 2.0 + Shift(look);
        const int colour = checked ? 0xFFFFFF : IconColour(look);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The icons below are drawn lying flat around the origin. This eighth of a turn
        // counter-clockwise lifts their right end, so the pencil's tip at (11, 0) points up and to
        // the right.
        cairo_rotate(cr, -M_PI / 4);
        if (erase) {
            canvas.RoundedRectangle(-10, -5, 20, 10, 2);
            canvas.SetColour(colour);
            cairo_fill(cr);
            cairo_rectangle(cr, -10, -5, 7, 10);
            canvas.SetColour(0xFF7A9A);
            cairo_fill(cr);
        } else {
            // The pencil's shaft ends at x = 5, where the yellow tip starts at the same height.
            cairo_rectangle(cr, -9, -3, 14, 6);
            canvas.SetColour(colour);
            cairo_fill(cr);
            cairo_move_to(cr, 5, -3);
            cairo_line_to(cr, 11, 0);
            cairo_line_to(cr, 5, 3);
            cairo_close_path(cr);
            canvas.SetColour(0xFFD447);
            cairo_fill(cr);
        }
        // Undoes the move and the turn only after the fills, because RoundedRectangle and the
        // other shapes rely on them while the path is built.
        cairo_restore(cr);
    });
}

// The bars' segment: a dark slot, lit gold when checked.
std::string SegmentLooks()
{
    const EditorLayout::Control& control = ControlOf(Segment);
    std::vector<Raster> looks;
    for (Look look : kLooks) {
        // The same order as in CheckBox, since the segment is a check box too. It has its own loop
        // because it is drawn without a button face.
        for (bool checked : {false, true}) {
            Canvas canvas(control.width, control.height);
            cairo_t* cr = canvas.Context();
            canvas.RoundedRectangle(0.5, 0.5, control.width - 1, control.height - 1, 3);
            if (checked)
                canvas.SetVerticalGradient(0, look == Look::Pressed ? 0xC89A20 : UiStyle::kTitleTop, control.height,
                                           UiStyle::kTitleBottom);
            else
                canvas.SetColour(look == Look::Pressed ? 0x1A2440 : 0x222C48);
            // The path is kept so the rim follows the same outline. Its half-pixel inset lets the
            // one-pixel stroke fall on whole pixels along the straight sides.
            cairo_fill_preserve(cr);
            canvas.SetColour(look == Look::Hover ? UiStyle::kGold : kInsetEdge);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            looks.push_back(Sprite(canvas));
        }
    }
    return ClipWriter::Looks(looks, UiStyle::kKeyColour);
}

// The author's name box: a dark field, its rim showing the look.
std::string NameBoxLooks()
{
    // Field colour and shape are the same in all three pictures; only the rim's colour changes.
    const EditorLayout::Control& control = ControlOf(NameBox);
    std::vector<Raster> looks;
    for (Look look : kLooks) {
        Canvas canvas(control.width, control.height);
        cairo_t* cr = canvas.Context();
        canvas.RoundedRectangle(0.5, 0.5, control.width - 1, control.height - 1, 4);
        canvas.SetColour(0x0A0E1A);
        cairo_fill_preserve(cr);
        canvas.SetColour(look == Look::Hover ? UiStyle::kGold : look == Look::Pressed ? 0x8FB7FF : kInsetEdge);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        looks.push_back(Sprite(canvas));
    }
    return ClipWriter::Looks(looks, UiStyle::kKeyColour);
}

// The palettes' marker: a gold frame around the 30-pixel thumbnail.
std::string Marker()
{
    const EditorLayout::Control& control = ControlOf(PaletteMarker);
    Canvas canvas(control.width, control.height);
    cairo_t* cr = canvas.Context();
    cairo_rectangle(cr, 1, 1, control.width - 2, control.height - 2);
    canvas.SetColour(0x000000, 0.6);
    // This stroke covers the outer 2 pixels of the box. The gold one after it covers 0.75 to 2.25,
    // so a thin dark line remains outside the gold to set it off from bright surroundings.
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 1.5, 1.5, control.width - 3, control.height - 3);
    canvas.SetColour(UiStyle::kGold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return ClipWriter::SingleFrame(Sprite(canvas), UiStyle::kKeyColour);
}

// Gives ArtKit's inset the editor's rim colour. This function hides the one it calls, so the
// ArtKit:: qualifier is needed.
void Inset(Canvas& canvas, double x, double y, double w, double h)
{
    ArtKit::Inset(canvas, x, y, w, h, kInsetEdge, 0.8);
}

// Centres the text on (cx, cy) and turns it about that point by turn radians. Negative turns run
// counter-clockwise, so -M_PI / 2 reads from bottom to top.
void Label(Canvas& canvas, const char* text, double cx, double cy, double size, double turn = 0)
{
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    canvas.SetColour(kLabel);
    canvas.CentredText(text, 0, 0, size);
    cairo_restore(cr);
}

// The whole screen behind the board and the controls.
std::string Background()
{
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.Context();
    canvas.SetVerticalGradient(0, 0x1C2640, 600, 0x0A0E1A);
    cairo_paint(cr);
    // The board's view: dark, with a faint dotted grid of play-field cells.
    const double vx = EditorLayout::kViewLeft, vy = EditorLayout::kViewTop;
    const double vw = EditorLayout::kViewWidth, vh = EditorLayout::kViewHeight;
    // One pixel larger than the view on each side. The next fill covers all but that margin, which
    // leaves a black frame.
    cairo_rectangle(cr, vx - 1, vy - 1, vw + 2, vh + 2);
    canvas.SetColour(0x000000);
    cairo_fill(cr);
    cairo_rectangle(cr, vx, vy, vw, vh);
    canvas.SetColour(0x070A12);
    cairo_fill(cr);
    // Only the inner crossings get a dot: 624 / 24 = 26 columns and 576 / 24 = 24 rows give 25 x
    // 23 = 575. They are gathered into one path and filled together after the loops.
    for (double x = vx + 24; x < vx + vw; x += 24)
        for (double y = vy + 24; y < vy + vh; y += 24) {
            cairo_rectangle(cr, x - 0.5, y - 0.5, 1, 1);
        }
    canvas.SetColour(0x2A3A5C);
    cairo_fill(cr);
    // The title above the view.
    canvas.SetColour(kLabel);
    canvas.TextAt("ZORBLAT 2  LEVEL EDITOR", vx + 4, 14, 12);
    // The panel's separator.
    cairo_rectangle(cr, vx + vw + 1, 0, 1, 600);
    canvas.SetColour(0x2A3A5C);
    cairo_fill(cr);
    // The theme selector and the palettes sit in insets, each palette named.
    const EditorLayout::Grid& themes = EditorLayout::kThemeList;
    Inset(canvas, themes.x - 1, themes.y - 1, themes.width + 2, themes.height + 2);
    const char* names[] = {"LANDSCAPE", "GOODIES", "MONSTERS"};
    // Names and palettes are paired by index, so both arrays must keep the same order. The name
    // stands upright beside the palette's middle; GOODIES is centred at y = 138 + 45 = 183.
    for (int i = 0; i < 3; ++i) {
        const EditorLayout::Grid& palette = EditorLayout::kPalettes[static_cast<size_t>(i)];
        Inset(canvas, palette.x - 2, palette.y - 2, palette.width + 4, palette.height + 4);
        Label(canvas, names[i], 646, palette.y + palette.height / 2.0, 10, -M_PI / 2);
    }
    // The bars' names.
    Label(canvas, "AGGRESSION", 714, 330, 9);
    // Both names sit just above their bars, which start at y 337 and 361 in EditorLayout.
    Label(canvas, "INTELLECT", 714, 356, 9);
    // Hubs of the two crosses of buttons.
    canvas.RoundedRectangle(660, 407, 10, 11, 2);
    // Fills the 10 x 11 gap that the four shrink arrows leave between them. The position is
    // written out here, so it has to move along with those entries in EditorLayout.
    canvas.SetColour(0x2A3A5C);
    cairo_fill(cr);
    // The centre of the 20 x 20 gap between the scroll buttons, from (660, 500) to (680, 520);
    // this too is tied to the table by hand.
    cairo_arc(cr, 670, 510, 9, 0, 2 * M_PI);
    canvas.SetColour(0x2A3A5C);
    cairo_fill(cr);
    // The author's name and the level number.
    Label(canvas, "by", 640, 468, 11);
    Label(canvas, "LEVEL", 752, 492, 10);
    // Each place is a digit plus a gap, with no gap after the last: four places of width w take 4
    // * (w + 5) - 5 = 4w + 15 pixels.
    const int numberWidth = EditorLayout::kLevelNumberPlaces * (HudLayout::kDigitWidth + EditorLayout::kLevelNumberSpacing) -
                            EditorLayout::kLevelNumberSpacing;
    Inset(canvas, EditorLayout::kLevelNumberX - 3, EditorLayout::kLevelNumberY - 2, numberWidth + 6,
          HudLayout::kDigitHeight + 4);
    ClipWriter writer;
    // One sequence of one frame. The picture fills the whole screen and needs no colour key, and
    // JPEG's losses would not preserve an exact key colour anyway.
    writer.AddSequence({{writer.AddJpegImage(ArtKit::Opaque(canvas), kBackgroundQuality), kNoColourKey}});
    return writer.Bytes();
}

}  // namespace

namespace InterfaceArt {

// Builds the bytes of one editor clip by picking the drawing function for its index. Each entry of
// EditorLayout's table has a case here, and a control added there needs one too, or it ends in the
// exception below.
std::string EditorPanelClip(int index)
{
    switch (index) {
    case PalettePrevious:
    case ThemePrevious:
        return FaceButton(index, 6, [index](Canvas& canvas, Look look) {
            const EditorLayout::Control& control = ControlOf(index);
            // The theme list runs sideways and the palettes up and down, so "previous" points left
            // for one and up for the other.
            Triangle(canvas, control.width / 2.0 + Shift(look), control.height / 2.0 + Shift(look), 6,
                     index == ThemePrevious ? 3 : 0, IconColour(look));
        });
    case PaletteNext:
    case ThemeNext:
        return FaceButton(index, 6, [index](Canvas& canvas, Look look) {
            const EditorLayout::Control& control = ControlOf(index);
            Triangle(canvas, control.width / 2.0 + Shift(look), control.height / 2.0 + Shift(look), 6,
                     index == ThemeNext ? 1 : 2, IconColour(look));
        });
    case PaletteMarker:
        return Marker();
    case Zoom2Box:
        return LabelBox(index, "x2");
    case Zoom4Box:
        return LabelBox(index, "x4");
    case DrawBox:
        return DrawModeBox(index, false);
    case EraseBox:
        return DrawModeBox(index, true);
    case SaveButton:
    case NewButton:
    case DeleteButton:
    case SaveAndTestButton:
        return FileButton(index);
    case FirstButton:
        return StepButton(index, 3, true);
    case PreviousButton:
        return StepButton(index, 3, false);
    case NextButton:
        return StepButton(index, 1, false);
    case LastButton:
        return StepButton(index, 1, true);
    case NameBox:
        return NameBoxLooks();
    case Segment:
        return SegmentLooks();
    case EditorBackground:
        return Background();
    case GrowTop:
        return ArrowButton(index, 0);
    case GrowRight:
        return ArrowButton(index, 1);
    case GrowBottom:
        return ArrowButton(index, 2);
    case GrowLeft:
        return ArrowButton(index, 3);
    // Shrink arrows point inwards, so each takes the opposite turn to the grow arrow on its side:
    // GrowTop is 0 (up), ShrinkTop 2 (down).
    case ShrinkTop:
        return ArrowButton(index, 2);
    case ShrinkRight:
        return ArrowButton(index, 3);
    case ShrinkBottom:
        return ArrowButton(index, 0);
    case ShrinkLeft:
        return ArrowButton(index, 1);
    case ScrollUp:
        return ScrollButton(index, 0);
    case ScrollRight:
        return ScrollButton(index, 1);
    case ScrollDown:
        return ScrollButton(index, 2);
    case ScrollLeft:
        return ScrollButton(index, 3);
    default:
        throw std::logic_error("no editor entry " + std::to_string(index));
    }
}

}  // namespace InterfaceArt
