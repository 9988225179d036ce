/*
 * Records one level as a demo, or throws as soon as the take breaks a rule. Each turn lets the
 * player press keys, steps the field, and has a HeroWatch measure the outcome against the limits.
 * Only a take that reaches the exit gets its recording written into the configuration tree, which
 * is then given its level name and turned into text.
 */
#include "tools/demos/DemoRecorder.h"

#include <stdexcept>

#include "engine/base/GameStep.h"
#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/DemoPlayer.h"
#include "tools/demos/HeroWatch.h"

DemoRecorder::Take DemoRecorder::Record(DemoStage& stage, const std::string& levelPath, uint32_t seed,
                                        DemoPlayer& player, const Limits& limits)
{
    Random::Seed(seed);
    // Declared outside the block below because the field records into it through a pointer: the
    // field is destroyed first, and the tree is saved after that.
    OConfig demo;
    Take take;
    {
        std::unique_ptr<BattleField> field = stage.MakeField(levelPath, DemoMode::Record, &demo);
        const int lives = field->GetLives();
        HeroWatch watch;
        const std::string demoOf = "the hero of the demo of " + levelPath;
        while (!field->levelFinished) {
            // The loop's own condition comes first, so a level finished on the very last allowed
            // step still counts.
            if (field->tickCount >= limits.ticks)
                throw std::runtime_error("the demo of " + levelPath + " never reached the exit in " +
                                         std::to_string(limits.ticks) + " steps");
            player.Drive(*field);
            field->Step(GameStepMs);
            // The Dying state ends the take even while the life count is still unchanged. The hero
            // pointer is tested because it may be null.
            if (field->GetLives() < lives || (field->hero && field->hero->state == PackManState::Dying))
                throw std::runtime_error(demoOf + " died at step " + std::to_string(field->tickCount));
            watch.Observe(*field);
            // The watch keeps the longest stretch so far, so testing after every step stops the
            // take at the first step over the limit; a stretch equal to the limit passes.
            if (watch.Still().LongestTicks() > limits.still)
                throw std::runtime_error(demoOf + " stood within one cell for more than " +
                                         std::to_string(limits.still) + " steps, up to step " +
                                         std::to_string(field->tickCount));
            if (watch.Room().LongestTicks() > limits.room)
                throw std::runtime_error(demoOf + " stayed in one room without scoring for more than " +
                                         std::to_string(limits.room) + " steps, up to step " +
                                         std::to_string(field->tickCount));
            if (watch.Keys().Most() > limits.keys)
                throw std::runtime_error("the player of the demo of " + levelPath + " pressed " +
                                         std::to_string(watch.Keys().Most()) + " keys within " +
                                         std::to_string(KeyBurst::ThirdOfASecond) + " steps from step " +
                                         std::to_string(watch.Keys().MostFrom()) + " (at most " +
                                         std::to_string(limits.keys) + ")");
            // No limit applies here: any harm at all ends the take.
            if (watch.OwnFlameHarm() > 0)
                throw std::runtime_error(demoOf + " was hurt with a flame of his own beside him at step " +
                                         std::to_string(watch.OwnFlameHarmTick()));
        }
        take.ticks = field->tickCount;
        take.stillTicks = watch.Still().LongestTicks();
        take.roomTicks = watch.Room().LongestTicks();
        take.keyBurst = watch.Keys().Most();
        // As the game screen ends a recorded level.
        field->WriteRecording();
    }
    // Playback looks up its level under this key.
    demo.SetString("LevelName", levelPath);
    take.file = demo.SaveToText();
    return take;
}
