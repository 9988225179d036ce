#include <cstdio>

#include "tools/demos/StandardDemos.h"

// Levels whose monsters walk, shoot and breed, three from each episode;
// each first seed is the one the search last found, so a build records
// each demo at its first try. On the largest levels the hero picks things
// up for a shorter while, so that he reaches the exit in time.
const std::vector<StandardDemo>& StandardDemos()
{
    static const std::vector<StandardDemo> demos = {
        {0, 6, 1, 2400},
        {1, 7, 1, 2400},
        {2, 8, 1, 2400},
        {3, 13, 1, 2400},
        {4, 15, 1, 2400},
        {5, 18, 6, 2400},
        {6, 21, 14, 1000},
        {7, 22, 14, 1000},
        {8, 28, 3, 1000},
    };
    return demos;
}

std::string StandardDemoPath(int number)
{
    char path[32];
    std::snprintf(path, sizeof path, "demo/demo%02d.cfg", number);
    return path;
}
