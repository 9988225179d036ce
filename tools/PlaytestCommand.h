#pragma once

#include <ostream>
#include <string>

#include "tools/demos/DemoStage.h"
#include "tools/demos/Playtest.h"

// playtest DIR: plays every standard level of the data set written under
// DIR (levels/lev0000.cfg upwards) with the scripted player from three
// lives over seeds 1 to 10 (Playtest), on every core this process may
// use, and prints the plan, the PlaytestTable and the time it took.
// A set that does not load: "error: " and the reason on err, exit code 1.
int RunPlaytest(const std::string& dir, std::ostream& out, std::ostream& err);

// The same over the set's files with any plan; plan.levels 0 plays the
// set's levels from lev0000.cfg to the first one missing. Prints no time.
int RunPlaytest(const DataFileSource& files, PlaytestPlan plan, std::ostream& out, std::ostream& err);
