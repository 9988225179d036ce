/*
 * Flattens the plan into one job number a game, plays the jobs through the pool and sorts the
 * results back into levels by the same division.
 */
#include "tools/demos/Playtest.h"

#include "tools/demos/ForkPool.h"
#include "tools/levels/LevelDraft.h"

std::vector<PlaytestLevel> Playtest::Run(DemoStage& stage, const PlaytestPlan& plan)
{
    const int games = plan.levels * plan.seeds;
    const std::vector<PlaytestGameResult> results =
        ForkPool::Map<PlaytestGameResult>(games, plan.workers, [&](int job) {
            // With 10 seeds, job 23 is level 2 on seed firstSeed + 3.
            const int level = job / plan.seeds;
            const uint32_t seed = plan.firstSeed + static_cast<uint32_t>(job % plan.seeds);
            return PlaytestGame::Play(stage, StandardLevelPath(level), seed, plan.stepLimit);
        });
    std::vector<PlaytestLevel> levels(static_cast<size_t>(plan.levels));
    for (int job = 0; job < games; ++job) {
        PlaytestLevel& level = levels[static_cast<size_t>(job / plan.seeds)];
        level.number = job / plan.seeds;
        // Jobs are taken in order, so games[k] belongs to seed firstSeed + k; PlaytestTable names
        // seeds by that index.
        level.games.push_back(results[static_cast<size_t>(job)]);
    }
    return levels;
}
