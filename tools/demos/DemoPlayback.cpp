/*
 * Replays a demo from a fixed seed and sums up how the hero fared. Each turn of the loop steps the
 * field and then shows it to a HeroWatch; the result joins the field's own counters with the
 * longest stretches and the harm the watch has gathered.
 */
#include "tools/demos/DemoPlayback.h"

#include "engine/base/GameStep.h"
#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/HeroWatch.h"

namespace {

// A demo replays whatever the generator starts from; a fixed one keeps the
// figures the same from run to run.
constexpr uint32_t PlaybackSeed = 0x5eedu;

}  // namespace

DemoPlayback::Result DemoPlayback::Play(DemoStage& stage, OConfig& demo, int tickLimit)
{
    // Seeded before the field is built, so that a draw made while building it repeats too.
    Random::Seed(PlaybackSeed);
    const std::string level = demo.GetString("LevelName", "");
    std::unique_ptr<BattleField> field = stage.MakeField(level, DemoMode::Playback, &demo);
    HeroWatch watch;
    while (!field->levelFinished && field->GetLives() > 0 && field->tickCount < tickLimit) {
        field->Step(GameStepMs);
        watch.Observe(*field);
    }
    Result result;
    result.ticks = field->tickCount;
    result.finished = field->levelFinished != 0;
    result.stillTicks = watch.Still().LongestTicks();
    result.roomTicks = watch.Room().LongestTicks();
    result.deaths = watch.Deaths();
    result.kills = field->kills;
    result.score = field->score;
    result.keyBurst = watch.Keys().Most();
    result.ownFlameHarm = watch.OwnFlameHarm();
    return result;
}
