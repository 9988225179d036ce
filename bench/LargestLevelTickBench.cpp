// One tick of the play field on the largest level the tile map takes
// (OMap::MaxWidth x OMap::MaxHeight cells) with the population of the large
// level of the other benchmarks (a hundred monsters, 60 of them in play, the
// hero walking), so that only the size grows: the aim is under 2 ms. The
// ordinary tick, and the tick that also rebuilds the monsters' distance map
// over the whole grid (one tick in 17), the slowest a tick gets. The
// argument runs the same on a square of that many rooms, to show how the
// cost grows with the grid.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/MonsterField.h"
#include "engine/config/OConfig.h"
#include "engine/map/OMap.h"
#include "game/CellCode.h"
#include "tests/support/PlayFieldFixture.h"

namespace {

constexpr int RoomStepX = 15;
constexpr int RoomStepY = 11;
constexpr int Monsters = 100;
constexpr int ActiveMonsters = 60;

// roomsX x roomsY rooms with doorways, a sixth of the room cells holding
// fixed things (walls, goodies, keys, doors, pick-ups), and a hundred
// monsters with their settings, as the editor writes it.
std::string RoomsLevelText(int roomsX, int roomsY)
{
    const int width = roomsX * RoomStepX + 1, height = roomsY * RoomStepY + 1;
    std::mt19937 random(2024);
    std::vector<int> fixedCodes;
    for (int code = 2; code <= 26; ++code) {
        if (IsFixedCellCode(code))
            fixedCodes.push_back(code);
    }
    std::vector<int> map(static_cast<size_t>(width) * static_cast<size_t>(height), CellCode::Floor);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int& cell = map[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            const bool border = x % RoomStepX == 0 || y % RoomStepY == 0;
            const bool outer = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool opening = !outer && (x % RoomStepX == 7 || y % RoomStepY == 5);
            if (border && !opening)
                cell = CellCode::SolidWall;
            else if (!border && random() % 6 == 0)
                cell = fixedCodes[random() % fixedCodes.size()];
        }
    }
    OConfig level;
    for (int monster = 0; monster < Monsters; ++monster) {
        int x, y;
        size_t at;
        do {
            x = static_cast<int>(1 + random() % static_cast<unsigned>(width - 2));
            y = static_cast<int>(1 + random() % static_cast<unsigned>(height - 2));
            at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
        } while (map[at] != CellCode::Floor);
        map[at] = monster % 10 == 9 ? CellCode::MonsterNest : CellCode::Monster1 + monster % 8;
        level.SetInt(("aggressiveness." + CellKey(x, y)).c_str(), monster % 5);
        level.SetInt(("intellect." + CellKey(x, y)).c_str(), monster % 10);
    }
    map[static_cast<size_t>(width) + 1] = CellCode::Hero;
    level.SetIntList("level.map", map.data(), static_cast<int>(map.size()), ',');
    level.SetInt("level.width", width);
    level.SetString("level.theme", "cboard");
    level.SetString("editor.set", "custom");
    level.SetInt("editor.num", 0);
    return level.SaveToText();
}

void TickBench(benchmark::State& state, int roomsX, int roomsY, bool rebuildDistanceMap)
{
    MonsterField rooms(RoomsLevelText(roomsX, roomsY), ActiveMonsters);
    if (!rooms.Loaded()) {
        state.SkipWithError("level not loaded");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        if (rebuildDistanceMap)
            rooms.field->distanceMapTimer = 0;
        rooms.Step(i++);
    }
    state.counters["cells"] = static_cast<double>(rooms.field->cells.size());
    state.counters["movers"] = static_cast<double>(rooms.field->movers.size());
}

void BM_LargestLevelTick(benchmark::State& state)
{
    TickBench(state, (OMap::MaxWidth - 1) / RoomStepX, (OMap::MaxHeight - 1) / RoomStepY, false);
}
BENCHMARK(BM_LargestLevelTick)->Unit(benchmark::kMicrosecond);

void BM_LargestLevelTickWithDistanceMap(benchmark::State& state)
{
    TickBench(state, (OMap::MaxWidth - 1) / RoomStepX, (OMap::MaxHeight - 1) / RoomStepY, true);
}
BENCHMARK(BM_LargestLevelTickWithDistanceMap)->Unit(benchmark::kMicrosecond);

void SquareBench(benchmark::State& state, bool rebuildDistanceMap)
{
    const int rooms = static_cast<int>(state.range(0));
    if (rooms * RoomStepX + 1 > OMap::MaxWidth || rooms * RoomStepY + 1 > OMap::MaxHeight) {
        state.SkipWithError("beyond the map's limit");
        return;
    }
    TickBench(state, rooms, rooms, rebuildDistanceMap);
}

void BM_SquareLevelTick(benchmark::State& state)
{
    SquareBench(state, false);
}
BENCHMARK(BM_SquareLevelTick)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_SquareLevelTickWithDistanceMap(benchmark::State& state)
{
    SquareBench(state, true);
}
BENCHMARK(BM_SquareLevelTickWithDistanceMap)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
