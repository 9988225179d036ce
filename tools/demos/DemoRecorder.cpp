#include "tools/demos/DemoRecorder.h"

#include <stdexcept>

#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/DemoPlayer.h"
#include "tools/demos/StillStretch.h"

namespace {

constexpr int StepMs = 30;

}  // namespace

DemoRecorder::Take DemoRecorder::Record(DemoStage& stage, const std::string& levelPath, uint32_t seed,
                                        DemoPlayer& player, int tickLimit, int stillLimit)
{
    Random::Seed(seed);
    OConfig demo;
    Take take;
    {
        std::unique_ptr<BattleField> field = stage.MakeField(levelPath, DemoMode::Record, &demo);
        const int lives = field->GetLives();
        StillStretch still;
        while (!field->levelFinished) {
            if (field->tickCount >= tickLimit)
                throw std::runtime_error("the demo of " + levelPath + " never reached the exit in " +
                                         std::to_string(tickLimit) + " steps");
            player.Drive(*field);
            field->Step(StepMs);
            if (field->GetLives() < lives || (field->hero && field->hero->state == PackManState::Dying))
                throw std::runtime_error("the hero of the demo of " + levelPath + " died at step " +
                                         std::to_string(field->tickCount));
            still.Observe(*field);
            if (still.LongestTicks() > stillLimit)
                throw std::runtime_error("the hero of the demo of " + levelPath +
                                         " stood within one cell for more than " + std::to_string(stillLimit) +
                                         " steps, up to step " + std::to_string(field->tickCount));
        }
        take.ticks = field->tickCount;
        take.stillTicks = still.LongestTicks();
        // As the game screen ends a recorded level.
        field->WriteRecording();
    }
    demo.SetString("LevelName", levelPath);
    take.file = demo.SaveToText();
    return take;
}
