// Cost of one movement and contact step of the tile map on a large level:
// 10 x 10 rooms (151 x 111 cells) with walls, pick-ups and doors, and 200
// moving objects that all want to move; a blocked one turns to the next
// direction. The first room is shown, so objects entering and leaving its
// margin get and lose clips. Aim: well under the 30 ms tick (0.3 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "tests/support/TestMap.h"

namespace {

constexpr int RoomsX = 10;
constexpr int RoomsY = 10;
constexpr int Width = RoomsX * 15 + 1;
constexpr int Height = RoomsY * 11 + 1;
constexpr int Movers = 200;
constexpr double Speed = 4.0;

std::vector<int> RoomLevel()
{
    std::mt19937 random(7);
    std::vector<int> map(static_cast<size_t>(Width * Height), TestCode::Floor);
    const int scattered[] = {TestCode::Goodie, TestCode::Goodie, TestCode::Goodie, TestCode::Breakable,
                             TestCode::Door, TestCode::Trap, TestCode::Pad, 9, 11, 19};
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            int& cell = map[static_cast<size_t>(y * Width + x)];
            const bool border = x % 15 == 0 || y % 11 == 0;
            const bool outer = x == 0 || y == 0 || x == Width - 1 || y == Height - 1;
            const bool opening = !outer && (x % 15 == 7 || y % 11 == 5);
            if (border && !opening)
                cell = TestCode::Wall;
            else if (!border && random() % 8 == 0)
                cell = scattered[random() % (sizeof scattered / sizeof scattered[0])];
        }
    }
    for (int placed = 0; placed < Movers;) {
        const int x = 1 + static_cast<int>(random() % (Width - 2));
        const int y = 1 + static_cast<int>(random() % (Height - 2));
        int& cell = map[static_cast<size_t>(y * Width + x)];
        if (cell != TestCode::Floor)
            continue;
        cell = TestCode::Monster;
        ++placed;
    }
    return map;
}

Motion Direction(uint32_t n)
{
    switch (n % 4) {
    case 0: return Motion{MotionAxis::Horizontal, Speed, 0};
    case 1: return Motion{MotionAxis::Vertical, Speed, 0};
    case 2: return Motion{MotionAxis::Horizontal, -Speed, 0};
    default: return Motion{MotionAxis::Vertical, -Speed, 0};
    }
}

void BM_MapStep200Movers(benchmark::State& state)
{
    OEngine screen(nullptr, 0, 0, 800, 600);
    TestMap map(&screen);
    map.record = false;
    OConfig level;
    const std::vector<int> codes = RoomLevel();
    level.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
    level.SetInt("level.width", Width);
    if (!map.Load(&level, "level") || map.movers.size() != Movers) {
        state.SkipWithError("level not loaded");
        return;
    }
    uint32_t turn = 0;
    for (OMapObject* mover : map.movers)
        mover->request = Direction(turn++);
    map.onEvent = [&](const MapEvent& e) {
        if (e.kind == MapEvent::Blocked)
            e.a->request = Direction(turn++ * 7 + 1);
    };
    map.ShowPage(0);

    int steps = 0;
    for (auto _ : state) {
        map.Step(30);
        map.RefreshMovers();
        // Every few steps a fifth of the movers want to turn.
        if (++steps % 8 == 0) {
            for (size_t i = static_cast<size_t>(steps / 8) % 5; i < map.movers.size(); i += 5)
                map.movers[i]->request = Direction(turn++);
        }
        screen.dirtyRects.clear();
    }
    state.counters["movers"] = static_cast<double>(map.movers.size());
}
BENCHMARK(BM_MapStep200Movers)->Unit(benchmark::kMicrosecond);

}  // namespace
