/*
 * Plays one game step by step, the player acting, the field advancing and the watch looking on,
 * then reads the result off the field and the watch.
 */
#include "tools/demos/PlaytestGame.h"

#include "engine/base/GameStep.h"
#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "game/BattleField.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/ScriptedPlayer.h"
#include "tools/demos/StandardDemos.h"
#include "tools/demos/HeroWatch.h"

namespace {

// The standard demos' player collects until this step.
constexpr int CollectTicks = 2400;

}  // namespace

PlaytestGameResult PlaytestGame::Play(DemoStage& stage, const std::string& levelPath, uint32_t seed, int stepLimit)
{
    // Seeded before the field is made, so that any random number drawn from here on depends on
    // this seed alone.
    Random::Seed(seed);
    OConfig demo;
    ScriptedPlayer player(CollectTicks, DemoMinimumTicks);
    HeroWatch watch;
    PlaytestGameResult result;
    std::unique_ptr<BattleField> field = stage.MakeField(levelPath, DemoMode::Record, &demo);
    while (!field->levelFinished && field->GetLives() > 0 && field->tickCount < stepLimit) {
        player.Drive(*field);
        field->Step(GameStepMs);
        // Watched after the step, so that what the last step of the game did is seen too.
        watch.Observe(*field);
    }
    result.deaths = watch.Deaths();
    result.firstDeathColumn = watch.FirstDeathColumn();
    result.firstDeathRow = watch.FirstDeathRow();
    result.won = field->levelFinished ? 1 : 0;
    // A win on the very last step is not cut, and a game that lost its last life has both won and
    // cut at 0.
    result.cut = !result.won && field->GetLives() > 0 ? 1 : 0;
    result.ticks = field->tickCount;
    result.stillTicks = watch.Still().LongestTicks();
    result.roomTicks = watch.Room().LongestTicks();
    result.kills = field->kills;
    return result;
}
