// Flames, bombs, shots, mines and the blood splash: masked sprites.
//
// A flame's eight sequences are the phases of its life (the play field
// shows phase timer div 50): a bright burst that swells, then smoke. The
// hero's bullet flies in sequences 0, 2 and 3 and bursts in 1 (run at one
// frame a step, stopping on its last); the monsters' bullet flies in 0 and
// bursts in 1. The rocket has one sequence per direction (left, right, up,
// down), the seeker mine lies in 0 and rolls in 1. The laser beam has one
// sequence per direction too, of one frame per reach. The blood splash is a
// large picture whose last frame ends the clip.

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/CellCode.h"
#include "game/LaserBeamLook.h"
#include "tools/art/ArtKit.h"
#include "engine/clip/FrameAction.h"
#include "tools/core/SeededNoise.h"
#include "tools/art/TileArt.h"

namespace {

using namespace ArtKit;

constexpr int kSize = 48;
constexpr double kMid = kSize / 2.0;
constexpr int kShotSize = 24;
constexpr int kFlameSize = 64;
constexpr int kBloodSize = 200;

SpriteSequence Sequence(int frames, int size, const std::function<void(Canvas&, int)>& draw)
{
    SpriteSequence sequence;
    for (int frame = 0; frame < frames; ++frame) {
        Canvas canvas(size, size);
        draw(canvas, frame);
        sequence.push_back({Sprite(canvas)});
    }
    return sequence;
}

TileArt Single(int frames, int size, const std::function<void(Canvas&, int)>& draw)
{
    TileArt art;
    art.sequences.push_back(Sequence(frames, size, draw));
    return art;
}

struct FlameColours {
    int core;
    int body;
    int rim;
    int smoke;
};

// A blob that fills a square of half-size half, its rim ragged by the noise.
void FireBlobPath(cairo_t* cr, double c, double half, double ragged, SeededNoise& noise)
{
    constexpr int points = 28;
    for (int i = 0; i < points; ++i) {
        const double a = i * 2 * M_PI / points;
        const double ca = std::fabs(std::cos(a));
        const double sa = std::fabs(std::sin(a));
        // A squircle reaches the cell's corners, where a circle would not.
        const double square = half / std::pow(std::pow(ca, 4) + std::pow(sa, 4), 0.25);
        const double r = square * (1 - noise.Between(0, ragged));
        const double x = c + std::cos(a) * r;
        const double y = c + std::sin(a) * r;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void RadialFill(cairo_t* cr, double c, double radius, int inner, int outer, double opacity)
{
    cairo_pattern_t* fill = cairo_pattern_create_radial(c, c, 0, c, c, radius);
    auto stop = [fill, opacity](double at, int rgb) {
        cairo_pattern_add_color_stop_rgba(fill, at, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                                          (rgb & 255) / 255.0, opacity);
    };
    stop(0, inner);
    stop(1, outer);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

// A flame fills its whole cell and overhangs it a little, so that the
// flames of a cross join into one band of fire: four phases of fire, then
// four of fire sinking into smoke.
void FlamePicture(Canvas& canvas, const FlameColours& colours, int phase, uint32_t seed)
{
    constexpr double heat[] = {1.0, 1.0, 1.0, 0.95, 0.8, 0.6, 0.4, 0.22};
    constexpr double reach[] = {26, 29, 30, 30, 29, 28, 27, 26};
    cairo_t* cr = canvas.Context();
    const double c = kFlameSize / 2.0;
    SeededNoise noise(seed + static_cast<uint32_t>(phase) * 31);
    const double h = heat[phase];
    const double r = reach[phase];

    if (phase >= 3) {
        // Smoke gathering behind the fire.
        const double thick = std::min(1.0, (phase - 2) / 3.0) * (phase == 7 ? 0.6 : 0.85);
        FireBlobPath(cr, c, r, 0.12, noise);
        canvas.SetColour(colours.smoke, thick);
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            const double a = noise.Between(0, 2 * M_PI);
            const double d = noise.Between(8, 18);
            cairo_arc(cr, c + std::cos(a) * d, c + std::sin(a) * d, noise.Between(6, 10), 0, 2 * M_PI);
            canvas.SetColour(Scale(colours.smoke, noise.Between(0.8, 1.4)), thick * 0.8);
            cairo_fill(cr);
        }
    }
    Glow(canvas, c, c, r + 2, colours.rim, 0.7 * h);
    FireBlobPath(cr, c, r - 2, 0.14, noise);
    RadialFill(cr, c, r, colours.body, colours.rim, 0.95 * h);
    // Tongues of the hotter colour licking outwards.
    for (int i = 0; i < 7; ++i) {
        const double a = noise.Between(0, 2 * M_PI);
        const double d = noise.Between(6, 14);
        cairo_arc(cr, c + std::cos(a) * d, c + std::sin(a) * d, noise.Between(5, 9) * h + 2, 0, 2 * M_PI);
        canvas.SetColour(colours.body, 0.8 * h);
        cairo_fill(cr);
    }
    const double core = phase < 4 ? 8 + phase * 2 : 12 - (phase - 4) * 3;
    FireBlobPath(cr, c, core, 0.25, noise);
    RadialFill(cr, c, core, 0xFFFFFF, colours.core, h);
}

TileArt FlameArt(const FlameColours& colours, uint32_t seed)
{
    TileArt art;
    for (int phase = 0; phase < 8; ++phase)
        art.sequences.push_back(
            Sequence(1, kFlameSize, [&colours, phase, seed](Canvas& canvas, int) { FlamePicture(canvas, colours, phase, seed); }));
    art.editorSequence = 3;
    return art;
}

void ShotBall(Canvas& canvas, int core, int glow, int frame)
{
    const double c = kShotSize / 2.0;
    Glow(canvas, c, c, 10 + frame, glow, 0.7);
    Ball(canvas, c, c, 4.5, core);
}

// Burst of a shot: a ring that widens and fades; the last frame stops.
SpriteSequence Burst(int frames, int colour)
{
    SpriteSequence burst = Sequence(frames, kShotSize, [frames, colour](Canvas& canvas, int frame) {
        cairo_t* cr = canvas.Context();
        const double t = (frame + 1.0) / frames;
        const double c = kShotSize / 2.0;
        Glow(canvas, c, c, 4 + 7 * t, 0xFFFFFF, 0.8 * (1 - t));
        StarPath(cr, c, c, 3 + 8 * t, 1.5 + 4 * t, 6, t);
        canvas.SetColour(colour, 1 - 0.7 * t);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    burst.back().frameAction = static_cast<int>(FrameAction::Stop);
    return burst;
}

void RocketPicture(Canvas& canvas, int direction, int frame)
{
    // Drawn pointing left, then turned: left, right, up, down.
    constexpr double turns[] = {0, M_PI, M_PI / 2, -M_PI / 2};
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, kMid, kMid);
    cairo_rotate(cr, turns[direction]);
    const double flame = 6 + frame * 2;
    cairo_move_to(cr, 10, -3.5);
    cairo_line_to(cr, 10 + flame, 0);
    cairo_line_to(cr, 10, 3.5);
    cairo_close_path(cr);
    canvas.SetColour(0xFFB020, 0.9);
    cairo_fill(cr);
    cairo_move_to(cr, 10, -2);
    cairo_line_to(cr, 10 + flame * 0.6, 0);
    cairo_line_to(cr, 10, 2);
    cairo_close_path(cr);
    canvas.SetColour(0xFFFFC0);
    cairo_fill(cr);
    // Body with a red nose and fins.
    cairo_move_to(cr, -14, 0);
    cairo_line_to(cr, -8, -4);
    cairo_line_to(cr, 10, -4);
    cairo_line_to(cr, 10, 4);
    cairo_line_to(cr, -8, 4);
    cairo_close_path(cr);
    OutlinedFill(canvas, 0xD8DCE4, 0x20242A, 1.2);
    cairo_move_to(cr, -14, 0);
    cairo_line_to(cr, -8, -4);
    cairo_line_to(cr, -8, 4);
    cairo_close_path(cr);
    canvas.SetColour(0xE02020);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 4, side * 4);
        cairo_line_to(cr, 10, side * 8);
        cairo_line_to(cr, 10, side * 4);
        cairo_close_path(cr);
    }
    canvas.SetColour(0xE02020);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A spike of light from (cx, cy) outwards, thinning and fading.
void Spike(cairo_t* cr, double cx, double cy, double angle, double length, double width, int colour, double opacity)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -width / 2);
    cairo_line_to(cr, length, 0);
    cairo_line_to(cr, 0, width / 2);
    cairo_close_path(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, length, 0);
    const double r = ((colour >> 16) & 255) / 255.0, g = ((colour >> 8) & 255) / 255.0, b = (colour & 255) / 255.0;
    cairo_pattern_add_color_stop_rgba(fade, 0, r, g, b, opacity);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, r, g, b, opacity * 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 1, r, g, b, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

// The laser's clip stands where the beam strikes, 14 pixels short of the
// struck cell's centre towards the hero, and the play field shows the frame
// of the beam's reach in the sequence of its direction (LaserBeamLook). A
// frame is the beam from the hero's leading edge up to the strike, where it
// flares. The map centres the clip on the strike by the clip's size (its
// largest frame), so each frame is placed by its offset to put its strike
// there: no frame carries the empty half that centring would need.
constexpr int kBeamColour = 0xFF2A6A;
constexpr int kFlareRadius = 26;
constexpr int kStrikeToCellCentre = 14;
constexpr int kHeroHalf = 16;   // the beam leaves the hero's body here
constexpr int kBeamTip = 2;     // the soft start overhangs it

// Long side of the frame of the reach (even, so that the centring is exact).
int BeamLength(int reach) { return reach * kSize - kStrikeToCellCentre - kHeroHalf + kBeamTip + kFlareRadius; }

void Band(cairo_t* cr, double from, double half, int colour, double opacity)
{
    cairo_pattern_t* across = cairo_pattern_create_linear(0, -half, 0, half);
    const double r = ((colour >> 16) & 255) / 255.0, g = ((colour >> 8) & 255) / 255.0, b = (colour & 255) / 255.0;
    cairo_pattern_add_color_stop_rgba(across, 0, r, g, b, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.5, r, g, b, opacity);
    cairo_pattern_add_color_stop_rgba(across, 1, r, g, b, 0);
    cairo_rectangle(cr, from, -half, -from, 2 * half);
    cairo_set_source(cr, across);
    cairo_fill(cr);
    cairo_pattern_destroy(across);
}

// Drawn with the strike at the origin and the hero out along -x.
void BeamPicture(cairo_t* cr, int reach)
{
    const double from = -(reach * kSize - kStrikeToCellCentre - kHeroHalf + kBeamTip);
    // The beam, its start fading in over the overhang and a few pixels more.
    cairo_push_group(cr);
    Band(cr, from, 8, kBeamColour, 0.6);
    Band(cr, from, 4, 0xFF8AB8, 0.95);
    Band(cr, from, 1.6, 0xFFFFFF, 1.0);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* start = cairo_pattern_create_linear(from, 0, from + kBeamTip + 8, 0);
    cairo_pattern_add_color_stop_rgba(start, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(start, 1, 0, 0, 0, 1);
    cairo_mask(cr, start);
    cairo_pattern_destroy(start);
}

void FlarePicture(Canvas& canvas, double cx, double cy)
{
    cairo_t* cr = canvas.Context();
    Glow(canvas, cx, cy, 22, kBeamColour, 0.8);
    for (int arm = 0; arm < 4; ++arm) {
        const double angle = arm * M_PI / 2;
        Spike(cr, cx, cy, angle, 25, 9, kBeamColour, 0.75);
        Spike(cr, cx, cy, angle, 21, 4, 0xFFC0E0, 0.95);
    }
    for (int arm = 0; arm < 4; ++arm)
        Spike(cr, cx, cy, M_PI / 4 + arm * M_PI / 2, 14, 4, 0xFFD0E8, 0.8);
    Glow(canvas, cx, cy, 11, 0xFFFFFF, 0.95);
    cairo_arc(cr, cx, cy, 3.5, 0, 2 * M_PI);
    canvas.SetColour(0xFFFFFF);
    cairo_fill(cr);
}

TileArt LaserBeamArt()
{
    // By sequence (left, right, up, down): the turn of the beam drawn along +x.
    constexpr double turns[LaserBeamLook::Sequences] = {M_PI, 0, -M_PI / 2, M_PI / 2};
    struct Placed {
        SpriteFrame frame;
        int strikeX;
        int strikeY;
    };
    std::vector<std::vector<Placed>> placed(LaserBeamLook::Sequences);
    int clipWidth = 0;
    int clipHeight = 0;
    for (int sequence = 0; sequence < LaserBeamLook::Sequences; ++sequence) {
        const bool horizontal = sequence < 2;
        const bool forward = sequence % 2 == 1;
        for (int reach = 1; reach <= LaserBeamLook::MaxReach; ++reach) {
            const int length = BeamLength(reach);
            const int across = 2 * kFlareRadius;
            Canvas canvas(horizontal ? length : across, horizontal ? across : length);
            // The strike lies a flare's radius in from the far end.
            const int far = forward ? length - kFlareRadius : kFlareRadius;
            const int strikeX = horizontal ? far : kFlareRadius;
            const int strikeY = horizontal ? kFlareRadius : far;
            cairo_t* cr = canvas.Context();
            cairo_save(cr);
            cairo_translate(cr, strikeX, strikeY);
            cairo_rotate(cr, turns[sequence]);
            BeamPicture(cr, reach);
            cairo_restore(cr);
            FlarePicture(canvas, strikeX, strikeY);
            Raster picture = Sprite(canvas);
            // The JPEG picture carries the beam's colour under the clear
            // parts, so its soft edges do not ring against the key colour.
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    if (picture.mask[static_cast<size_t>(y) * picture.width + x] == 255)
                        picture.SetColour(x, y, kBeamColour);
            clipWidth = std::max(clipWidth, picture.width);
            clipHeight = std::max(clipHeight, picture.height);
            SpriteFrame frame{std::move(picture)};
            // The beam stays as struck: the play field runs the clip's
            // frames at once when the beam has struck.
            frame.frameAction = static_cast<int>(FrameAction::Stop);
            placed[sequence].push_back({std::move(frame), strikeX, strikeY});
        }
    }
    if (clipWidth % 2 != 0 || clipHeight % 2 != 0)
        throw std::logic_error("the laser's clip must have an even size to centre exactly");
    TileArt art;
    for (auto& sequence : placed) {
        SpriteSequence frames;
        for (Placed& p : sequence) {
            // The map puts the clip's middle on the strike.
            p.frame.xOffset = clipWidth / 2 - p.strikeX;
            p.frame.yOffset = clipHeight / 2 - p.strikeY;
            frames.push_back(std::move(p.frame));
        }
        art.sequences.push_back(std::move(frames));
    }
    // The editor's tile shows the strike of the shortest beam to the right.
    art.editorSequence = 1;
    return art;
}

void MinePicture(Canvas& canvas, int light, bool lit, double turn)
{
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, kMid, kMid, 12, 0, 2 * M_PI);
    OutlinedFill(canvas, 0x6A707A, 0x1A1C20, 1.5);
    cairo_save(cr);
    cairo_translate(cr, kMid, kMid);
    cairo_rotate(cr, turn);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, -1.5, -11, 3, 5);
        cairo_rotate(cr, M_PI / 2);
    }
    cairo_restore(cr);
    canvas.SetColour(0x2A2E34);
    cairo_fill(cr);
    if (lit)
        Glow(canvas, kMid, kMid, 8, light, 0.8);
    Ball(canvas, kMid, kMid, 3.5, lit ? light : Scale(light, 0.35));
}

