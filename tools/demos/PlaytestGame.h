#pragma once

#include <cstdint>
#include <string>

class DemoStage;

// How one game of a level went (plain data: it crosses from a child
// process to its parent as bytes).
struct PlaytestGameResult {
    int won = 0;               // the hero reached the exit
    int cut = 0;               // still going at the step limit, lives left
    int deaths = 0;            // lives lost on the way (every death costs one)
    int ticks = 0;             // steps played
    int stillTicks = 0;        // StillStretch over the whole game
    int roomTicks = 0;         // RoomStretch over the whole game
    int kills = 0;             // monsters killed
    int firstDeathColumn = -1; // where the hero first died; -1 never
    int firstDeathRow = -1;
};

// Plays a level as a player from three lives would: set up as a demo's take
// is (the program's generator seeded, a fresh field in Record mode, the
// scripted player as the standard demos drive him), carrying on after a
// death, until the hero reaches the exit, the last life is gone (the game
// screen's game over) or stepLimit steps have passed.
class PlaytestGame {
public:
    static PlaytestGameResult Play(DemoStage& stage, const std::string& levelPath, uint32_t seed, int stepLimit);
};
