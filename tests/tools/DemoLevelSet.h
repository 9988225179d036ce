#pragma once

#include <string>

#include "tools/core/DataSet.h"
#include "tools/demos/DemoStage.h"

// A data set to record demos on: the builder's main configuration and play
// clip sets and one small level, DemoLevelPath, a room without monsters the
// hero crosses from its top left corner to the exit at the bottom right.
// Built once per test process.
const DataSet& DemoLevelSet();
inline const std::string DemoLevelPath = "levels/lev0002.cfg";

// The set's files for a DemoStage.
DataFileSource FilesOf(const DataSet& set);
