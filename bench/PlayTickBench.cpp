// One tick of play on the largest standard level of the data the data
// builder writes, as the main window runs it: the field's step, the game
// screen's update, the dirty redraw and the present into the window. The
// hero walks and shoots as a player's keys make him.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/GameDataBench.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/screen/OWindow.h"
#include "game/BattleField.h"
#include "game/GameEndState.h"
#include "game/MissionControl.h"
#include "platform/VirtualKeys.h"

namespace {

class BenchWindow : public OWindow {
public:
    bool OnCreate() override { return true; }
};

// The game screen on the level, past the hero's appearance.
void PlayLevel(MissionControl& game, const std::string& path)
{
    OConfig level;
    std::string text;
    ReadEncryptedFile(path.c_str(), text, levelFileKey);
    level.LoadFromText(text.c_str());
    game.endState = GameEndState::Playing;
    game.ReleaseField();
    game.levelPath = path;
    game.battleField = new BattleField(game.mainConfig, &level, &game, &game.gameTileClips, &game.interfaceClips,
                                       DemoMode::Off, game.demoConfig);
    game.RedrawAll();
    for (int i = 0; i < 100; ++i)
        game.Update(30);
}

void BM_PlayTickLargestLevel(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameDataBench data;
    const std::string path = data.LargestStandardLevel();
    BenchWindow window;
    window.SetTickPeriod(30);
    if (path.empty() || !window.Create("Play bench", "PlayTickBench", 800, 600, SW_SHOWNORMAL)) {
        state.SkipWithError("no data or no window");
        return;
    }
    window.hasFocus = 1;  // a game without the focus pauses
    auto* game = new MissionControl(&window, 0, 0, 800, 600);
    game->Init();
    game->renderMode = RenderMode::DirtyRects;
    OEngine* current = nullptr;
    game->OEngine::Activate(&current);
    game->NewGame();
    PlayLevel(*game, path);
    if (!game->battleField || !game->battleField->IsLoaded()) {
        state.SkipWithError("the level did not load");
        delete game;
        return;
    }

    const int arrows[] = {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP};
    int tick = 0;
    int restarts = 0;
    for (auto _ : state) {
        if (tick % 25 == 0)
            game->OnKeyDown(arrows[(tick / 25) % 4], 0);
        if (tick % 40 == 0)
            game->OnKeyDown(VK_SPACE, 0);
        game->Update(30);
        ++tick;
        BattleField* field = game->battleField;
        if (game->endState != GameEndState::Playing || game->levelPath != path || !field ||
            field->levelFinished || field->GetLives() <= 0) {
            state.PauseTiming();
            PlayLevel(*game, path);
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.SetLabel(path);
    state.counters["clips"] = static_cast<double>(game->clips.size());
    state.counters["restarts"] = restarts;
    delete game;
}
BENCHMARK(BM_PlayTickLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
