#pragma once

#include <vector>

#include "tools/core/DataSet.h"

// One part of the data set (the start-up art, the sounds, the main
// configuration, the tiles, the levels, the demos). A producer adds its own
// files and may read what the producers before it added: the demos are
// recorded on the levels, the main configuration and the clips already in
// the set, so the list's order matters.
struct DataProducer {
    const char* name;
    void (*produce)(DataSet& out);
};

// Every producer, in the order they run.
const std::vector<DataProducer>& DataProducers();

// Runs every producer into a fresh data set.
DataSet BuildDataSet();
