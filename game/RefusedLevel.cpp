/*
 * Moves a refused level file of the custom set to a spare name and reports the outcome on standard
 * error; any other path, or a missing file, returns silently.
 */
#include "game/RefusedLevel.h"

#include <cstdio>

#include "engine/base/GameFiles.h"
#include "engine/base/SetAside.h"
#include "game/LevelPath.h"

void SetAsideRefusedLevel(const std::string& path)
{
    if (!IsCustomLevelPath(path) || !GameFiles::Exists(path))
        return;
    std::string why;
    const std::string aside = SetAside::Move(path, &why);
    // An empty name means the move failed, and why then holds the reason.
    if (aside.empty())
        std::fprintf(stderr, "%s was refused and could not be set aside (%s)\n", GameFiles::PathOf(path).c_str(),
                     why.c_str());
    else
        std::fprintf(stderr, "%s was refused: kept as %s\n", GameFiles::PathOf(path).c_str(),
                     GameFiles::PathOf(aside).c_str());
}
