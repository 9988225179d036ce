#pragma once

#include "tools/core/DataSet.h"

// The clip files that start-up loads (the intro picture, buttons,
// backgrounds, digits and slides), as the data builder makes them.
DataSet StartupClipSet();
