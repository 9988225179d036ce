#pragma once

#include <string>

#include "tools/core/DataSet.h"
#include "tools/demos/DemoStage.h"

// A data set to record demos on: the builder's main configuration and play
// clip sets and two small levels. Built once per test process.
const DataSet& DemoLevelSet();
// A room without monsters the hero crosses from its top left corner to the
// exit at the bottom right.
inline const std::string DemoLevelPath = "levels/lev0002.cfg";
// The same room parted by a wall whose one gap, the way to the exit, a
// walker (Monster1) fills, at column 9, row 5.
inline const std::string BarredLevelPath = "levels/lev0012.cfg";

// Two rooms side by side, open between them, the exit in the right one.
inline const std::string TwoRoomLevelPath = "levels/lev0013.cfg";

// The same room parted by a wall, its one gap at column 9, row 5, the
// mouth of a corridor to the exit that a shooter (Monster3) walks up and
// down: the only way on.
inline const std::string GuardedLevelPath = "levels/lev0014.cfg";

// The set's files for a DemoStage.
DataFileSource FilesOf(const DataSet& set);
