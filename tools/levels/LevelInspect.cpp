/*
 * Prints a level's tree as text for a person to read, going from its header values to code counts,
 * monsters, difficulty, the drawn map and last the rule check. The values are read straight from
 * the tree, so a broken level is still listed as far as it goes. What needs cell coordinates is
 * printed only when the codes fill whole rows; the counts and LevelRules::Check run either way.
 */
#include "tools/levels/LevelInspect.h"

#include <map>

#include "engine/config/OConfig.h"
#include "game/CellCode.h"
#include "tools/levels/LevelDifficulty.h"
#include "tools/levels/LevelGrid.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelSymbols.h"

namespace {

std::string SettingOf(OConfig& level, const std::string& key)
{
    // The error flag is read right after GetInt because it tells about that read. It separates a
    // missing setting, shown as "none", from a stored 0.
    const int value = level.GetInt(key.c_str(), 0);
    return level.error ? "none" : std::to_string(value);
}

}  // namespace

void InspectLevel(OConfig& level, const std::string& path, std::ostream& out)
{
    LevelGrid grid;
    grid.codes = level.GetIntList("level.map", ',');
    grid.width = level.GetInt("level.width", 0);
    const std::string theme = level.GetString("level.theme", "");
    const std::string owner = level.GetString("level.ownername", "");
    const std::string set = level.GetString("editor.set", "");
    const int number = level.GetInt("editor.num", 0);
    // The width is tested first so that the remainder is never taken by zero. An empty map would
    // pass the remainder test, hence its own condition.
    const bool wholeRows = grid.width > 0 && !grid.codes.empty() && grid.codes.size() % static_cast<size_t>(grid.width) == 0;
    if (!wholeRows) {
        out << "level cells=" << grid.codes.size() << " width=" << grid.width;
    } else {
        grid.height = static_cast<int>(grid.codes.size() / static_cast<size_t>(grid.width));
        out << "level size=" << grid.width << 'x' << grid.height;
        // Neighbouring rooms share a wall line, so one column and one row are taken off before
        // dividing: 31 x 23 cells give 30 / 15 = 2 by 22 / 11 = 2 rooms. Other sizes get no room
        // count.
        if (LevelGrid::IsValidWidth(grid.width) && LevelGrid::IsValidHeight(grid.height))
            out << " rooms=" << (grid.width - 1) / LevelGrid::kRoomColumns << 'x' << (grid.height - 1) / LevelGrid::kRoomRows;
    }
    out << " theme=" << theme << " owner=\"" << owner << "\" set=" << set << " number=" << number << '\n';

    // The ordered map lists the codes in rising order, whatever their order in the level.
    std::map<int, int> counts;
    for (int code : grid.codes)
        ++counts[code];
    for (const auto& [code, count] : counts) {
        const CellCodeInfo* info = CellCodeInfoOf(code);
        out << "code " << code << ' ' << (info ? info->name : "unknown") << " count=" << count << '\n';
    }
    // At needs a valid width and height, and height stays 0 unless the rows are whole.
    if (wholeRows) {
        for (int row = 0; row < grid.height; ++row) {
            for (int column = 0; column < grid.width; ++column) {
                const int code = grid.At(column, row);
                if (!IsMonsterCode(code))
                    continue;
                const std::string key = CellKey(column, row);
                out << "monster " << column << ',' << row << ' ' << CellCodeInfoOf(code)->name
                    << " aggressiveness=" << SettingOf(level, "aggressiveness." + key)
                    << " intellect=" << SettingOf(level, "intellect." + key) << '\n';
            }
        }
        out << LevelDifficulty::Of(level).Text() << '\n';
        out << "map\n";
        for (int row = 0; row < grid.height; ++row) {
            for (int column = 0; column < grid.width; ++column)
                out << LevelSymbols::SymbolOf(grid.At(column, row));
            out << '\n';
        }
    }
    // The check reads the map from the tree again, so it does not depend on the grid built here.
    const std::vector<std::string> problems = LevelRules::Check(level, path);
    if (problems.empty())
        out << "check ok\n";
    for (const std::string& problem : problems)
        out << "check: " << problem << '\n';
}
