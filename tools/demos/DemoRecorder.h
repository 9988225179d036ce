#pragma once

#include <cstdint>
#include <string>

class DemoStage;
class ScriptedPlayer;

// Records a demo of a standard level: a fresh field of the stage in Record
// mode, the program's generator seeded, the player at the keys, step after
// step until the hero reaches the exit.
class DemoRecorder {
public:
    struct Take {
        std::string file;  // the demo file's text
        int ticks = 0;     // steps played
    };

    // Throws std::runtime_error when the hero dies or has not reached the
    // exit within tickLimit steps: a demo always ends at the exit, the
    // hero never dying on the way.
    static Take Record(DemoStage& stage, const std::string& levelPath, uint32_t seed, ScriptedPlayer& player,
                       int tickLimit);
};
