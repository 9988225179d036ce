// Pick-ups, keys, doors, the exit, the start pad, traps and passage
// markers. Pick-ups and keys are masked sprites that shimmer (the play
// field runs the pick-ups at 50 ms a frame, the keys at 100 ms); doors are
// opaque tiles in their key's colour; the trap shows off and on; a passage
// marker points the way out of the room, dimmer once used.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/CellCode.h"
#include "tools/art/ArtKit.h"
#include "tools/art/TileArt.h"

namespace {

using namespace ArtKit;

// Many coordinates below are plain numbers made for a 48-pixel square, so changing kSize alone
// would not rescale the pictures.
constexpr int kSize = 48;
constexpr double kMid = kSize / 2.0;

using Picture = std::function<void(Canvas&, int frame)>;

// Each frame gets a fresh canvas, so a picture inherits no path, colour or line setting from the
// frame before. The callback sees frames 0 to count - 1; with sprite false the frame is stored
// through Opaque instead of Sprite.
SpriteSequence Frames(int count, const Picture& draw, bool sprite = true)
{
    SpriteSequence sequence;
    for (int frame = 0; frame < count; ++frame) {
        Canvas canvas(kSize, kSize);
        draw(canvas, frame);
        sequence.push_back({sprite ? Sprite(canvas) : Opaque(canvas)});
    }
    return sequence;
}

TileArt Animated(int count, const Picture& draw)
{
    TileArt art;
    art.sequences.push_back(Frames(count, draw));
    return art;
}

// A four-pointed sparkle that travels across the item, frame by frame.
void Sparkle(Canvas& canvas, int frame, int frames)
{
    // This never reaches 1: with 8 frames x runs from 12 to 33. Frame 0 is a speck of size 1 at
    // (12, 14), and frame 4 is the largest, size 5 at (24, 24).
    const double t = static_cast<double>(frame) / frames;
    const double x = 12 + 24 * t;
    const double y = 14 + 10 * std::sin(t * M_PI);
    const double size = 4 * std::sin(t * M_PI) + 1;
    cairo_t* cr = canvas.Context();
    StarPath(cr, x, y, size, size * 0.25, 4, 0);
    canvas.SetColour(0xFFFFFF, 0.9);
    cairo_fill(cr);
}

// The two bars overlap in the middle. Both rectangles run the same way round, so cairo's default
// winding rule fills the centre too; a stroke would show the bars' edges crossing, so callers only
// fill this path.
void CrossPath(cairo_t* cr, double cx, double cy, double arm, double thick)
{
    cairo_rectangle(cr, cx - thick / 2, cy - arm, thick, arm * 2);
    cairo_rectangle(cr, cx - arm, cy - thick / 2, arm * 2, thick);
}

// Unlike the other shapes, this one is placed by its top edge, not its centre. Callers therefore
// subtract about half the height: SmallArmour passes cy - 10 with height 21 and reaches down to cy
// + 11.
void ShieldPath(cairo_t* cr, double cx, double top, double w, double h)
{
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + w * 0.3, top + h * 0.08, cx + w * 0.45, top + h * 0.05, cx + w / 2, top + h * 0.1);
    cairo_curve_to(cr, cx + w / 2, top + h * 0.55, cx + w * 0.3, top + h * 0.85, cx, top + h);
    cairo_curve_to(cr, cx - w * 0.3, top + h * 0.85, cx - w / 2, top + h * 0.55, cx - w / 2, top + h * 0.1);
    cairo_curve_to(cr, cx - w * 0.45, top + h * 0.05, cx - w * 0.3, top + h * 0.08, cx, top);
    cairo_close_path(cr);
}

// Two mirrored curves run from the lower tip at cy + 0.9 s up to the notch at cy - 0.45 s and
// back.
void HeartPath(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.4, cy, cx - s * 0.9, cy - s * 1.1, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.1, cx + s * 1.4, cy, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// The shape reaches s above and below the centre, so the bolt of size 11 on the speed-up's disc of
// radius 14 stays 3 pixels inside it at top and bottom.
void BoltPath(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx + s * 0.25, cy - s);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.25, cy + s);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.15);
    cairo_close_path(cr);
}

