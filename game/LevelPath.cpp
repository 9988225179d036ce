#include "game/LevelPath.h"

#include <cstdio>

namespace {

constexpr size_t NumberAt = 10;
constexpr size_t NumberDigits = 4;
constexpr char Suffix[] = ".cfg";
constexpr size_t PathLength = NumberAt + NumberDigits + sizeof Suffix - 1;

}  // namespace

std::string LevelPathOf(const std::string& set, int number)
{
    char tail[32];
    std::snprintf(tail, sizeof tail, "/lev%04d.cfg", number);
    return set + tail;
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
    if (path.size() != PathLength || LevelNumberOf(path) < 0)
        return false;
    if (path.compare(0, NumberAt, "levels/lev") != 0 && path.compare(0, NumberAt, "custom/lev") != 0)
        return false;
    return path.compare(NumberAt + NumberDigits, std::string::npos, Suffix) == 0;
}
