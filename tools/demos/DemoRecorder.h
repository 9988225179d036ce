#pragma once

#include <cstdint>
#include <string>

class DemoStage;
class DemoPlayer;

// Records a demo of a standard level: a fresh field of the stage in Record
// mode, the program's generator seeded, the player at the keys, step after
// step until the hero reaches the exit.
class DemoRecorder {
public:
    struct Take {
        std::string file;  // the demo file's text
        int ticks = 0;     // steps played
        int stillTicks = 0;  // the longest StillStretch, in steps
    };

    // Throws std::runtime_error when the hero dies, has not reached the
    // exit within tickLimit steps, or stood within one cell for more than
    // stillLimit steps (a StillStretch): a demo always ends at the exit,
    // the hero never dying on the way nor standing about.
    static Take Record(DemoStage& stage, const std::string& levelPath, uint32_t seed, DemoPlayer& player,
                       int tickLimit, int stillLimit);
};
