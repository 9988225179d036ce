// Walls and floors: the neutral default art and each theme's own solid
// wall, floor and breakable wall, plus the one reinforced wall every theme
// shares. All are opaque 48 x 48 tiles; a wall's four sequences are its
// damage levels 0 to 3, each a single frame with more cracks.
//
//   cboard     blue glossy blocks on a dark navy checkerboard
//   badcboard  rusty iron on a stained, worn olive checkerboard
//   newboard   light steel panels with a cyan light strip on graphite plates
//   u1         brown rock on sandy earth with pebbles
//   u2         violet crystal on dark slate with glowing moss

#include <cmath>
#include <iterator>

#include "tools/art/ArtKit.h"
#include "tools/core/SeededNoise.h"
#include "tools/art/TileArt.h"

namespace {

using namespace ArtKit;

constexpr int kSize = 48;
constexpr int kDamageLevels = 4;

// The values number the themes for the switches and for SeedOf. Default is the neutral art: no
// switch names it, so -1 and any other unlisted number end in the default branches.
enum Theme { Default = -1, CBoard = 0, BadCBoard = 1, NewBoard = 2, U1 = 3, U2 = 4 };

// Gives each pair of theme and kind its own seed, so a tile comes out the same on every run. The
// kinds are 0 solid wall, 1 floor, 2 breakable wall, 3 reinforced wall. They add at most 39, less
// than the 97 between themes, so no two pairs meet: U1's floor adds 5 * 97 + 13 = 498. The + 2
// keeps the factor at 1 for Default.
uint32_t SeedOf(int theme, int kind)
{
    return 0x7A11u + static_cast<uint32_t>((theme + 2) * 97 + kind * 13);
}

// One single-frame sequence per damage level.
TileArt DamageSequences(void (*draw)(Canvas&, int theme), int theme, int kind, int crackDark, int crackLight,
                        double grain)
{
    TileArt art;
    for (int damage = 0; damage < kDamageLevels; ++damage) {
        Canvas canvas(kSize, kSize);
        // The tile is drawn anew for each level instead of copied. The draw functions seed their
        // own noise from the theme, so the picture under the cracks is the same at all four
        // levels.
        draw(canvas, theme);
        // The seeds of two kinds lie at least 91 apart after the factor 7, so adding a damage
        // level of 0 to 3 never runs into another tile's seed.
        Cracks(canvas, SeedOf(theme, kind) * 7 + static_cast<uint32_t>(damage), damage, crackDark, crackLight);
        // Damage also darkens the whole tile, cracks included: 8% black at level 1, 24% at level
        // 3. Level 0 stays as drawn.
        if (damage > 0) {
            cairo_rectangle(canvas.Context(), 0, 0, kSize, kSize);
            canvas.SetColour(0x000000, 0.08 * damage);
            cairo_fill(canvas.Context());
        }
        Raster tile = Opaque(canvas);
        // Grain works on the finished pixels, so it comes after Opaque. Its seed leaves out the
        // damage level, unlike that of the cracks.
        Grain(tile, SeedOf(theme, kind), grain);
        art.sequences.push_back({SpriteFrame{std::move(tile)}});
    }
    return art;
}

// Irregular stones filling the tile, each a jittered polygon.
void Stones(Canvas& canvas, uint32_t seed, int base, double spread, int outline)
{
    cairo_t* cr = canvas.Context();
    SeededNoise noise(seed);
    // Later stones paint over earlier ones, so the order of the centres decides which stone lies
    // on top. Gaps between them show whatever ground the caller has filled in first.
    const double centres[][2] = {{10, 10}, {30, 8}, {44, 18}, {18, 26}, {38, 34}, {8, 40}, {26, 44}, {46, 46}};
    for (const auto& c : centres) {
        const int sides = 6;
        const double radius = noise.Between(9, 13);
        for (int i = 0; i < sides; ++i) {
            // Corners stand about 1.05 radians apart and each moves by at most 0.3, so neighbours
            // keep their order round the centre and the outline does not cross itself.
            const double angle = 2 * M_PI * i / sides + noise.Between(-0.3, 0.3);
            const double r = radius * noise.Between(0.75, 1.1);
            const double x = c[0] + std::cos(angle) * r;
            const double y = c[1] + std::sin(angle) * r;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        OutlinedFill(canvas, Scale(base, noise.Between(1 - spread, 1 + spread)), outline, 1.6);
    }
}

// Rows of bricks; every other row shifted by half a brick.
void Bricks(Canvas& canvas, uint32_t seed, int brick, int mortar, int rows, double spread)
{
    cairo_t* cr = canvas.Context();
    cairo_rectangle(cr, 0, 0, kSize, kSize);
    canvas.SetColour(mortar);
    cairo_fill(cr);
    SeededNoise noise(seed);
    const double h = static_cast<double>(kSize) / rows;
    const double w = kSize / 2.0;
    for (int row = 0; row < rows; ++row) {
        // Bricks are 24 wide, so an odd row starts at -12 and needs three of them, at -12, 12 and
        // 36. The outer two are cut in half by the tile's edges.
        const double shift = row % 2 ? w / 2 : 0;
        for (double x = -shift; x < kSize; x += w) {
            const int colour = Scale(brick, noise.Between(1 - spread, 1 + spread));
            // Drawing each brick one pixel in on all sides leaves a joint two pixels wide, where
            // the mortar filled in above shows. With 4 rows, a face is 22 x 10.
            Bevel(canvas, x + 1, row * h + 1, w - 2, h - 2, colour, 1.5);
        }
    }
}

void Rivet(Canvas& canvas, double x, double y, int colour)
{
    Ball(canvas, x, y, 2.2, colour);
}

// Paints one undamaged solid wall over the whole tile; DamageSequences adds the cracks and the
// grain. Within a case the order of painting matters, since each step covers the one before.
void DrawSolid(Canvas& canvas, int theme)
{
    cairo_t* cr = canvas.Context();
    switch (theme) {
    case CBoard:
        Bevel(canvas, 0, 0, kSize, kSize, 0x2F5FB8, 5);
        Bevel(canvas, 12, 12, 24, 24, 0x3A6FD0, 3);
        canvas.SetVerticalGradient(5, 0xFFFFFF, 24, 0xFFFFFF, 0.12);
        cairo_rectangle(cr, 5, 5, kSize - 10, 19);
        cairo_fill(cr);
        break;
    case BadCBoard: {
        Bevel(canvas, 0, 0, kSize, kSize, 0x7E4526, 4);
        SeededNoise noise(SeedOf(theme, 0));
        // Even steps lay a dark stain and odd ones a rust-orange one, so four dark and three
        // orange patches overlap. The rivets follow, so that no stain covers them.
        for (int i = 0; i < 7; ++i) {
            Glow(canvas, noise.Between(6, 42), noise.Between(6, 42), noise.Between(5, 11),
                 i % 2 ? 0xC06A2A : 0x3A1E10, 0.55);
        }
        for (double x : {7.0, 41.0})
            for (double y : {7.0, 41.0})
                Rivet(canvas, x, y, 0x9A6040);
        break;
    }
    case NewBoard:
        Bevel(canvas, 0, 0, kSize, kSize, 0xAEBAC6, 3);
        cairo_rectangle(cr, 3, 20, kSize - 6, 8);
        canvas.SetColour(0x1B2630);
        cairo_fill(cr);
        cairo_rectangle(cr, 5, 22, kSize - 10, 4);
        canvas.SetColour(0x3FF0FF);
        cairo_fill(cr);
        // The glow comes after the strip so that its light spills over the slot and the steel
        // around it; the rivets come later still and keep their own colour.
        Glow(canvas, 24, 24, 20, 0x3FF0FF, 0.25);
        for (double x : {8.0, 40.0})
            for (double y : {9.0, 39.0})
                Rivet(canvas, x, y, 0xD8E0E8);
        break;
    case U1:
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        canvas.SetColour(0x3E2A18);
        cairo_fill(cr);
        Stones(canvas, SeedOf(theme, 0), 0x6B4A2E, 0.2, 0x2A1A0C);
        break;
    case U2: {
        // The ground colour goes under the facets because their smoothed edges do not quite cover
        // the seams between them.
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        canvas.SetColour(0x2A1A44);
        cairo_fill(cr);
        // Facets: triangles fanned around a point off the centre.
        const double cx = 20, cy = 22;
        // The points run once round the tile's border and repeat the first at the end, so 13
        // points make 12 triangles that leave no gap.
        const double rim[][2] = {{0, 0}, {18, 0}, {34, 0}, {48, 0}, {48, 16}, {48, 34}, {48, 48}, {30, 48},
                                 {14, 48}, {0, 48}, {0, 30}, {0, 14}, {0, 0}};
        for (int i = 0; i + 1 < static_cast<int>(std::size(rim)); ++i) {
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, rim[i][0], rim[i][1]);
            cairo_line_to(cr, rim[i + 1][0], rim[i + 1][1]);
            cairo_close_path(cr);
            // The shade swings between 0.7 and 1.3 times the base without any noise: facet 0 gets
            // 0.7, facet 1 about 1.3, facet 2 about 0.85. Neighbours thus differ clearly.
            canvas.SetColour(Scale(0x4A2E78, 0.7 + 0.6 * std::fabs(std::sin(i * 1.7))));
            // Keeps the triangle as the current path so that the stroke below can edge it.
            cairo_fill_preserve(cr);
            canvas.SetColour(0x9B6BFF, 0.45);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        break;
    }
    default:
        Bevel(canvas, 0, 0, kSize, kSize, 0x6E7178, 5);
        break;
    }
}

void DrawFloor(Canvas& canvas, int theme)
{
    cairo_t* cr = canvas.Context();
    switch (theme) {
    case CBoard:
    case BadCBoard: {
        const int light = theme == CBoard ? 0x243458 : 0x3B3A26;
        const int dark = theme == CBoard ? 0x182240 : 0x2A291A;
        // Two squares each way make an even count, so the checkerboard carries on unbroken from
        // one tile to the next.
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                cairo_rectangle(cr, x * 24, y * 24, 24, 24);
                canvas.SetColour((x + y) % 2 ? dark : light);
                cairo_fill(cr);
            }
        }
        if (theme == BadCBoard) {
            SeededNoise noise(SeedOf(theme, 1));
            for (int i = 0; i < 5; ++i)
                Glow(canvas, noise.Between(0, 48), noise.Between(0, 48), noise.Between(4, 10), 0x14120A, 0.6);
            // The floor has no damage levels, so these level 1 cracks are a fixed part of its worn
            // look.
            Cracks(canvas, SeedOf(theme, 1), 1, 0x14120A, 0x55533A);
        }
        break;
    }
    case NewBoard:
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        canvas.SetColour(0x2A2F36);
        cairo_fill(cr);
        // Half-pixel coordinates centre a one-pixel line on a row of pixels; on whole numbers it
        // would blur over two.
        cairo_rectangle(cr, 1.5, 1.5, kSize - 3, kSize - 3);
        canvas.SetColour(0x3C434D);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Only the top and left edges get the cyan line. The next tile supplies the other two, so
        // a seam is never drawn double.
        cairo_move_to(cr, 0, 0.5);
        cairo_line_to(cr, kSize, 0.5);
        cairo_move_to(cr, 0.5, 0);
        cairo_line_to(cr, 0.5, kSize);
        canvas.SetColour(0x1E8C9C, 0.8);
        cairo_stroke(cr);
        for (double x : {12.0, 36.0})
            for (double y : {12.0, 36.0})
                Rivet(canvas, x, y, 0x46505C);
        break;
    case U1: {
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        canvas.SetColour(0x7A5C3A);
        cairo_fill(cr);
        SeededNoise noise(SeedOf(theme, 1));
        for (int i = 0; i < 9; ++i) {
            cairo_save(cr);
            cairo_translate(cr, noise.Between(3, 45), noise.Between(3, 45));
            cairo_scale(cr, 1, noise.Between(0.5, 0.9));
            cairo_arc(cr, 0, 0, noise.Between(1.5, 3.5), 0, 2 * M_PI);
            // The path keeps its squashed shape after the restore, while the outline is then drawn
            // with an unscaled pen and has the same width all round.
            cairo_restore(cr);
            OutlinedFill(canvas, Scale(0x9A8060, noise.Between(0.7, 1.2)), 0x4A3420, 0.8);
        }
        break;
    }
    case U2: {
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        canvas.SetColour(0x1C1A2E);
        cairo_fill(cr);
        // One joint crosses the full width and meets its neighbours' at the same height; the
        // upright ones are staggered, at 20.5 above it and 36.5 below.
        cairo_move_to(cr, 0, 30.5);
        cairo_line_to(cr, kSize, 30.5);
        cairo_move_to(cr, 20.5, 0);
        cairo_line_to(cr, 20.5, 30);
        cairo_move_to(cr, 36.5, 31);
        cairo_line_to(cr, 36.5, kSize);
        canvas.SetColour(0x0C0A18);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        SeededNoise noise(SeedOf(theme, 1));
        for (int i = 0; i < 4; ++i) {
            const double x = noise.Between(4, 44), y = noise.Between(4, 44);
            Glow(canvas, x, y, 5, 0x6CFF9A, 0.35);
            cairo_arc(cr, x, y, 1.1, 0, 2 * M_PI);
            canvas.SetColour(0xC8FFD8);
            cairo_fill(cr);
        }
        break;
    }
    default:
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        canvas.SetColour(0x3A3C40);
        cairo_fill(cr);
        cairo_rectangle(cr, 0.5, 0.5, kSize - 1, kSize - 1);
        canvas.SetColour(0x2A2C30);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        break;
    }
}

