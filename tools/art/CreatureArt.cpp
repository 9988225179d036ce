// The hero, the monsters and the nest, 48 x 48 masked sprites.
//
// The hero, a round green creature with an antenna, has three sprite sets
// (normal; invulnerable: golden inside a shimmering bubble; speed-up: blue
// with speed streaks) of five sequences each (unmoved, left, right, up,
// down) that look where he goes. The play field runs his frames at 30 ms,
// and always, so a sequence is a slow sway of sixteen frames.
//
// Monsters have five sequences (still, left, right, up, down) of a walk of
// four frames; Monster8 has five more for the members of its chain. Each
// type has its own colour and shape, so the player learns who shoots.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/CellCode.h"
#include "tools/art/ArtKit.h"
#include "tools/art/TileArt.h"

namespace {

using namespace ArtKit;

constexpr int kSize = 48;
// This is 24.0, the line between pixels 23 and 24, because Cairo coordinates name pixel edges
// rather than pixel centres.
constexpr double kMid = kSize / 2.0;

// Directions of the sprite sequences: 0 none, 1 left, 2 right, 3 up, 4 down.
struct Look {
    // A direction with y growing downwards, so up is -1; the eyes scale it by their own size.
    double x;
    double y;
};
Look LookOf(int direction)
{
    // Standing still looks slightly down (0.25), so a test such as look.y != 0 is also true for
    // direction 0. The index is not checked and must be 0 to 4.
    constexpr Look looks[] = {{0, 0.25}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    return looks[direction];
}

void Eye(Canvas& canvas, double x, double y, double size, Look look, int pupil = 0x101010)
{
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, x, y, size, 0, 2 * M_PI);
    canvas.SetColour(0xFFFFFF);
    cairo_fill(cr);
    // The pupil's shift of 0.4 and radius of 0.5 reach 0.9 of the eye's radius, so it stays inside
    // the white whichever way it looks.
    cairo_arc(cr, x + look.x * size * 0.4, y + look.y * size * 0.4, size * 0.5, 0, 2 * M_PI);
    canvas.SetColour(pupil);
    cairo_fill(cr);
}

// A pair of eyes on a face centred at (cx, cy), turned towards the look.
void Eyes(Canvas& canvas, double cx, double cy, double size, double gap, Look look, int pupil = 0x101010)
{
    // The pair as a whole slides towards the look, on top of the pupils' own shift inside each
    // eye.
    const double x = cx + look.x * size * 0.9;
    const double y = cy + look.y * size * 0.9;
    if (look.x != 0) {
        // Seen from the side the far eye hides behind the near one.
        Eye(canvas, x - look.x * gap * 0.35, y, size * 0.85, look, pupil);
        // The near eye is painted last and at full size so that it overlaps the far one. With a
        // gap of 10 the centres are 3.5 + 4.5 = 8 apart instead of 10.
        Eye(canvas, x + look.x * gap * 0.45, y, size, look, pupil);
    } else {
        Eye(canvas, x - gap / 2, y, size, look, pupil);
        Eye(canvas, x + gap / 2, y, size, look, pupil);
    }
}

SpriteSequence Sequence(int frames, const std::function<void(Canvas&, int)>& draw)
{
    SpriteSequence sequence;
    for (int frame = 0; frame < frames; ++frame) {
        // Each frame gets a fresh transparent canvas, so no pixels, path or line settings carry
        // over from the frame before.
        Canvas canvas(kSize, kSize);
        draw(canvas, frame);
        sequence.push_back({Sprite(canvas)});
    }
    return sequence;
}

// ---- The hero ----

constexpr int kHeroPoses = 4;
// A multiple of kHeroPoses, so each pose is held equally long: four frames, or 120 ms at 30 ms a
// frame.
constexpr int kHeroFrames = 16;

// The blaster in his hand points the way he faces, out past his body, so
// his facing (the way he fires) reads at a glance: held at his side for
// left and right, before him walking down, over his shoulder walking up.
void Blaster(Canvas& canvas, double cx, double cy, double r, Look look, int pose)
{
    cairo_t* cr = canvas.Context();
    // For left and right the grip sits 0.45 * 14 = 6.3 px from the centre towards the facing side,
    // which puts the muzzle 21.3 px out, past the body's radius of 14.
    double ax = cx + look.x * r * 0.45;
    double ay = cy + 4;
    double length = 15;
    if (look.y > 0) {
        ax = cx + 7;
        length = 16;
    } else if (look.y < 0) {
        // Walking up, the body is painted over the blaster, so it is made longer: it runs from cy
        // - 2 to cy - 23 and shows 9 px above the body's top edge at cy - 14.
        ax = cx - 7;
        ay = cy - 2;
        length = 21;
    }
    cairo_save(cr);
    // From here to the restore the grip is the origin and the barrel lies along +x, so one drawing
    // serves each facing. For up, atan2(-1, 0) is a quarter turn anticlockwise on screen.
    cairo_translate(cr, ax, ay);
    cairo_rotate(cr, std::atan2(look.y, look.x));
    // The body starts 3 px behind the grip, hence the added 3 in the width, which makes it end
    // exactly at the muzzle, x = length.
    canvas.RoundedRectangle(-3, -3.4, length + 3, 6.8, 2.5);
    OutlinedFill(canvas, 0x8A94A4, 0x101418, 1.3);
    cairo_rectangle(cr, length - 4.5, -4.2, 3, 8.4);
    canvas.SetColour(0x2A3038);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, -1.2, length - 6, 1.6);
    canvas.SetColour(0xE8EEF6, 0.8);
    cairo_fill(cr);
    // The glow's radius alternates between 5 and 6 from pose to pose, so the muzzle pulses.
    Glow(canvas, length, 0, 5 + (pose % 2), 0xFF4A8A, 0.9);
    Ball(canvas, length, 0, 1.8, 0xFFD0E4);
    cairo_restore(cr);
}

