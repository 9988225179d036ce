#include <cstdio>

#include "tools/demos/StandardDemos.h"

// Levels whose monsters walk, shoot and breed, three from each episode;
// each first seed is the one the search last found, so a build records
// each demo at its first try.
const std::vector<StandardDemo>& StandardDemos()
{
    static const std::vector<StandardDemo> demos = {
        {0, 6, 1, 2400},
        {1, 7, 2, 2400},
        {2, 8, 4, 2400},
        {3, 13, 1, 2400},
        {4, 14, 2, 2400},
        {5, 15, 1, 2400},
        {6, 21, 3, 2400},
        {7, 22, 68, 2400},
        {8, 28, 10, 2400},
    };
    return demos;
}

std::string StandardDemoPath(int number)
{
    char path[32];
    std::snprintf(path, sizeof path, "demo/demo%02d.cfg", number);
    return path;
}
