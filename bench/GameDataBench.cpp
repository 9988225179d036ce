/*
 * Sets up the game's data in scratch folders for benchmarks and finds the largest standard level
 * there. The constructor notes the current working and player directories before it switches both,
 * and the destructor switches them back.
 */
#include "bench/GameDataBench.h"

#include <cstdio>
#include <filesystem>

#include "engine/base/GameFiles.h"
#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "tools/DataProducers.h"

GameDataBench::GameDataBench()
    : previousDirectory(std::filesystem::current_path().string()),
      previousPlayerDirectory(GameFiles::PlayerDirectory())
{
    BuildDataSet().WriteTo(data.Path());
    std::filesystem::current_path(data.Path());
    GameFiles::SetPlayerDirectory(player.Path());
}

GameDataBench::~GameDataBench()
{
    GameFiles::SetPlayerDirectory(previousPlayerDirectory);
    // The error_code form does not throw if the old directory is gone.
    std::error_code ignored;
    std::filesystem::current_path(previousDirectory, ignored);
}

std::string GameDataBench::LargestStandardLevel() const
{
    std::string largest;
    size_t most = 0;
    // The first number that cannot be read ends the search. On a tie the lower number wins; with
    // no level at all the result is empty.
    for (int n = 0;; ++n) {
        char path[32];
        std::snprintf(path, sizeof path, "levels/lev%04d.cfg", n);
        std::string text;
        if (!ReadEncryptedFile(path, text, levelFileKey))
            break;
        OConfig level;
        level.LoadFromText(text.c_str());
        const size_t cells = level.GetIntList("level.map", ',').size();
        if (cells > most) {
            most = cells;
            largest = path;
        }
    }
    return largest;
}
