/*
 * Gives loaders that need a path one lasting scratch file, and a way to fill it.
 */
#include "fuzz/FuzzScratchFile.h"

#include <cstdio>

#include "tests/support/ScratchDir.h"

const std::string& FuzzScratchFile(const char* name)
{
    static ScratchDir dir;
    static const std::string path = dir.File(name);
    return path;
}

bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes, 1, size, file) == size;
    // The close comes first so that it runs even after a short write.
    return std::fclose(file) == 0 && ok;
}