void PickUp(Canvas& canvas, int code, int frame)
{
    cairo_t* cr = canvas.Context();
    // A full wave takes 8 frames: the item sits 1.2 pixels low at frame 2, level at frame 4 and
    // 1.2 high at frame 6. Shapes must be placed from cy, not kMid, to move with it.
    const double bob = std::sin(frame * M_PI / 4) * 1.2;
    const double cy = kMid + bob;
    switch (code) {
    case CellCode::ExtraLife:
        Glow(canvas, kMid, cy, 20, 0x9CFF6A, 0.5);
        HeartPath(cr, kMid, cy, 12);
        OutlinedFill(canvas, 0x52D048, 0x0B3312, 2);
        HeartPath(cr, kMid - 3, cy - 3, 4);
        canvas.SetColour(0xE8FFD8, 0.8);
        cairo_fill(cr);
        break;
    case CellCode::SmallHealth:
        cairo_arc(cr, kMid, cy, 10, 0, 2 * M_PI);
        OutlinedFill(canvas, 0xF4F4F4, 0x603030, 1.5);
        CrossPath(cr, kMid, cy, 7, 4);
        canvas.SetColour(0xE02020);
        cairo_fill(cr);
        break;
    case CellCode::BigHealth:
        canvas.RoundedRectangle(kMid - 15, cy - 11, 30, 22, 4);
        OutlinedFill(canvas, 0xF4F4F4, 0x603030, 1.5);
        // The handle spans cy - 14 to cy - 11 and so stands right on the box's top edge.
        cairo_rectangle(cr, kMid - 5, cy - 14, 10, 3);
        canvas.SetColour(0x905050);
        cairo_fill(cr);
        CrossPath(cr, kMid, cy, 8, 5);
        canvas.SetColour(0xE02020);
        cairo_fill(cr);
        break;
    case CellCode::SmallArmour:
        ShieldPath(cr, kMid, cy - 10, 18, 21);
        OutlinedFill(canvas, 0x4A7ADA, 0x10204A, 1.5);
        ShieldPath(cr, kMid, cy - 6, 9, 12);
        canvas.SetColour(0xB8D0FF, 0.7);
        cairo_fill(cr);
        break;
    case CellCode::BigArmour:
        ShieldPath(cr, kMid, cy - 16, 30, 33);
        OutlinedFill(canvas, 0x9AA8C0, 0x1A2438, 2);
        ShieldPath(cr, kMid, cy - 11, 20, 22);
        OutlinedFill(canvas, 0x3A6ADA, 0x1A2438, 1);
        StarPath(cr, kMid, cy - 1, 6, 2.5, 5, 0);
        canvas.SetColour(0xFFE45C);
        cairo_fill(cr);
        break;
    case CellCode::MegaPack:
        Glow(canvas, kMid, cy, 22, 0xFFD447, 0.55);
        canvas.RoundedRectangle(kMid - 15, cy - 13, 30, 26, 5);
        OutlinedFill(canvas, 0xF0C030, 0x503808, 2);
        // The cross covers kMid - 10 to kMid and the shield kMid + 2 to kMid + 12, which leaves a
        // gap of 2 pixels between them.
        CrossPath(cr, kMid - 5, cy, 5, 3.5);
        canvas.SetColour(0xE02020);
        cairo_fill(cr);
        ShieldPath(cr, kMid + 7, cy - 6, 10, 12);
        canvas.SetColour(0x3A6ADA);
        cairo_fill(cr);
        break;
    case CellCode::InvulnerabilityPowerUp:
        Glow(canvas, kMid, cy, 22, 0xFFE45C, 0.6);
        StarPath(cr, kMid, cy, 15, 6.5, 5, frame * M_PI / 20);
        OutlinedFill(canvas, 0xFFD02A, 0x6A4A00, 1.5);
        break;
    case CellCode::SpeedUp:
        cairo_arc(cr, kMid, cy, 14, 0, 2 * M_PI);
        OutlinedFill(canvas, 0x2050C0, 0x0A1A40, 1.5);
        BoltPath(cr, kMid, cy, 11);
        OutlinedFill(canvas, 0xFFE45C, 0x6A4A00, 1);
        break;
    case CellCode::RangePowerUp:
        cairo_arc(cr, kMid, cy, 13, 0, 2 * M_PI);
        canvas.SetColour(0x3AE060);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        CrossPath(cr, kMid, cy, 16, 2);
        canvas.SetColour(0x3AE060);
        cairo_fill(cr);
        // The dot's radius goes 3, 4, 5 and repeats, so it pulses twice in the six frames that
        // Item asks for and loops evenly.
        cairo_arc(cr, kMid, cy, 3 + (frame % 3), 0, 2 * M_PI);
        canvas.SetColour(0xE8FFD8);
        cairo_fill(cr);
        break;
    case CellCode::BlastPowerUp:
        Glow(canvas, kMid, cy, 20, 0xFF8A1E, 0.6);
        // A frame turns the star by 7.5 degrees, so six frames make 45 degrees, the spacing of its
        // 8 points, and the loop closes without a jump. The inner star also has 8 points and turns
        // the other way, so it closes too.
        StarPath(cr, kMid, cy, 15 + (frame % 2), 7, 8, frame * M_PI / 24);
        OutlinedFill(canvas, 0xFF7A1A, 0x6A2000, 1.5);
        StarPath(cr, kMid, cy, 8, 4, 8, -frame * M_PI / 24);
        canvas.SetColour(0xFFE45C);
        cairo_fill(cr);
        break;
    case CellCode::FreezePowerUp: {
        Glow(canvas, kMid, cy, 20, 0x9AE8FF, 0.55);
        cairo_save(cr);
        cairo_translate(cr, kMid, cy);
        // Ten degrees a frame make 60 after six frames, the angle between two arms, so the turning
        // flake loops without a jump. Another frame count would need another step.
        cairo_rotate(cr, frame * M_PI / 18);
        for (int arm = 0; arm < 6; ++arm) {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, -14);
            cairo_move_to(cr, 0, -8);
            cairo_line_to(cr, -4, -12);
            cairo_move_to(cr, 0, -8);
            cairo_line_to(cr, 4, -12);
            cairo_rotate(cr, M_PI / 3);
        }
        // Restoring drops the shift and the turn but not the path, which cairo keeps outside the
        // saved state. All six arms are therefore stroked together below, the dark outline first
        // and the light line over it.
        cairo_restore(cr);
        canvas.SetColour(0x1A4A6A);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        canvas.SetColour(0xE0F8FF);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    }
    default:
        // Reached when PickUpKindOf calls a code a supply or power-up that has no case here; a new
        // pick-up needs both.
        throw std::logic_error("no pick-up " + std::to_string(code));
    }
}

