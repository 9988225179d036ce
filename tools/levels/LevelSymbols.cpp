/*
 * Translates between level characters and cell codes through one table, which CodeOf, SymbolOf and
 * Legend each search or walk from the top. Keeping both directions on the same pairs means a
 * symbol added once can be read, written and listed.
 */
#include "tools/levels/LevelSymbols.h"

#include <array>
#include <utility>

#include "game/CellCode.h"

namespace {

using namespace CellCode;

// The size must match the number of pairs: one too many would leave a zero-filled pair that the
// lookups treat as a real symbol. Each character and each code stands here once, since a search
// stops at its first match.
constexpr std::array<std::pair<char, int>, 34> kSymbols = {{
    {'#', SolidWall},
    {'.', Floor},
    {'o', Goodie},
    {'@', Hero},
    {'%', BreakableWall},
    {'L', ExtraLife},
    {'h', SmallHealth},
    {'H', BigHealth},
    {'r', SmallArmour},
    {'R', BigArmour},
    {'M', MegaPack},
    {'=', ReinforcedWall},
    {'I', InvulnerabilityPowerUp},
    {'S', SpeedUp},
    {'X', Exit},
    {'a', Key1},
    {'b', Key2},
    {'c', Key3},
    {'A', Door1},
    {'B', Door2},
    {'C', Door3},
    {'^', Trap},
    {'1', Monster1},
    {'2', Monster2},
    {'3', Monster3},
    {'4', Monster4},
    {'5', Monster5},
    {'6', Monster6},
    {'7', Monster7},
    {'8', Monster8},
    {'>', RangePowerUp},
    {'*', BlastPowerUp},
    {'F', FreezePowerUp},
    {'N', MonsterNest},
}};

}  // namespace

namespace LevelSymbols {

int CodeOf(char symbol)
{
    for (const auto& [c, code] : kSymbols)
        if (c == symbol)
            return code;
    return -1;
}

char SymbolOf(int code)
{
    for (const auto& [c, known] : kSymbols)
        if (known == code)
            return c;
    return '?';
}

std::string Legend()
{
    std::string legend;
    for (const auto& [c, code] : kSymbols) {
        legend += c;
        legend += '=';
        legend += CellCodeInfoOf(code)->name;
        legend += '\n';
    }
    return legend;
}

}  // namespace LevelSymbols
