/*
 * Keeps which level numbers of the custom set stand, as one flag per number filled from a folder
 * listing. The searches for free and standing numbers go through Has, which answers false outside
 * the range.
 */
#include "game/CustomSetNumbers.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/base/GameFiles.h"
#include "game/LevelPath.h"

CustomSetNumbers CustomSetNumbers::Listed()
{
    CustomSetNumbers numbers;
    const std::string folder(LevelSetNames::CustomSet);
    const std::vector<std::string> names = GameFiles::ListFolder(folder, &numbers.whole);
    if (!numbers.whole)
        numbers.why = folder + " could not be listed (" + std::strerror(errno) + ")";
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        if (IsCustomLevelPath(path))
            numbers.Mark(LevelNumberOf(path), true);
    }
    return numbers;
}

bool CustomSetNumbers::Has(int number) const
{
    return number >= 0 && number <= LevelSetNames::HighestNumber && standing[static_cast<size_t>(number)];
}

void CustomSetNumbers::Mark(int number, bool on)
{
    if (number >= 0 && number <= LevelSetNames::HighestNumber)
        standing[static_cast<size_t>(number)] = on;
}

int CustomSetNumbers::FirstFreeAbove(int after) const
{
    // Ends even on a full set, because Has is false past HighestNumber; the result may then be
    // HighestNumber + 1. With 0, 1 and 3 standing, -1 gives 2.
    int n = after + 1;
    while (Has(n))
        ++n;
    return n;
}

int CustomSetNumbers::FirstStandingAbove(int after) const
{
    for (int n = after + 1; n <= LevelSetNames::HighestNumber; ++n) {
        if (Has(n))
            return n;
    }
    return -1;
}