void KeyPicture(Canvas& canvas, int index, int frame)
{
    cairo_t* cr = canvas.Context();
    const double bob = std::sin(frame * M_PI / 4) * 1.5;
    const int colour = KeyColour(index);
    Glow(canvas, kMid, kMid + bob, 18, colour, 0.35);
    cairo_save(cr);
    cairo_translate(cr, kMid, kMid + bob);
    cairo_rotate(cr, -M_PI / 6);
    const double r = 17;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // cairo_arc joins itself to a current point with a straight line, so any path left over must
    // go before the ring is drawn.
    cairo_new_path(cr);
    cairo_arc(cr, -r * 0.45, 0, r * 0.4, 0, 2 * M_PI);
    // The shaft starts exactly on the ring's right edge: -0.45 r + 0.4 r = -0.05 r.
    cairo_move_to(cr, -r * 0.05, 0);
    cairo_line_to(cr, r * 0.95, 0);
    cairo_move_to(cr, r * 0.55, 0);
    cairo_line_to(cr, r * 0.55, r * 0.4);
    cairo_move_to(cr, r * 0.85, 0);
    cairo_line_to(cr, r * 0.85, r * 0.32);
    canvas.SetColour(0x1A1A1A);
    // With r = 17 the dark stroke is about 5.8 pixels wide and the coloured one 3.4, so a rim of
    // about 1.2 remains on each side.
    cairo_set_line_width(cr, r * 0.34);
    cairo_stroke_preserve(cr);
    canvas.SetColour(colour);
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Drawn after the restore, so the sparkle crosses the tile upright instead of following the
    // key's tilt. The 8 must match the frame count Item gives the keys.
    Sparkle(canvas, frame, 8);
}