void DrawBreakable(Canvas& canvas, int theme)
{
    cairo_t* cr = canvas.Context();
    switch (theme) {
    case CBoard:
        Bricks(canvas, SeedOf(theme, 2), 0x6F9BD8, 0x1A2A48, 4, 0.08);
        break;
    case BadCBoard: {
        Bricks(canvas, SeedOf(theme, 2), 0x9A4A32, 0x2A1A12, 4, 0.15);
        SeededNoise noise(SeedOf(theme, 2));
        for (int i = 0; i < 4; ++i) {
            cairo_arc(cr, noise.Between(4, 44), noise.Between(4, 44), noise.Between(2, 4), 0, 2 * M_PI);
            // The mortar's own colour makes these spots look like holes broken out of the bricks.
            canvas.SetColour(0x2A1A12);
            cairo_fill(cr);
        }
        break;
    }
    case NewBoard: {
        Bevel(canvas, 0, 0, kSize, kSize, 0xE0B020, 3);
        // Hazard stripes on the rim, an X brace across the face.
        cairo_save(cr);
        cairo_rectangle(cr, 3, 3, kSize - 6, kSize - 6);
        // The second rectangle lies inside the first, and the even-odd rule cuts it out, so the
        // clip is a ring four pixels wide, from 3 to 7 on each side.
        cairo_rectangle(cr, 41, 7, -34, 34);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        // Each stripe is 5 wide, repeats every 10 and moves 48 to the right on its way down, which
        // slants it by 45 degrees. Starting at -4 fills the lower left: that stripe begins at x =
        // -40 and reaches 8 at the bottom.
        for (int i = -4; i < 8; ++i) {
            cairo_move_to(cr, i * 10, 0);
            cairo_line_to(cr, i * 10 + 5, 0);
            cairo_line_to(cr, i * 10 + 5 + kSize, kSize);
            cairo_line_to(cr, i * 10 + kSize, kSize);
            cairo_close_path(cr);
        }
        canvas.SetColour(0x1A1A1A);
        cairo_fill(cr);
        // Drops the ring clip and the even-odd rule; otherwise the brace would be cut away inside
        // the ring.
        cairo_restore(cr);
        cairo_move_to(cr, 9, 9);
        cairo_line_to(cr, 39, 39);
        cairo_move_to(cr, 39, 9);
        cairo_line_to(cr, 9, 39);
        canvas.SetColour(0x8A6A10);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
    }
    case U1:
        Bricks(canvas, SeedOf(theme, 2), 0xB89A68, 0x5A4428, 3, 0.12);
        break;
    case U2: {
        Bricks(canvas, SeedOf(theme, 2), 0x7FC8E8, 0x1C2C48, 2, 0.1);
        // One glint for each of the two brick rows, which are 24 high: hence 6 and 30.
        for (double y : {6.0, 30.0}) {
            cairo_move_to(cr, 6, y);
            cairo_line_to(cr, 16, y - 3);
            canvas.SetColour(0xFFFFFF, 0.7);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        break;
    }
    default:
        Bricks(canvas, SeedOf(theme, 2), 0x8A8C90, 0x3A3C40, 4, 0.08);
        break;
    }
}

// The unnamed parameter is there only to fit the function pointer that DamageSequences takes; the
// picture is the same for every theme.
void DrawReinforced(Canvas& canvas, int)
{
    cairo_t* cr = canvas.Context();
    Bevel(canvas, 0, 0, kSize, kSize, 0x7D8794, 4);
    cairo_move_to(cr, 6, 6);
    cairo_line_to(cr, 42, 42);
    cairo_move_to(cr, 42, 6);
    cairo_line_to(cr, 6, 42);
    canvas.SetColour(0x4A525C);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Stroking clears the path, so the cross is traced again. The light line, 2 wide over the dark
    // 6, leaves a dark border of 2 on either side.
    cairo_move_to(cr, 6, 6);
    cairo_line_to(cr, 42, 42);
    cairo_move_to(cr, 42, 6);
    cairo_line_to(cr, 6, 42);
    canvas.SetColour(0x9AA4B0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double x : {8.0, 24.0, 40.0})
        for (double y : {8.0, 40.0})
            Rivet(canvas, x, y, 0xC8D0D8);
    Rivet(canvas, 24, 24, 0xC8D0D8);
}

}  // namespace

namespace TileArtParts {

TileArt SolidWall(int theme)
{
    return DamageSequences(DrawSolid, theme, 0, 0x101010, 0xFFFFFF, theme == U1 ? 0.15 : 0.05);
}

// A floor has one sequence with one frame, so it bypasses DamageSequences and applies Opaque and
// Grain itself.
TileArt Floor(int theme)
{
    Canvas canvas(kSize, kSize);
    DrawFloor(canvas, theme);
    Raster tile = Opaque(canvas);
    Grain(tile, SeedOf(theme, 1), theme == U1 ? 0.14 : theme == BadCBoard ? 0.1 : 0.04);
    TileArt art;
    art.sequences.push_back({SpriteFrame{std::move(tile)}});
    return art;
}

TileArt BreakableWall(int theme)
{
    return DamageSequences(DrawBreakable, theme, 2, 0x101010, 0xFFFFFF, 0.06);
}

// Default serves only to pick the seed here, since DrawReinforced ignores its theme.
TileArt ReinforcedWall()
{
    return DamageSequences(DrawReinforced, Default, 3, 0x202020, 0xE0E0E0, 0.04);
}

}  // namespace TileArtParts
