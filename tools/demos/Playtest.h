#pragma once

#include <cstdint>
#include <vector>

#include "tools/demos/PlaytestGame.h"

class DemoStage;

// What a playtest plays: standard levels 0 .. levels - 1 (the whole set),
// each over seeds firstSeed .. firstSeed + seeds - 1.
struct PlaytestPlan {
    int levels = 0;
    uint32_t firstSeed = 1;
    int seeds = 10;
    int stepLimit = 20000;  // a game still going then counts as lost
    int workers = 1;        // child processes at once
};

// A level's games, by seed.
struct PlaytestLevel {
    int number = 0;
    std::vector<PlaytestGameResult> games;
};

// Plays every game of the plan (PlaytestGame), in child processes
// (ForkPool); the outcome is the same whatever the number of workers.
class Playtest {
public:
    static std::vector<PlaytestLevel> Run(DemoStage& stage, const PlaytestPlan& plan);
};