void DoorPicture(Canvas& canvas, int index)
{
    cairo_t* cr = canvas.Context();
    // The frame covers the whole tile, because the door is stored opaque and has no masked parts.
    Bevel(canvas, 0, 0, kSize, kSize, 0x5A606A, 3);
    const int colour = KeyColour(index);
    Bevel(canvas, 6, 4, 36, 40, Scale(colour, 0.75), 2.5);
    for (double y : {14.0, 34.0}) {
        cairo_rectangle(cr, 9, y - 1, 30, 2);
        canvas.SetColour(Scale(colour, 0.45));
        cairo_fill(cr);
    }
    // The keyhole.
    cairo_arc(cr, kMid, 22, 3.5, 0, 2 * M_PI);
    // A new subpath, so no line joins the circle to the slot. The slot starts at y = 24, above the
    // circle's lower edge at 25.5, and the two fill as one hole.
    cairo_move_to(cr, kMid - 2, 24);
    cairo_line_to(cr, kMid + 2, 24);
    cairo_line_to(cr, kMid + 3, 31);
    cairo_line_to(cr, kMid - 3, 31);
    cairo_close_path(cr);
    OutlinedFill(canvas, 0x101010, Scale(colour, 1.4), 1.2);
}

void ExitPicture(Canvas& canvas, int frame)
{
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, kMid, kMid, 21, 0, 2 * M_PI);
    OutlinedFill(canvas, 0x0A0420, 0x9BE8FF, 2);
    cairo_save(cr);
    cairo_arc(cr, kMid, kMid, 19, 0, 2 * M_PI);
    // The outermost dots sit about 19 pixels out with a radius of 3 and would spill over the rim.
    // The clip lasts until the restore, so the glow after it is not cut.
    cairo_clip(cr);
    for (int arm = 0; arm < 3; ++arm) {
        // A frame turns the spiral by 15 degrees. Eight frames make 120 degrees, the angle between
        // two arms, so the last frame leads smoothly back to the first.
        const double turn = frame * M_PI / 12 + arm * 2 * M_PI / 3;
        for (int i = 0; i < 24; ++i) {
            const double a = turn + i * 0.25;
            const double r = 2 + i * 0.75;
            cairo_arc(cr, kMid + std::cos(a) * r, kMid + std::sin(a) * r, 1.2 + i * 0.08, 0, 2 * M_PI);
            canvas.SetColour(Mix(0xFFFFFF, 0x3A8AFF, i / 24.0), 0.9);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    Glow(canvas, kMid, kMid, 10, 0xFFFFFF, 0.7);
}

void StartPadPicture(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, kMid, kMid, 21, 0, 2 * M_PI);
    OutlinedFill(canvas, 0x5A626E, 0x20242A, 2);
    cairo_arc(cr, kMid, kMid, 16, 0, 2 * M_PI);
    canvas.SetColour(0x7CFF8A, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, kMid, kMid, 12, 0, 2 * M_PI);
    canvas.SetColour(0x3A424C);
    cairo_fill(cr);
}

// The glow goes down first and the active plate is only 55 percent opaque, so the red shines
// through it and flickers between the two frames. The inactive plate is solid, with holes where
// the active one shows spikes.
void TrapPicture(Canvas& canvas, bool active, int frame)
{
    cairo_t* cr = canvas.Context();
    if (active)
        Glow(canvas, kMid, kMid, 26, 0xFF2A10, frame ? 0.45 : 0.3);
    canvas.RoundedRectangle(4, 4, 40, 40, 4);
    canvas.SetColour(active ? 0x4A2A22 : 0x3A3E44, active ? 0.55 : 1.0);
    cairo_fill(cr);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const double cx = 12 + x * 12, cy = 12 + y * 12;
            if (active) {
                cairo_move_to(cr, cx - 3.5, cy + 4);
                cairo_line_to(cr, cx, cy - 6);
                cairo_line_to(cr, cx + 3.5, cy + 4);
                cairo_close_path(cr);
                OutlinedFill(canvas, 0xE8E8F0, 0x401010, 1);
            } else {
                cairo_arc(cr, cx, cy, 2.5, 0, 2 * M_PI);
                canvas.SetColour(0x101214);
                cairo_fill(cr);
            }
        }
    }
}

