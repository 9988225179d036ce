#pragma once

#include <vector>

#include "tools/core/DataSet.h"

// One independent part of the data set (the start-up art, the sounds, the
// main configuration, ...). Later parts (tiles, sprites, levels, demos)
// are new entries of the producer list.
struct DataProducer {
    const char* name;
    void (*produce)(DataSet& out);
};

// Every producer, in the order they run.
const std::vector<DataProducer>& DataProducers();

// Runs every producer into a fresh data set.
DataSet BuildDataSet();