// Paints from back to front: streaks, feet, antenna, body, face, blaster, bubble. Later parts hide
// the roots of earlier ones, so moving a step changes what shows. set is 0 normal, 1 golden with
// the bubble, 2 blue with streaks.
void HeroPicture(Canvas& canvas, int set, int direction, int pose)
{
    cairo_t* cr = canvas.Context();
    const Look look = LookOf(direction);
    // A quarter turn per pose makes the sine run 0, 1, 0, -1, so the last pose leads back into the
    // first without a jump.
    const double phase = pose * M_PI / 2;
    const double cx = kMid;
    // The centre lies below kMid to leave room for the antenna, and bobs only while he walks.
    const double cy = 27 + (direction ? std::sin(phase) * 0.8 : 0);
    const double r = 14;
    const int body = set == 1 ? 0xF0C030 : set == 2 ? 0x3AB0FF : 0x5CC840;
    const int outline = set == 1 ? 0x5A3A00 : set == 2 ? 0x0A2A5A : 0x0B3312;

    if (set == 2 && direction) {
        // Streaks trailing behind.
        for (int i = -1; i <= 1; ++i) {
            // Three parallel lines, 7 px apart across the travel, start 15 or 17 px behind the
            // centre and run 8 px further. Going right on an even pose they span x = 9 back to x =
            // 1.
            const double along = 15 + (pose % 2) * 2;
            const double sx = cx - look.x * along + (look.x == 0 ? i * 7 : 0);
            const double sy = cy - look.y * along + (look.y == 0 ? i * 7 : 0);
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, sx - look.x * 8, sy - look.y * 8);
        }
        canvas.SetColour(0xBDE8FF, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Feet, stepping in turn while he walks.
    for (int side = -1; side <= 1; side += 2) {
        // The extra half turn for the right foot keeps the two opposite: at phase pi / 2 the left
        // one is 1.8 px down and the right one 1.8 px up.
        const double step = direction ? std::sin(phase + (side > 0 ? M_PI : 0)) * 1.8 : 0;
        cairo_save(cr);
        cairo_translate(cr, cx + side * 6 + look.x * 2, cy + r - 1 + step);
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, 4.5, 0, 2 * M_PI);
        // The scale is undone before outlining. The path keeps its flattened shape, 4.5 by 2.7,
        // while the outline is drawn in the unsquashed space and keeps an even width.
        cairo_restore(cr);
        OutlinedFill(canvas, Scale(body, 0.6), outline, 1.2);
    }
    // Antenna, its tip swaying behind the way he goes.
    const double tipX = cx + 5 - look.x * 5 + std::sin(phase) * 1.5;
    const double tipY = cy - r - 7 - look.y * 1.5;
    // The root starts 2 px inside the body's edge and is covered when the body is painted.
    cairo_move_to(cr, cx + 1, cy - r + 2);
    cairo_curve_to(cr, cx + 2, cy - r - 3, tipX - 2, tipY + 3, tipX, tipY);
    canvas.SetColour(outline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, tipX, tipY, 2.6, 0, 2 * M_PI);
    canvas.SetColour(set == 2 ? 0xFFFFFF : 0xFFE45C);
    cairo_fill(cr);
    // Seen from behind, the blaster is in front of him and so goes under the body; the other
    // facings draw it after the face.
    if (direction == 3)
        Blaster(canvas, cx, cy, r, look, pose);
    // Body.
    Ball(canvas, cx, cy, r, body);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    canvas.SetColour(outline);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (direction != 3) {
        Eyes(canvas, cx, cy - 3, 3.6, 10, look);
        // Grin.
        const double mx = cx + look.x * 4;
        const double my = cy + 3 + look.y * 2;
        // With y growing downwards, angles from 0.2 pi to 0.8 pi trace the lower part of the
        // circle, which reads as a smile.
        cairo_arc(cr, mx, my, 5.5, 0.2 * M_PI, 0.8 * M_PI);
        canvas.SetColour(outline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        // From behind: the eyes peek over the top.
        Eyes(canvas, cx, cy - 9, 3, 9, look);
    }
    // Standing still he has no blaster in view.
    if (direction != 0 && direction != 3)
        Blaster(canvas, cx, cy, r, look, pose);
    if (set == 1) {
        // The shield bubble, its gleam going round.
        cairo_arc(cr, cx, 25, 21, 0, 2 * M_PI);
        canvas.SetColour(0xFFF2A0, 0.18);
        // The path is preserved so that the same circle can be stroked as the rim. It is centred
        // on a fixed y of 25, not cy, so the bubble holds still while he bobs inside it, and its
        // rim stays within the 48 px frame.
        cairo_fill_preserve(cr);
        canvas.SetColour(0xFFE45C, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The arc starts at the phase, so the gleam advances a quarter turn per pose and closes
        // the circle after four.
        cairo_arc(cr, cx, 25, 19, phase, phase + 1.1);
        canvas.SetColour(0xFFFFFF, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Sequences come out in the order set * 5 + direction, 15 in all: speed-up going right is 2 * 5 +
// 2 = 12.
TileArt HeroArt()
{
    TileArt art;
    for (int set = 0; set < 3; ++set) {
        for (int direction = 0; direction < 5; ++direction) {
            const SpriteSequence poses =
                Sequence(kHeroPoses, [set, direction](Canvas& canvas, int pose) { HeroPicture(canvas, set, direction, pose); });
            SpriteSequence frames;
            // Each pose is drawn once and then repeated. Frames 0 to 3 take pose 0 and frame 15
            // takes 15 * 4 / 16 = 3; multiplying first matters, since 4 / 16 alone is 0 in
            // integers.
            for (int frame = 0; frame < kHeroFrames; ++frame)
                frames.push_back(poses[static_cast<size_t>(frame * kHeroPoses / kHeroFrames)]);
            art.sequences.push_back(std::move(frames));
        }
    }
    return art;
}

// ---- Monsters ----

constexpr int kWalkFrames = 4;

struct MonsterStyle {
    int colour;
    int outline;
};

MonsterStyle StyleOf(int code)
{
    switch (code) {
    case CellCode::Monster1:
        return {0xE03A3A, 0x4A0A0A};
    case CellCode::Monster2:
        return {0xF060C8, 0x4A0A3A};
    case CellCode::Monster3:
        return {0xFF8A1E, 0x4A2200};
    case CellCode::Monster4:
        return {0x3A9A3A, 0x0A2A0A};
    case CellCode::Monster5:
        return {0x9A5AF0, 0x2A0A4A};
    case CellCode::Monster6:
        return {0x20C8C8, 0x063A3A};
    case CellCode::Monster7:
        return {0x4A4A56, 0x0A0A10};
    // Also the style of Monster8, which ChainPicture asks for by its code.
    default:
        return {0xB8E040, 0x2A3A06};
    }
}

void SpikyBody(Canvas& canvas, double cx, double cy, double r, int spikes, double depth, double turn,
               const MonsterStyle& style)
{
    // depth is the share of the radius taken by the spikes: r = 16 with 0.2 gives an inner radius
    // of 12.8.
    StarPath(canvas.Context(), cx, cy, r, r * (1 - depth), spikes, turn);
    OutlinedFill(canvas, style.colour, style.outline, 1.5);
    // The ball is 1 px smaller than the inner radius, so it shades the middle without reaching the
    // spikes.
    Ball(canvas, cx, cy, r * (1 - depth) - 1, style.colour);
}

void Teeth(Canvas& canvas, double cx, double cy, double w, int count, double h)
{
    cairo_t* cr = canvas.Context();
    // A zigzag from the upper left: each tooth goes down to its tip at half its width and back up.
    // With w = 12 and count = 4 the teeth are 3 px wide with the first tip at 1.5. Closing the
    // path draws the straight upper edge.
    cairo_move_to(cr, cx - w / 2, cy);
    for (int i = 0; i < count; ++i) {
        cairo_line_to(cr, cx - w / 2 + (i + 0.5) * w / count, cy + h);
        cairo_line_to(cr, cx - w / 2 + (i + 1) * w / count, cy);
    }
    cairo_close_path(cr);
    canvas.SetColour(0xFFFFFF);
    cairo_fill(cr);
}

void MonsterPicture(Canvas& canvas, int code, int direction, int frame)
{
    cairo_t* cr = canvas.Context();
    const Look look = LookOf(direction);
    const MonsterStyle style = StyleOf(code);
    const double phase = frame * M_PI / 2;
    // The height is scaled by squash and the width by its inverse, so the body seems to keep its
    // volume: 1.06 tall goes with about 0.94 wide. Standing still it breathes at half that
    // strength.
    const double squash = direction ? 1 + std::sin(phase) * 0.06 : 1 + std::sin(phase) * 0.03;
    // The comparison counts as 0 or 1, so the side sway applies only to up and down. The test of
    // direction is still needed, because the still look also has a non-zero y.
    const double cx = kMid + (direction ? std::cos(phase) * 0.8 * (look.y != 0) : 0);
    const double cy = 25;
    cairo_save(cr);
    // Moving the centre to the origin and back makes the scaling work about (cx, cy); otherwise
    // the monster would slide away from the canvas corner as it stretches.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1 / squash, squash);
    cairo_translate(cr, -cx, -cy);
    switch (code) {
    case CellCode::Monster1:
        // Over a four-frame walk the phase covers one full turn, so phase / 11 turns the body by
        // one spike spacing of 11 and the loop closes without a jump. Monster4 and Monster7 divide
        // by their own spike counts likewise.
        SpikyBody(canvas, cx, cy, 16, 11, 0.2, phase / 11, style);
        Eyes(canvas, cx, cy - 3, 3.4, 10, look);
        Teeth(canvas, cx + look.x * 3, cy + 5, 12, 4, 3);
        break;
    case CellCode::Monster2:
        for (int i = -1; i <= 1; ++i)
            Ball(canvas, cx + i * 8, cy - 12 + std::fabs(i) * 3, 4.5, Scale(style.colour, 1.15));
        // Painted after the three tufts, so the body covers their lower halves.
        cairo_arc(cr, cx, cy + 1, 14, 0, 2 * M_PI);
        OutlinedFill(canvas, style.colour, style.outline, 1.5);
        Ball(canvas, cx, cy + 1, 12.5, style.colour);
        Eyes(canvas, cx, cy - 2, 3.6, 11, look);
        cairo_arc(cr, cx + look.x * 3, cy + 6, 3, 0, M_PI);
        canvas.SetColour(style.outline);
        cairo_fill(cr);
        break;
    case CellCode::Monster3: {
        // The cannon points where it goes (forward when still).
        const Look aim = direction ? look : Look{0, 1};
        // Standing still needs its own aim, because the still look is only 0.25 long and would
        // shrink the barrel to a quarter, hidden under the body.
        cairo_move_to(cr, cx + aim.x * 8, cy + aim.y * 8);
        cairo_line_to(cr, cx + aim.x * 21, cy + aim.y * 21);
        canvas.SetColour(style.outline);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        // The grey barrel lies over a dark one that is 3 px wider and 1 px longer, which leaves a
        // rim of 1.5 px along the sides and 1 px at the muzzle. The body then covers the start.
        cairo_move_to(cr, cx + aim.x * 8, cy + aim.y * 8);
        cairo_line_to(cr, cx + aim.x * 20, cy + aim.y * 20);
        canvas.SetColour(0x8A8A90);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 14, 0, 2 * M_PI);
        OutlinedFill(canvas, style.colour, style.outline, 1.5);
        Ball(canvas, cx, cy, 12.5, style.colour);
        Eyes(canvas, cx, cy - 4, 3.2, 10, look);
        break;
    }
    case CellCode::Monster4:
        SpikyBody(canvas, cx, cy, 17, 8, 0.15, phase / 8, style);
        // Shell plates.
        for (int i = 0; i < 6; ++i) {
            // Six plates 60 degrees apart, beginning at 30, on a ring of radius 8.
            const double a = i * M_PI / 3 + M_PI / 6;
            cairo_arc(cr, cx + std::cos(a) * 8, cy + std::sin(a) * 8, 4.5, 0, 2 * M_PI);
            canvas.SetColour(Scale(style.colour, 0.7));
            cairo_fill(cr);
        }
        Eyes(canvas, cx, cy - 1, 3.6, 10, look, 0x8A0000);
        break;
    case CellCode::Monster5:
        for (int side = -1; side <= 1; side += 2) {
            // side mirrors one horn to the other. The horns come before the body, which hides
            // their inner roots.
            cairo_move_to(cr, cx + side * 6, cy - 10);
            cairo_curve_to(cr, cx + side * 10, cy - 18, cx + side * 14, cy - 20, cx + side * 16, cy - 22);
            cairo_line_to(cr, cx + side * 11, cy - 9);
            cairo_close_path(cr);
            OutlinedFill(canvas, 0xF0E8D0, style.outline, 1.2);
        }
        cairo_arc(cr, cx, cy + 1, 14, 0, 2 * M_PI);
        OutlinedFill(canvas, style.colour, style.outline, 1.5);
        Ball(canvas, cx, cy + 1, 12.5, style.colour);
        Eyes(canvas, cx, cy - 2, 3.4, 10, look, 0xE0E000);
        Teeth(canvas, cx + look.x * 3, cy + 6, 10, 3, 3);
        break;
    case CellCode::Monster6:
        cairo_arc(cr, cx, cy, 16, 0, 2 * M_PI);
        OutlinedFill(canvas, style.colour, style.outline, 1.5);
        Ball(canvas, cx, cy, 14.5, style.colour);
        // A wide mouth that chomps as it walks.
        canvas.RoundedRectangle(cx - 10 + look.x * 3, cy + 1, 20, 6 + (frame % 2) * 3, 3);
        canvas.SetColour(0x3A0A0A);
        cairo_fill(cr);
        // The mouth's height alternates between 6 and 9 while its top stays at cy + 1, so the
        // teeth, with the same top and width, hang from the upper lip in both positions.
        Teeth(canvas, cx + look.x * 3, cy + 1, 20, 6, 3);
        Eyes(canvas, cx, cy - 6, 3.4, 11, look);
        break;
    case CellCode::Monster7:
        SpikyBody(canvas, cx, cy, 18, 14, 0.25, phase / 14, style);
        // The glows go under the eyes and follow the look by 3 px on both axes.
        Glow(canvas, cx + look.x * 3 - 5, cy - 3 + look.y * 3, 6, 0xFF2020, 0.8);
        Glow(canvas, cx + look.x * 3 + 5, cy - 3 + look.y * 3, 6, 0xFF2020, 0.8);
        Eyes(canvas, cx, cy - 3, 3.2, 10, look, 0xFF2020);
        Teeth(canvas, cx + look.x * 3, cy + 6, 14, 5, 4);
        break;
    default:
        // Codes that Creature does not handle itself arrive here, so an unknown one fails on its
        // first frame instead of yielding an empty sprite.
        throw std::logic_error("no monster art for code " + std::to_string(code));
    }
    cairo_restore(cr);
}

// Sequence n is direction n. The still sequence has two frames, phases 0 and pi / 2, so it
// switches between a squash of 1 and 1.03.
TileArt MonsterArt(int code)
{
    TileArt art;
    for (int direction = 0; direction < 5; ++direction)
        art.sequences.push_back(Sequence(direction ? kWalkFrames : 2, [code, direction](Canvas& canvas, int frame) {
            MonsterPicture(canvas, code, direction, frame);
        }));
    return art;
}

// Monster8: a head with feelers and jaws; the chain's members are round
// striped segments whose legs step across the way they go.
void ChainPicture(Canvas& canvas, bool head, int direction, int frame)
{
    cairo_t* cr = canvas.Context();
    const Look look = LookOf(direction);
    const MonsterStyle style = StyleOf(CellCode::Monster8);
    const double phase = frame * M_PI / 2;
    const double cx = kMid, cy = kMid;
    // Legs across the way of travel (side to side when still).
    const Look across = look.x != 0 ? Look{0, 1} : Look{1, 0};
    for (int pair = -1; pair <= 1; ++pair) {
        // Adding the pair number shifts each pair by one radian, so the steps ripple along the
        // body instead of moving together.
        const double step = std::sin(phase + pair) * 3;
        // The spacing and the step go along the travel: across.x is 0 when it moves sideways, and
        // then they change x, otherwise y.
        const double ax = cx + (across.x == 0 ? pair * 6 + step : 0);
        const double ay = cy + (across.y == 0 ? pair * 6 + step : 0);
        // One line through the centre makes both legs of a pair. It reaches 17 px to each side,
        // and the body, painted later with radius 14 or 13, leaves just the ends showing.
        cairo_move_to(cr, ax - across.x * 17, ay - across.y * 17);
        cairo_line_to(cr, ax + across.x * 17, ay + across.y * 17);
    }
    canvas.SetColour(style.outline);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (head) {
        // A still head faces down at full length, since the short still look would pull its
        // feelers in under the body.
        const Look face = direction ? look : Look{0, 1};
        for (int side = -1; side <= 1; side += 2) {
            // Facing down, the roots are at (cx - 5, cy + 10) and (cx + 5, cy + 10), inside the
            // head's circle, and the feelers spread outwards to cy + 19.
            const double bx = cx + face.x * 10 + (face.x == 0 ? side * 5 : 0);
            const double by = cy + face.y * 10 + (face.y == 0 ? side * 5 : 0);
            cairo_move_to(cr, bx, by);
            // The sine moves both tips the same way, across the facing: x when facing up or down,
            // y when facing sideways.
            cairo_line_to(cr, bx + face.x * 9 + (face.x == 0 ? side * 5 : 0) + std::sin(phase) * face.y,
                          by + face.y * 9 + (face.y == 0 ? side * 5 : 0) + std::sin(phase) * face.x);
        }
        canvas.SetColour(style.outline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 14, 0, 2 * M_PI);
        OutlinedFill(canvas, style.colour, style.outline, 1.5);
        Ball(canvas, cx, cy, 12.5, style.colour);
        Eyes(canvas, cx, cy, 3.6, 11, look);
    } else {
        // Members are 1 px smaller and darker than the head, so the leader stands out in its own
        // colour.
        cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
        OutlinedFill(canvas, Scale(style.colour, 0.85), style.outline, 1.5);
        Ball(canvas, cx, cy, 11.5, Scale(style.colour, 0.85));
        cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
        canvas.SetColour(0x5A7A10, 0.7);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

TileArt ChainArt()
{
    TileArt art;
    // The head's five sequences come first, then the members': a member going up is 5 + 3 = 8.
    for (bool head : {true, false})
        for (int direction = 0; direction < 5; ++direction)
            art.sequences.push_back(Sequence(direction ? kWalkFrames : 2, [head, direction](Canvas& canvas, int frame) {
                ChainPicture(canvas, head, direction, frame);
            }));
    return art;
}

// The nest: a hive mound whose openings glow in turn.
void NestPicture(Canvas& canvas, int frame)
{
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 4, 42);
    // The control points at y = 10 pull the curve up but are not reached: the mound's top is at
    // 0.25 * 42 + 0.75 * 10 = 18.
    cairo_curve_to(cr, 4, 10, 44, 10, 44, 42);
    cairo_close_path(cr);
    OutlinedFill(canvas, 0x7A4A24, 0x2A1408, 2);
    // Each ring lies 8 px above the last and is 2 px shorter at each end; all three go into one
    // path and are stroked once.
    for (int ring = 0; ring < 3; ++ring) {
        cairo_move_to(cr, 8 + ring * 2, 34 - ring * 8);
        cairo_curve_to(cr, 16, 36 - ring * 8, 32, 36 - ring * 8, 40 - ring * 2, 34 - ring * 8);
    }
    canvas.SetColour(0x4A2A12);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const double holes[][2] = {{16, 32}, {32, 32}, {24, 22}};
    for (int i = 0; i < 3; ++i) {
        // The absolute sine repeats every 6 frames and each opening runs 2 frames ahead of the one
        // before, a third of the cycle. The value stays between 0.3 and 1, so none goes dark: on
        // frame 0 the first is at 0.3 and the others near 0.91.
        const double glow = 0.3 + 0.7 * std::fabs(std::sin((frame + i * 2) * M_PI / 6));
        Glow(canvas, holes[i][0], holes[i][1], 7, 0xFFB020, glow * 0.7);
        cairo_arc(cr, holes[i][0], holes[i][1], 3, 0, 2 * M_PI);
        canvas.SetColour(Mix(0x2A1408, 0xFFD060, glow));
        cairo_fill(cr);
    }
}

}  // namespace

namespace TileArtParts {

// Chooses the drawing by cell code. The number and order of the sequences depend on the branch: 15
// for the hero, 10 for the chain, 1 for the nest and 5 for the other monsters.
TileArt Creature(int code)
{
    switch (code) {
    case CellCode::Hero:
        return HeroArt();
    case CellCode::Monster8:
        return ChainArt();
    case CellCode::MonsterNest: {
        TileArt art;
        // Six frames match the period of the glow in NestPicture, so a different count would make
        // the loop jump.
        art.sequences.push_back(Sequence(6, NestPicture));
        return art;
    }
    default:
        return MonsterArt(code);
    }
}

}  // namespace TileArtParts
