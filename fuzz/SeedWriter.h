#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Writes the seed corpus of one fuzz target, one file per distinct input.
// The build runs each target once with ZORBLAT2_FUZZ_SEEDS naming the
// directory and ZORBLAT2_FUZZ_DATA the data builder's output; the target's
// WriteSeeds fills it and the process ends.
class SeedWriter {
public:
    SeedWriter(std::string directory, std::string dataDirectory);

    // One seed; a repeat of an earlier one is dropped.
    void Add(const std::string& bytes);
    // Every regular file below the data builder's output, sorted; none when
    // no such directory was given or it does not exist.
    std::vector<std::string> DataFiles() const;
    // A whole file, binary safe; "" when it cannot be read.
    static std::string ReadFile(const std::string& path);

    int Count() const { return count; }
    bool Failed() const { return failed; }

private:
    std::string directory;
    std::string dataDirectory;
    std::set<std::pair<size_t, size_t>> written;  // size and hash of each seed
    int count = 0;
    bool failed = false;
};

// Defined by each fuzz target: its seeds.
void WriteSeeds(SeedWriter& seeds);
