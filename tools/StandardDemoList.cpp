#include "tools/StandardDemoList.h"

#include <cstdio>

// A demo lasts at least 1000 steps of 30 ms; each plays a level whose
// monsters walk, shoot and breed.
const std::vector<StandardDemo>& StandardDemos()
{
    static const std::vector<StandardDemo> demos = {
        {0, 5, 1005, 2400, 1000, 6000},
        {1, 6, 1006, 2400, 1000, 6000},
        {2, 7, 1007, 2400, 1000, 6000},
        {3, 8, 1008, 2400, 1000, 6000},
    };
    return demos;
}

std::string StandardDemoPath(int number)
{
    char path[32];
    std::snprintf(path, sizeof path, "demo/demo%02d.cfg", number);
    return path;
}
