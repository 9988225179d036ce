/*
 * A running count restarts at 0 with each new stretch, while its maximum outlives the restarts.
 */
#include "tools/demos/StepStretch.h"

#include <algorithm>

void StepStretch::Step(bool goesOn)
{
    // The very first step opens a stretch whatever goesOn says.
    if (started && goesOn) {
        ++current;
    } else {
        started = true;
        current = 0;
    }
    longest = std::max(longest, current);
}

void StepStretch::Extend()
{
    if (started)
        longest = std::max(longest, ++current);
}
