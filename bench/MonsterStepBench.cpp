// Cost of the monsters in a game tick on the large level (10 x 10 rooms,
// 151 x 111 cells): the distance map alone (aim under 0.15 ms), one whole
// field step with 60 monsters in play all over the level, their bullets in
// flight and the hero walking (aim under 0.5 ms, a sixtieth of the 30 ms
// tick), and the same step with the monsters taken off the level, so that
// their share shows.
#include <benchmark/benchmark.h>

#include "bench/LevelText.h"
#include "bench/MonsterField.h"

namespace {

void BM_BuildDistanceMap(benchmark::State& state)
{
    MonsterField large(LargeLevelText(), 60);
    if (!large.Loaded()) {
        state.SkipWithError("level not loaded");
        return;
    }
    for (auto _ : state) {
        large.field->BuildDistanceMap();
        benchmark::DoNotOptimize(large.field->distanceMap.data());
    }
    state.counters["cells"] = static_cast<double>(large.field->distanceMap.size());
}
BENCHMARK(BM_BuildDistanceMap)->Unit(benchmark::kMicrosecond);

void StepBench(benchmark::State& state, int active)
{
    MonsterField large(LargeLevelText(), active);
    if (!large.Loaded()) {
        state.SkipWithError("level not loaded");
        return;
    }
    int i = 0;
    for (auto _ : state)
        large.Step(i++);
    state.counters["active"] = large.field->CountActiveMonsters();
    state.counters["movers"] = static_cast<double>(large.field->movers.size());
}

void BM_FieldStepSixtyMonsters(benchmark::State& state)
{
    StepBench(state, 60);
}
BENCHMARK(BM_FieldStepSixtyMonsters)->Unit(benchmark::kMicrosecond);

void BM_FieldStepNoMonsters(benchmark::State& state)
{
    StepBench(state, 0);
}
BENCHMARK(BM_FieldStepNoMonsters)->Unit(benchmark::kMicrosecond);

}  // namespace
