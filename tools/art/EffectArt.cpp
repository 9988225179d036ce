// Flames, bombs, shots, mines and the blood splash: masked sprites.
//
// A flame's eight sequences are the phases of its life (the play field
// shows phase timer div 50): a bright burst that swells, then smoke. The
// hero's bullet flies in sequences 0, 2 and 3 and bursts in 1 (run at one
// frame a step, stopping on its last); the monsters' bullet flies in 0 and
// bursts in 1. The rocket has one sequence per direction (left, right, up,
// down), the seeker mine lies in 0 and rolls in 1. The blood splash is a
// large picture whose last frame ends the clip.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/CellCode.h"
#include "tools/art/ArtKit.h"
#include "engine/clip/FrameAction.h"
#include "tools/core/SeededNoise.h"
#include "tools/art/TileArt.h"

namespace {

using namespace ArtKit;

constexpr int kSize = 48;
constexpr double kMid = kSize / 2.0;
constexpr int kShotSize = 24;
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

void FlamePicture(Canvas& canvas, const FlameColours& colours, int phase, uint32_t seed)
{
    cairo_t* cr = canvas.Context();
    SeededNoise noise(seed + static_cast<uint32_t>(phase) * 31);
    if (phase < 4) {
        const double r = 12 + phase * 3.5;
        Glow(canvas, kMid, kMid, r + 4, colours.rim, 0.6);
        StarPath(cr, kMid, kMid, r, r * 0.6, 9, noise.Between(0, 1));
        canvas.SetColour(colours.body, 0.9);
        cairo_fill(cr);
        StarPath(cr, kMid, kMid, r * 0.6, r * 0.35, 7, noise.Between(0, 1));
        canvas.SetColour(colours.core);
        cairo_fill(cr);
    } else {
        // Smoke puffs drifting apart and thinning.
        const double fade = 1.0 - (phase - 4) / 4.0;
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5 + noise.Between(-0.3, 0.3);
            const double d = 6 + (phase - 3) * 3;
            cairo_arc(cr, kMid + std::cos(a) * d, kMid + std::sin(a) * d, 5 + phase * 0.8, 0, 2 * M_PI);
            canvas.SetColour(Scale(colours.smoke, 1.0 + 0.1 * i), 0.8 * fade);
            cairo_fill(cr);
        }
        Glow(canvas, kMid, kMid, 12, colours.rim, 0.7 * fade);
    }
}

TileArt FlameArt(const FlameColours& colours, uint32_t seed)
{
    TileArt art;
    for (int phase = 0; phase < 8; ++phase)
        art.sequences.push_back(
            Sequence(1, kSize, [&colours, phase, seed](Canvas& canvas, int) { FlamePicture(canvas, colours, phase, seed); }));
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
        return Single(4, kSize, [](Canvas& canvas, int frame) {
            cairo_t* cr = canvas.Context();
            const double size = 12 + (frame % 2) * 5;
            Glow(canvas, kMid, kMid, size + 6, 0xFF2A6A, 0.7);
            StarPath(cr, kMid, kMid, size, 2, 4, frame * M_PI / 8);
            canvas.SetColour(0xFFC0E0);
            cairo_fill(cr);
            Glow(canvas, kMid, kMid, 6, 0xFFFFFF, 0.95);
        });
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
