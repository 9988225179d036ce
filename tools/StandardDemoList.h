#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One demo that ships: the standard level it plays, the seed of its
// recording and how its scripted player spends the level.
struct StandardDemo {
    int number;        // "demo/demo%02d.cfg"
    int level;         // the standard level's number
    uint32_t seed;     // the program's generator at the start of the recording
    int collectTicks;  // the hero picks things up until this step
    int minimumTicks;  // and walks to the exit not before this one
    int tickLimit;     // a recording that has not ended by then is refused
};

const std::vector<StandardDemo>& StandardDemos();
std::string StandardDemoPath(int number);
