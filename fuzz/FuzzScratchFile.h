#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file of the target's own in a scratch folder that lives for the whole
// run, for loaders that read a path. The name is fixed by the first call.
const std::string& FuzzScratchFile(const char* name);

// Writes the bytes as the whole file; false on any failure.
bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t size);
