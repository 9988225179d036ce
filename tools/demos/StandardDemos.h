#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DemoStage;

// One demo that ships: the standard level it plays and how its scripted
// player spends the level.
struct StandardDemo {
    int number;          // "demo/demo%02d.cfg"
    int level;           // the standard level's number
    uint32_t firstSeed;  // the first seed of the program's generator tried for the recording
    int collectTicks;    // the hero picks things up until this step
};

// A demo lasts at least this many steps of 30 ms.
inline constexpr int DemoMinimumTicks = 1000;
// A recording that has not reached the exit by then is refused.
inline constexpr int DemoTickLimit = 6000;
// A recording whose hero stands within one cell for longer (a
// StillStretch of over 5 s) is refused.
inline constexpr int DemoStillLimit = 166;
// A recording whose hero stays in one room without scoring for longer (a
// RoomStretch of over 10 s) is refused.
inline constexpr int DemoRoomLimit = 333;
// A recording whose player presses more keys within a third of a second
// (KeyBurst) is refused.
inline constexpr int DemoKeyLimit = 4;
// Seeds tried from the first one on: on the hardest levels few seeds give
// a take, and the tries cost only when the first seed fails.
inline constexpr int DemoSeedTries = 64;

const std::vector<StandardDemo>& StandardDemos();
std::string StandardDemoPath(int number);

struct StandardDemoTake {
    std::string file;  // the demo file's text
    uint32_t seed = 0; // the seed it was recorded with
    int ticks = 0;
    int stillTicks = 0;  // its longest StillStretch
    int roomTicks = 0;   // its longest RoomStretch
    int keyBurst = 0;    // the most keys it presses within a third of a second
};

// Records the demo on the stage: the first seed whose recording reaches the
// exit after at least DemoMinimumTicks, the hero never dying, standing
// still for more than DemoStillLimit steps, staying in a room without
// scoring for more than DemoRoomLimit nor hurt by his own flames, his keys
// never more than DemoKeyLimit within a third of a second, with monsters
// that move, shoot and give birth. Throws std::runtime_error when no seed tried gives one.
StandardDemoTake RecordStandardDemo(DemoStage& stage, const StandardDemo& demo);
