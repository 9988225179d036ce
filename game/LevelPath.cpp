/*
 * Builds level file paths and takes them apart by fixed character positions. LevelNumberOf looks
 * at the digits alone, while IsLevelSetPath checks every part of the path and is the test for
 * outside input.
 */
#include "game/LevelPath.h"

#include <cstdio>

#include "engine/base/LevelSetNames.h"

namespace {

constexpr std::string_view Stem = "/lev";
constexpr std::string_view Suffix = ".cfg";
// Serves both sets because their names are equally long: 6 + 4 puts the number at 10, and the
// whole path is 18 characters.
constexpr size_t NumberAt = LevelSetNames::CustomSet.size() + Stem.size();
constexpr size_t NumberDigits = LevelSetNames::NumberDigits;
constexpr size_t PathLength = NumberAt + NumberDigits + Suffix.size();

bool IsPathOfSet(const std::string& path, std::string_view set)
{
    return IsLevelSetPath(path) && path.compare(0, set.size(), set) == 0;
}

}  // namespace

std::string LevelPathOf(std::string_view set, int number)
{
    char digits[16];
    // Pads with zeros but never shortens: 42 gives 0042, while 12345 keeps five digits and makes a
    // path that IsLevelSetPath refuses.
    std::snprintf(digits, sizeof digits, "%0*d", LevelSetNames::NumberDigits, number);
    return std::string(set).append(Stem).append(digits).append(Suffix);
}

int LevelNumberOf(const std::string& path)
{
    if (path.size() < NumberAt + NumberDigits)
        return -1;
    int number = 0;
    for (size_t i = NumberAt; i < NumberAt + NumberDigits; ++i) {
        const char c = path[i];
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool IsLevelSetPath(const std::string& path)
{
    // The exact length comes first, so the fixed positions used below all lie inside the path.
    if (path.size() != PathLength || LevelNumberOf(path) < 0)
        return false;
    const std::string_view start = std::string_view(path).substr(0, NumberAt);
    const std::string_view set = start.substr(0, LevelSetNames::CustomSet.size());
    if ((set != LevelSetNames::StandardSet && set != LevelSetNames::CustomSet) || start.substr(set.size()) != Stem)
        return false;
    return path.compare(NumberAt + NumberDigits, std::string::npos, Suffix) == 0;
}

bool IsCustomLevelPath(const std::string& path)
{
    return IsPathOfSet(path, LevelSetNames::CustomSet);
}
