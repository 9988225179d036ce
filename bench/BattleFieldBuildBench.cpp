// Cost of building the play field of a large level from its parsed
// configuration: 10 x 10 rooms (151 x 111 cells), a hundred monsters with
// their settings, passage markers at every opening, the first room shown
// and the HUD made. A level should start within one tick: aim under 5 ms.
#include <benchmark/benchmark.h>

#include "bench/LevelText.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "game/BattleField.h"
#include "tests/support/PlayFieldFixture.h"

namespace {

void BM_BuildLargeLevelField(benchmark::State& state)
{
    OConfig mainConfig;
    FillPlayMainConfig(mainConfig);
    OConfig level;
    level.LoadFromText(LargeLevelText().c_str());
    PlayFieldClips clips;
    OEngine screen(nullptr, 0, 0, 800, 600);
    size_t monsters = 0;
    for (auto _ : state) {
        auto* field = new BattleField(&mainConfig, &level, &screen, &clips.tiles, &clips.interface, DemoMode::Off,
                                      nullptr);
        state.PauseTiming();
        if (!field->IsLoaded()) {
            state.SkipWithError("level not loaded");
            delete field;
            break;
        }
        monsters = field->monsters.size();
        delete field;
        screen.RemoveDeadClips(true);
        state.ResumeTiming();
    }
    state.counters["monsters"] = static_cast<double>(monsters);
}
BENCHMARK(BM_BuildLargeLevelField)->Unit(benchmark::kMillisecond);

}  // namespace
