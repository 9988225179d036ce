// Start-up's loading of the data set the data builder writes: the shared
// clips, the sounds, and the game screen's main configuration with its
// four clip sets; each part alone and the whole.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/GameDataBench.h"
#include "engine/screen/OWindow.h"
#include "engine/sound/OSound.h"
#include "uikit/BackgroundClips.h"
#include "uikit/ButtonClips.h"
#include "uikit/UiSounds.h"
#include "game/MissionControl.h"

namespace {

class BenchWindow : public OWindow {
public:
    bool OnCreate() override { return true; }
};

// Bits that StartUp tests one by one; Everything is 1 + 2 + 4, so it runs all three parts in one
// timed stretch.
enum Part { SharedClips = 1, Sounds = 2, GameResources = 4, Everything = 7 };

// Loads each sound under the id that also names its file, so id 3 comes from wav/i3.wav. The paths
// are relative, so they depend on the current directory. Results of the loads are not checked.
void LoadSounds(OSound& bank)
{
    bank.SetDirectSound(nullptr, OSound::DirectSound);
    for (int id = 0; id < UiSoundCount; ++id) {
        char path[32];
        std::snprintf(path, sizeof path, "wav/i%d.wav", id);
        bank.Load(id, path);
    }
}

// Each iteration makes a new game screen and sound bank, times only the chosen parts, then tears
// everything down with the clock stopped. The shared clip sets are globals, so they must be freed
// each time as well, or the next iteration would not start from the same state.
void StartUp(benchmark::State& state, int parts)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameDataBench data;
    BenchWindow window;
    if (!window.Create("Start-up bench", "StartUpBench", 800, 600, SW_SHOWNORMAL)) {
        state.SkipWithError("no window");
        return;
    }
    size_t clips = 0;
    for (auto _ : state) {
        // The game screen's constructor writes the options file: not loading.
        state.PauseTiming();
        auto* game = new MissionControl(&window, 0, 0, 800, 600);
        auto* bank = new OSound();
        state.ResumeTiming();

        if (parts & SharedClips) {
            LoadBackgroundClips();
            LoadButtonClips();
        }
        if (parts & Sounds)
            LoadSounds(*bank);
        if (parts & GameResources)
            game->LoadResources();

        state.PauseTiming();
        // Counted before the frees below, while the sets are still filled. Each iteration
        // overwrites the number, so the counter reports the last one, not a sum.
        clips = BackgroundClips.size() + ButtonClips.size() + game->gameTileClips.size() +
                game->editorTileClips.size() + game->interfaceClips.size() + game->themeClips.size();
        delete bank;
        delete game;
        FreeButtonClips();
        FreeBackgroundClips();
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(clips);
}

void BM_StartUpSharedClips(benchmark::State& state) { StartUp(state, SharedClips); }
void BM_StartUpSounds(benchmark::State& state) { StartUp(state, Sounds); }
void BM_StartUpGameResources(benchmark::State& state) { StartUp(state, GameResources); }
void BM_StartUpWholeDataSet(benchmark::State& state) { StartUp(state, Everything); }

BENCHMARK(BM_StartUpSharedClips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpSounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpGameResources)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWholeDataSet)->Unit(benchmark::kMillisecond);

}  // namespace