TileArt BloodSplashArt()
{
    constexpr int frames = 7;
    SpriteSequence sequence;
    for (int frame = 0; frame < frames; ++frame) {
        Canvas canvas(kBloodSize, kBloodSize);
        cairo_t* cr = canvas.Context();
        SeededNoise noise(0xB100Du);
        const double spread = std::min(1.0, (frame + 1) / 4.0);
        const double fade = frame < 4 ? 1.0 : 1.0 - (frame - 3) / 4.0;
        const double c = kBloodSize / 2.0;
        for (int drop = 0; drop < 26; ++drop) {
            const double angle = noise.Between(0, 2 * M_PI);
            const double reach = noise.Between(10, 90) * spread;
            const double size = noise.Between(3, 12) * (1.2 - reach / 120);
            cairo_arc(cr, c + std::cos(angle) * reach, c + std::sin(angle) * reach, size, 0, 2 * M_PI);
            canvas.SetColour(Scale(0xB01010, noise.Between(0.6, 1.1)), 0.9 * fade);
            cairo_fill(cr);
        }
        cairo_arc(cr, c, c, 22 + 8 * spread, 0, 2 * M_PI);
        canvas.SetColour(0x8A0A0A, 0.85 * fade);
        cairo_fill(cr);
        Raster picture = Sprite(canvas);
        // The JPEG picture carries colour under the clear parts too, so its
        // edges do not ring against the key colour.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.mask[static_cast<size_t>(y) * picture.width + x] == 255)
                    picture.SetColour(x, y, 0x6A0808);
        sequence.push_back({std::move(picture)});
    }
    sequence.back().frameAction = static_cast<int>(FrameAction::Expire);
    TileArt art;
    art.sequences.push_back(std::move(sequence));
    return art;
}

}  // namespace

