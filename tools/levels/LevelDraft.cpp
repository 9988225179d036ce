/*
 * Turns a parsed LevelDraft into the config tree and file path of a standard level. It copies
 * values as they stand and checks none of them; LevelRules::Check does that on the finished tree.
 */
#include "tools/levels/LevelDraft.h"

#include <cstdio>

OConfig LevelDraft::ToConfig() const
{
    OConfig config;
    config.SetIntList("level.map", grid.codes.data(), static_cast<int>(grid.codes.size()), ',');
    config.SetInt("level.width", grid.width);
    config.SetString("level.theme", theme);
    config.SetString("level.ownername", author);
    for (const auto& [key, settings] : monsters) {
        config.SetInt(("aggressiveness." + key).c_str(), settings.aggressiveness);
        config.SetInt(("intellect." + key).c_str(), settings.intellect);
    }
    config.SetString("editor.set", "levels");
    config.SetInt("editor.num", number);
    return config;
}

std::string LevelDraft::Path() const
{
    return StandardLevelPath(number);
}

std::string StandardLevelPath(int number)
{
    // Number 7 gives "levels/lev0007.cfg"; 12345 simply widens the name, and the longest int still
    // fits.
    char path[32];
    std::snprintf(path, sizeof path, "levels/lev%04d.cfg", number);
    return path;
}
