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
    // What a take may not pass, in steps.
    struct Limits {
        int ticks = 0;  // to reach the exit
        int still = 0;  // the longest StillStretch
        int room = 0;   // the longest RoomStretch
        int keys = 0;   // the most keys within a third of a second (KeyBurst)
    };
    struct Take {
        std::string file;  // the demo file's text
        int ticks = 0;     // steps played
        int stillTicks = 0;  // the longest StillStretch, in steps
        int roomTicks = 0;   // the longest RoomStretch, in steps
        int keyBurst = 0;    // the most keys within a third of a second
    };

    // Throws std::runtime_error when the hero dies, has not reached the
    // exit within the limit, stood within one cell longer than its limit,
    // stayed in one room without scoring longer than its limit, or was
    // hurt with a flame of his own beside him, or when the player pressed
    // more keys within a third of a second than the limit: a demo always
    // ends at the exit, the hero never dying on the way, never standing
    // about nor going round a room for nothing, played by hands that keep
    // a person's rhythm, never caught in his own blast.
    static Take Record(DemoStage& stage, const std::string& levelPath, uint32_t seed, DemoPlayer& player,
                       const Limits& limits);
};
