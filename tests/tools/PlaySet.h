#pragma once

#include "tools/core/DataSet.h"

// The clip sets of the play set (play and editor tiles, interface clips,
// theme thumbnails), as the data builder makes them; built once per test
// process.
const DataSet& PlayClipSet();