namespace TileArtParts {

TileArt Effect(int code)
{
    switch (code) {
    case CellCode::HeroFlame:
        return FlameArt({0xFFFFD0, 0xFFA020, 0xFF4A10, 0x5A5A5A}, 0xF1A3u);
    case CellCode::MonsterFlame:
        return FlameArt({0xF0FFD0, 0x8AE020, 0x8A20C0, 0x4A3A5A}, 0x3F1Au);
    case CellCode::Bomb:
        return Single(6, kSize, [](Canvas& canvas, int frame) {
            cairo_t* cr = canvas.Context();
            cairo_move_to(cr, 28, 16);
            cairo_curve_to(cr, 30, 10, 34, 9, 36, 7);
            canvas.SetColour(0x8A6A3A);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            Ball(canvas, kMid, 28, 12, 0x3A3A44);
            const double spark = 3 + (frame % 3) * 1.5;
            Glow(canvas, 36, 7, spark + 4, 0xFFB020, 0.8);
            StarPath(cr, 36, 7, spark, spark * 0.35, 5, frame * 0.7);
            canvas.SetColour(0xFFFFC0);
            cairo_fill(cr);
        });
    case CellCode::HeroBullet: {
        TileArt art;
        const SpriteSequence flight =
            Sequence(2, kShotSize, [](Canvas& canvas, int frame) { ShotBall(canvas, 0xFFF080, 0xFFC020, frame); });
        art.sequences = {flight, Burst(8, 0xFFE060), flight, flight};
        return art;
    }
    case CellCode::MonsterBullet: {
        TileArt art;
        art.sequences.push_back(
            Sequence(2, kShotSize, [](Canvas& canvas, int frame) { ShotBall(canvas, 0xFF80E0, 0xC020A0, frame); }));
        art.sequences.push_back(Burst(3, 0xFF60C0));
        return art;
    }
    case CellCode::MonsterBomb:
        return Single(4, kSize, [](Canvas& canvas, int frame) {
            StarPath(canvas.Context(), kMid, kMid, 14, 9, 8, frame * M_PI / 16);
            OutlinedFill(canvas, 0x6A2A8A, 0x1A0A2A, 1.5);
            Glow(canvas, kMid, kMid, 9, 0xFF2020, 0.4 + 0.15 * frame);
            Ball(canvas, kMid, kMid, 4, 0xFF3030);
        });
    case CellCode::Rocket: {
        TileArt art;
        for (int direction = 0; direction < 4; ++direction)
            art.sequences.push_back(Sequence(3, kSize, [direction](Canvas& canvas, int frame) {
                RocketPicture(canvas, direction, frame);
            }));
        return art;
    }
    case CellCode::Grenade:
        return Single(4, kSize, [](Canvas& canvas, int frame) {
            cairo_t* cr = canvas.Context();
            cairo_save(cr);
            cairo_translate(cr, kMid, kMid);
            cairo_rotate(cr, frame * M_PI / 2);
            cairo_scale(cr, 1, 1.25);
            cairo_arc(cr, 0, 1, 8, 0, 2 * M_PI);
            cairo_restore(cr);
            OutlinedFill(canvas, 0x4A7A2A, 0x142A0A, 1.5);
            cairo_save(cr);
            cairo_translate(cr, kMid, kMid);
            cairo_rotate(cr, frame * M_PI / 2);
            cairo_rectangle(cr, -3, -14, 6, 4);
            cairo_move_to(cr, -7, 0);
            cairo_line_to(cr, 7, 0);
            cairo_restore(cr);
            canvas.SetColour(0x202420);
            cairo_set_line_width(cr, 1.5);
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
        });
    case CellCode::LaserBeam:
        return LaserBeamArt();
    case CellCode::RemoteMine:
        return Single(4, kSize, [](Canvas& canvas, int frame) { MinePicture(canvas, 0xFF3030, frame < 2, 0); });
    case CellCode::SeekerMine: {
        TileArt art;
        art.sequences.push_back(
            Sequence(2, kSize, [](Canvas& canvas, int frame) { MinePicture(canvas, 0x40FF60, frame == 0, 0); }));
        art.sequences.push_back(
            Sequence(4, kSize, [](Canvas& canvas, int frame) { MinePicture(canvas, 0x40FF60, true, frame * M_PI / 8); }));
        return art;
    }
    default:
        throw std::logic_error("no effect art for code " + std::to_string(code));
    }
}

TileArt BloodSplash()
{
    return BloodSplashArt();
}

}  // namespace TileArtParts
