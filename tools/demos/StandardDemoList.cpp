#include <cstdio>

#include "tools/demos/StandardDemos.h"

// Levels whose monsters walk, shoot and breed, from every episode; each
// first seed is the one the search last found, so a build records each
// demo at its first try.
const std::vector<StandardDemo>& StandardDemos()
{
    static const std::vector<StandardDemo> demos = {
        {0, 6, 2, 2400},
        {1, 8, 1, 2400},
        {2, 11, 2, 2400},
        {3, 13, 1, 2400},
        {4, 16, 10, 2400},
        {5, 20, 3, 2400},
        {6, 22, 6, 2400},
        {7, 24, 7, 2400},
    };
    return demos;
}

std::string StandardDemoPath(int number)
{
    char path[32];
    std::snprintf(path, sizeof path, "demo/demo%02d.cfg", number);
    return path;
}