// A chevron pointing up, turned to the marker's direction (0 up, 1 right,
// 2 down, 3 left); used markers are grey and still.
void MarkerPicture(Canvas& canvas, int direction, bool used, int frame)
{
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, kMid, kMid);
    cairo_rotate(cr, direction * M_PI / 2);
    // The lift is applied inside the turned coordinates, so the chevrons move the way they point.
    // Frames 0 to 3 give 0, 2, 4 and 6 pixels.
    const double lift = used ? 0 : -frame * 2.0;
    for (int i = 0; i < 2; ++i) {
        const double y = lift + 4 - i * 9;
        cairo_move_to(cr, -10, y + 6);
        cairo_line_to(cr, 0, y - 4);
        cairo_line_to(cr, 10, y + 6);
    }
    // The line settings come after this, since the restore would undo them. The path survives, so
    // both chevrons get one dark rim and one coloured line.
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    canvas.SetColour(0x000000, 0.35);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    canvas.SetColour(used ? 0x9AA0A8 : 0x7CFF8A, used ? 0.45 : 0.8);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

}  // namespace

namespace TileArtParts {

// Builds the art for one cell code. The pick-up kinds are handled first; None only leaves that
// switch, and the second one then picks the picture by the code itself. A code known to neither
// throws, so missing art shows up while the clips are made.
TileArt Item(int code)
{
    switch (PickUpKindOf(code)) {
    case PickUpKind::Goodie:
        return Animated(6, [](Canvas& canvas, int frame) {
            // Six frames are one full pulse. The sine peaks at about 0.87 on frames 1 and 2, so
            // the ball's radius swings between roughly 7.8 and 9.2.
            const double pulse = std::sin(frame * M_PI / 3);
            Glow(canvas, kMid, kMid, 15 + 2 * pulse, 0xFFD447, 0.6);
            Ball(canvas, kMid, kMid, 8.5 + 0.8 * pulse, 0xFFC020);
        });
    case PickUpKind::Supply:
        return Animated(8, [code](Canvas& canvas, int frame) {
            PickUp(canvas, code, frame);
            Sparkle(canvas, frame, 8);
        });
    case PickUpKind::PowerUp:
        return Animated(6, [code](Canvas& canvas, int frame) { PickUp(canvas, code, frame); });
    case PickUpKind::Key:
        // Subtracting Key1 gives KeyColour its index, which relies on the key codes following one
        // another. The doors do the same from Door1, so a key and its door share a colour when
        // their indexes match.
        return Animated(8, [code](Canvas& canvas, int frame) { KeyPicture(canvas, code - CellCode::Key1, frame); });
    case PickUpKind::None:
        break;
    }
    switch (code) {
    case CellCode::Door1:
    case CellCode::Door2:
    case CellCode::Door3: {
        TileArt art;
        art.sequences.push_back(
            Frames(1, [code](Canvas& canvas, int) { DoorPicture(canvas, code - CellCode::Door1); }, false));
        return art;
    }
    case CellCode::Exit:
        return Animated(8, ExitPicture);
    case CellCode::StartPad:
        return Animated(1, [](Canvas& canvas, int) { StartPadPicture(canvas); });
    case CellCode::Trap: {
        TileArt art;
        // The order of the sequences carries meaning: 0 is the trap switched off, one still frame,
        // and 1 is the trap switched on, two frames.
        art.sequences.push_back(Frames(1, [](Canvas& canvas, int) { TrapPicture(canvas, false, 0); }));
        art.sequences.push_back(Frames(2, [](Canvas& canvas, int frame) { TrapPicture(canvas, true, frame); }));
        return art;
    }
    case CellCode::PassageMarker: {
        TileArt art;
        // The sequence number is the direction, plus 4 when used. An unused marker pointing right
        // is sequence 1 with four frames; a used one pointing down is 4 + 2 = 6 with a single
        // frame. Swapping the loops would change this numbering.
        for (bool used : {false, true})
            for (int direction = 0; direction < 4; ++direction)
                art.sequences.push_back(Frames(used ? 1 : 4, [direction, used](Canvas& canvas, int frame) {
                    MarkerPicture(canvas, direction, used, frame);
                }));
        return art;
    }
    default:
        throw std::logic_error("no item art for code " + std::to_string(code));
    }
}

}  // namespace TileArtParts
