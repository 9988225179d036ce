// Cost of the monsters in a game tick on the large level (10 x 10 rooms,
// 151 x 111 cells): the distance map alone (aim under 0.15 ms), one whole
// field step with 60 monsters in play all over the level, their bullets in
// flight and the hero walking (aim under 0.5 ms, a sixtieth of the 30 ms
// tick), and the same step with the monsters taken off the level, so that
// their share shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "bench/LevelText.h"
#include "engine/clip/OClip.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tests/support/PlayFieldFixture.h"

namespace {

constexpr int KeyLeft = 37;
constexpr int KeyRight = 39;

class LargeField {
public:
    // Puts up to `active` of the level's walking monsters into play; with
    // none, takes every monster off the level.
    explicit LargeField(int active)
    {
        FillPlayMainConfig(mainConfig);
        level.LoadFromText(LargeLevelText().c_str());
        field = std::make_unique<BattleField>(&mainConfig, &level, &screen, &clips.tiles, &clips.interface,
                                              DemoMode::Off, nullptr);
        if (!field->IsLoaded())
            return;
        PackMan* hero = field->hero;
        hero->state = PackManState::Alive;
        hero->timer = -1;
        hero->invulnerable = 1;
        hero->invulnerableTimer = INT_MAX / 2;
        hero->lives = 1000;
        if (active == 0) {
            for (Enemy* m : field->monsters) {
                field->movers.erase(std::find(field->movers.begin(), field->movers.end(), m));
                if (m->clip)
                    m->clip->lifetime = 0;
                delete m;
            }
            field->monsters.clear();
            screen.RemoveDeadClips(true);
        } else {
            for (Enemy* m : field->monsters) {
                m->active = 0;
                if (active > 0 && m->code != CellCode::MonsterNest) {
                    if (m->aggressiveness < 1) {
                        m->aggressiveness = 2;
                        field->ApplyDifficulty(m);
                    }
                    m->active = 1;
                    m->growing = 0;  // the 60 stay 60
                    --active;
                }
            }
        }
        // Into the game: the first distance map, shots on their way.
        for (int i = 0; i < 200; ++i)
            Step(i);
    }
    ~LargeField()
    {
        field.reset();
        screen.RemoveDeadClips(true);
    }

    bool Loaded() const { return field && field->IsLoaded(); }

    // The hero turns every half second.
    void Step(int i)
    {
        if (i % 17 == 0)
            field->OnKeyDown((i / 17) % 2 ? KeyLeft : KeyRight, 0);
        field->Step(30);
    }

    OConfig mainConfig;
    OConfig level;
    PlayFieldClips clips;
    OEngine screen{nullptr, 0, 0, 800, 600};
    std::unique_ptr<BattleField> field;
};

void BM_BuildDistanceMap(benchmark::State& state)
{
    LargeField large(60);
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
    LargeField large(active);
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
