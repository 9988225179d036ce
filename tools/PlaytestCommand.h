#pragma once

#include <ostream>
#include <string>

#include "tools/demos/DemoStage.h"
#include "tools/demos/Playtest.h"

// playtest DIR: plays every standard level of the data set written under
// DIR (levels/lev0000.cfg upwards) with the scripted player from three
// lives over seeds 1 to 10 (Playtest), on every core this process may
// use, and prints the plan, the PlaytestTable and the time it took.
// Exit code 1, with "error: " lines on err, when a target is not met, when
// a level could not be played (it and the levels standing above it are
// named, with the reason; those below it are played), or when the set does
// not load at all.
int RunPlaytest(const std::string& dir, std::ostream& out, std::ostream& err);

// The same over the set's files with any plan; plan.levels 0 plays the
// set's levels from lev0000.cfg up to the first that is missing or cannot
// be played. Prints no time, checks no target: 1 only when a level of the
// plan could not be played.
int RunPlaytest(const DataFileSource& files, PlaytestPlan plan, std::ostream& out, std::ostream& err);
