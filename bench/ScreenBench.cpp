// Cost of a game-like screen's redraw, copy to the window included: one
// room of 15 x 11 tiles of 48 x 48 with 20 moving 48 x 48 sprites over it,
// redrawn by dirty rectangles (one sprite moving, all 20 moving) and whole.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"
#include "engine/screen/OEngine.h"
#include "engine/screen/OWindow.h"

namespace {

constexpr int Tile = 48;
constexpr int Columns = 15;
constexpr int Rows = 11;
constexpr int Sprites = 20;
// Fills the sprite's background and is then set as its colour key, so no sprite may use it as its
// own colour.
constexpr int SpriteKey = 0xFF00FF;

class BenchWindow : public OWindow {
public:
    bool OnCreate() override { return true; }
};

OBitmap* TileImage(int colour)
{
    auto* image = new OBitmap();
    image->Create(Tile, Tile, colour, nullptr);
    tagRECT stripe{0, 20, Tile, 28};
    image->fillColour = colour ^ 0x202020;
    image->Fill(&stripe);
    return image;
}

// A round sprite on a keyed background.
OBitmap* SpriteImage(int colour)
{
    auto* image = new OBitmap();
    image->Create(Tile, Tile, SpriteKey, nullptr);
    image->fillColour = colour;
    for (int r = 0; r < Tile; ++r) {
        const int d = r - Tile / 2;
        // Finds the smallest half width whose point reaches the circle of radius 24. Row 24 has d
        // = 0 and half = 24, the full 48 pixels; row 1 has d = -23 and half = 7, columns 17 to 30;
        // row 0 has half = 0, an empty rectangle.
        int half = 0;
        while (half * half + d * d < (Tile / 2) * (Tile / 2))
            ++half;
        tagRECT row{Tile / 2 - half, r, Tile / 2 + half, r + 1};
        image->Fill(&row);
    }
    image->SetColourKey(SpriteKey);
    return image;
}

class RoomScreen {
public:
    explicit RoomScreen(benchmark::State& state)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!window.Create("Screen bench", "ScreenBench", 800, 600, SW_SHOWNORMAL)) {
            state.SkipWithError("no window");
            return;
        }
        OClip tiles[4];
        for (int i = 0; i < 4; ++i)
            tiles[i].AddFrame(TileImage(0x305070 + 0x101010 * i));
        OClip sprite;
        sprite.AddFrame(SpriteImage(0xE0C040));

        screen.renderMode = RenderMode::DirtyRects;
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Columns; ++c) {
                // Adjacent tiles take different looks, since one step right or down changes (r +
                // c) % 4. The grid covers 720 x 528 pixels from y = 24, which fits the 800 x 600
                // screen.
                auto* tile = new OClip(&tiles[(r + c) % 4]);
                tile->x = c * Tile;
                tile->y = 24 + r * Tile;
                tile->z = 10;
                screen.AddClip(tile);
            }
        }
        for (int i = 0; i < Sprites; ++i) {
            auto* s = new OClip(&sprite);
            // Sprites stand in five columns and four rows; the last, i = 19, is at (590, 400).
            // None overlaps another, even when moved by 2 pixels.
            s->x = 30 + (i % 5) * 140;
            s->y = 40 + (i / 5) * 120;
            screen.AddClip(s);
            sprites.push_back(s);
        }
        screen.Activate(&current);
        screen.RedrawDirty();  // the first collection records every clip
    }

    // Sprites 0 .. count - 1 step 2 pixels, back and forth.
    void Move(int count)
    {
        // The sign flips before the move, so the first call adds 2 and the second takes it away.
        // Positions therefore never drift, however many iterations run. The count must not exceed
        // the number of sprites.
        step = -step;
        for (int i = 0; i < count; ++i)
            sprites[i]->x += step;
    }

    // Declared before the screen that holds its address, so it is destroyed after the screen.
    BenchWindow window;
    OEngine screen{&window, 0, 0, 800, 600};
    OEngine* current = nullptr;
    std::vector<OClip*> sprites;
    int step = -2;
};

void Dirty(benchmark::State& state, int moving)
{
    // When the window can't be created, the constructor marks the state as skipped and the loop
    // below runs no iteration. That matters because Move would otherwise index an empty sprite
    // list.
    RoomScreen room(state);
    for (auto _ : state) {
        room.Move(moving);
        room.screen.RedrawDirty();
    }
    state.counters["sprites"] = moving;
}

void BM_RedrawDirtyOneSprite(benchmark::State& state) { Dirty(state, 1); }
void BM_RedrawDirtyAllSprites(benchmark::State& state) { Dirty(state, Sprites); }

void BM_RedrawAll(benchmark::State& state)
{
    // The sprites stand still here: the whole screen is redrawn whether or not anything moved, so
    // the loop needs no Move.
    RoomScreen room(state);
    for (auto _ : state)
        room.screen.RedrawAll();
}

BENCHMARK(BM_RedrawDirtyOneSprite);
BENCHMARK(BM_RedrawDirtyAllSprites);
BENCHMARK(BM_RedrawAll);

}  // namespace
