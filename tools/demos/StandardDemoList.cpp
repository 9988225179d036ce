#include <cstdio>

#include "tools/demos/StandardDemos.h"

// Levels whose monsters walk, shoot and breed.
const std::vector<StandardDemo>& StandardDemos()
{
    static const std::vector<StandardDemo> demos = {
        {0, 5, 3, 2400},
        {1, 6, 2, 2400},
        {2, 8, 4, 1200},
        {3, 9, 3, 2400},
    };
    return demos;
}

std::string StandardDemoPath(int number)
{
    char path[32];
    std::snprintf(path, sizeof path, "demo/demo%02d.cfg", number);
    return path;
}
