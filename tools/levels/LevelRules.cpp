/*
 * Checks a level's tree against the rules and returns a message for each breach, a few per rule at
 * most. Check first looks at the identity, then builds the grid in stages and returns early when
 * the map, its size or its codes are unfit, since the later checks read cells by coordinates and
 * by code. After that come the ring, the borders, the hero, the monsters and the exit, with
 * LevelFairness last. All of them add to one Problems object, whose Done closes the list.
 */
#include "tools/levels/LevelRules.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/config/OConfig.h"
#include "game/CellCode.h"
#include "tools/levels/LevelFairness.h"
#include "tools/levels/LevelGrid.h"
#include "tools/levels/LevelRoute.h"
#include "tools/core/TileSetLayout.h"

namespace {

// Collects the messages, at most a few per rule.
class Problems {
public:
    static constexpr int kPerRule = 4;

    void Add(const std::string& rule, const std::string& message)
    {
        // The count goes on after the limit, because Done needs the total to say how many were
        // held back.
        if (++counts[rule] <= kPerRule)
            messages.push_back(message);
    }
    // Six breaches of "ring" give four messages and then "... and 2 more of: ring". These closing
    // lines come after all messages, in order of rule name. The list is moved out, so Done is to
    // be called once, at the end.
    std::vector<std::string> Done()
    {
        for (const auto& [rule, count] : counts)
            if (count > kPerRule)
                messages.push_back("... and " + std::to_string(count - kPerRule) + " more of: " + rule);
        return std::move(messages);
    }
private:
    std::vector<std::string> messages;
    std::map<std::string, int> counts;
};

std::string Cell(int column, int row)
{
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// A breakable wall is not counted here, so on a room border CheckBorders treats it as an opening.
// LevelFairness and LevelRoute do count it as a wall.
bool IsWall(int code)
{
    return code == CellCode::SolidWall || code == CellCode::ReinforcedWall;
}

bool IsKnownTheme(const std::string& theme)
{
    for (const char* name : TileSetLayout::kThemeNames)
        if (theme == name)
            return true;
    return false;
}

// A whole non-negative decimal, as the level writer stores its ints.
bool PlainNumber(const OConfig& level, const std::string& key, int low, int high)
{
    // Reads the stored text itself, so a missing or malformed entry is told apart from a valid 0.
    auto found = level.entries.find(key);
    if (found == level.entries.end())
        return false;
    const std::string& text = found->second;
    // At most three digits keep stoi from overflowing, and the digit test refuses signs and
    // blanks: "-1" and " 3" fail, while "007" passes as 7.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int value = std::stoi(text);
    return value >= low && value <= high;
}

void CheckIdentity(OConfig& level, const std::string& path, Problems& problems)
{
    const std::string theme = level.GetString("level.theme", "");
    // The error flag has to be looked at before the next read, as it tells about the latest one.
    if (level.error)
        problems.Add("theme", "no \"level.theme\"");
    else if (!IsKnownTheme(theme))
        problems.Add("theme", "the theme \"" + theme + "\" is none of cboard, badcboard, newboard, u1, u2");
    // Only the presence of the owner matters, so the value is dropped; an empty name that is
    // present is not reported here.
    level.GetString("level.ownername", "");
    if (level.error)
        problems.Add("owner", "no \"level.ownername\"");
    const std::string set = level.GetString("editor.set", "");
    // Both flags are saved because the second read would replace the first one's error.
    const bool noSet = level.error;
    const int number = level.GetInt("editor.num", 0);
    const bool noNumber = level.error;
    char named[64];
    // Set "levels" with number 7 gives "levels/lev0007.cfg". The path is compared letter for
    // letter, so the caller must pass it in this same form, relative to the data set. A name too
    // long for the buffer is cut and then does not match a longer path.
    std::snprintf(named, sizeof named, "%s/lev%04d.cfg", set.c_str(), number);
    if (noSet || noNumber)
        problems.Add("identity", "no \"editor.set\" and \"editor.num\" naming the file");
    else if (named != path)
        problems.Add("identity", "\"editor.set\" and \"editor.num\" name " + std::string(named) + ", not " + path);
}

void CheckRing(const LevelGrid& grid, Problems& problems)
{
    for (int row = 0; row < grid.height; ++row)
        for (int column = 0; column < grid.width; ++column)
            if (grid.OnOuterRing(column, row) && grid.At(column, row) != CellCode::SolidWall)
                problems.Add("ring", Cell(column, row) + " on the outer ring is not solid wall");
}

void CheckBorders(const LevelGrid& grid, Problems& problems)
{
    // The outer ring is left to CheckRing. Staying one cell inside it also means that both
    // neighbours of an opening lie on the map.
    for (int row = 1; row < grid.height - 1; ++row) {
        for (int column = 1; column < grid.width - 1; ++column) {
            const bool onColumnLine = grid.OnInnerColumnLine(column);
            const bool onRowLine = grid.OnInnerRowLine(row);
            const int code = grid.At(column, row);
            // A hero on a border line is passed over because Check reports him under the "hero"
            // rule.
            if ((!onColumnLine && !onRowLine) || IsWall(code) || code == CellCode::Hero)
                continue;
            // At a crossing there is no single direction through the wall, so the neighbours are
            // not looked at.
            if (onColumnLine && onRowLine) {
                problems.Add("crossing", "the opening at " + Cell(column, row) + " is where two room borders cross");
                continue;
            }
            const int beside[2][2] = {{onColumnLine ? column - 1 : column, onColumnLine ? row : row - 1},
                                      {onColumnLine ? column + 1 : column, onColumnLine ? row : row + 1}};
            for (const auto& cell : beside) {
                const int neighbour = grid.At(cell[0], cell[1]);
                // The hero gets a message of his own, although his cell would fail the floor test
                // as well.
                if (neighbour == CellCode::Hero)
                    problems.Add("opening", "the hero starts at " + Cell(cell[0], cell[1]) + ", beside the opening at " +
                                                Cell(column, row) + ", where its passage marker goes");
                else if (neighbour != CellCode::Floor || grid.OnBorder(cell[0], cell[1]))
                    problems.Add("opening", "the opening at " + Cell(column, row) + " needs free floor at " +
                                                Cell(cell[0], cell[1]) + " for its passage marker");
            }
        }
    }
}

// Works in both directions: each monster on the map must have its two settings, then each setting
// in the tree must belong to a monster on the map.
void CheckMonsters(OConfig& level, const LevelGrid& grid, Problems& problems)
{
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            if (!IsMonsterCode(grid.At(column, row)))
                continue;
            const std::string key = CellKey(column, row);
            if (!PlainNumber(level, "aggressiveness." + key, 0, 4))
                problems.Add("aggressiveness", "the monster at " + Cell(column, row) + " has no aggressiveness 0 to 4");
            if (!PlainNumber(level, "intellect." + key, 0, 9))
                problems.Add("intellect", "the monster at " + Cell(column, row) + " has no intellect 0 to 9");
        }
    }
    const std::vector<std::string> listed = level.ChildKeys("aggressiveness");
    for (const char* group : {"aggressiveness", "intellect"}) {
        for (const std::string& key : level.ChildKeys(group)) {
            int column = 0, row = 0;
            // The key must parse and lie inside the grid before At may be called in the next
            // branch. A setting gets one message at most, for the first test it fails.
            if (!ParseCellKey(key, column, row) || !grid.Inside(column, row))
                problems.Add("settings", std::string("\"") + group + "." + key + "\" names no cell of the map");
            else if (!IsMonsterCode(grid.At(column, row)))
                problems.Add("settings", std::string(group) + " for " + Cell(column, row) + ", where no monster starts");
            else if (std::string(group) == "intellect" && std::find(listed.begin(), listed.end(), key) == listed.end())
                problems.Add("settings", "intellect for " + Cell(column, row) + " without its aggressiveness");
        }
    }
}

}  // namespace

std::vector<std::string> LevelRules::Check(OConfig& level, const std::string& path)
{
    Problems problems;
    // Comes before the map checks, so that a wrong name or theme is reported even when the map is
    // unusable.
    CheckIdentity(level, path, problems);

    LevelGrid grid;
    grid.codes = level.GetIntList("level.map", ',');
    if (level.error || grid.codes.empty()) {
        problems.Add("map", "no \"level.map\"");
        return problems.Done();
    }
    grid.width = level.GetInt("level.width", 0);
    // The width must be above zero before the remainder is taken: zero would divide by zero, and a
    // negative one would become a huge unsigned number.
    if (level.error || grid.width <= 0 || grid.codes.size() % static_cast<size_t>(grid.width) != 0) {
        problems.Add("map", "\"level.map\" of " + std::to_string(grid.codes.size()) +
                                " cells is not whole rows of \"level.width\" " + std::to_string(grid.width));
        return problems.Done();
    }
    grid.height = static_cast<int>(grid.codes.size() / static_cast<size_t>(grid.width));
    // A map of 713 cells with width 31 is 23 high and passes, as 31 = 16 + 15 and 23 = 12 + 11.
    // The border checks rely on this, since they find wall lines by multiples of 15 and 11.
    if (!LevelGrid::IsValidWidth(grid.width) || !LevelGrid::IsValidHeight(grid.height)) {
        problems.Add("size", std::to_string(grid.width) + " x " + std::to_string(grid.height) +
                                 " cells is not whole rooms (16 + 15 k by 12 + 11 m)");
        return problems.Done();
    }
    // All cells are looked at before giving up, so several wrong codes show in one run. The checks
    // that follow then see only codes a level file may hold.
    bool strangeCodes = false;
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            const CellCodeInfo* info = CellCodeInfoOf(grid.At(column, row));
            if (!info || !info->inLevelFile) {
                problems.Add("codes", Cell(column, row) + " holds code " + std::to_string(grid.At(column, row)) +
                                          ", which a level file may not hold");
                strangeCodes = true;
            }
        }
    }
    if (strangeCodes)
        return problems.Done();

    CheckRing(grid, problems);
    CheckBorders(grid, problems);
    // With several heroes the position kept is the last one's, so it is used below only when
    // heroes is 1.
    int heroes = 0, heroColumn = 0, heroRow = 0;
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            if (grid.At(column, row) != CellCode::Hero)
                continue;
            ++heroes;
            heroColumn = column;
            heroRow = row;
            if (grid.OnBorder(column, row))
                problems.Add("hero", "the hero starts on a border at " + Cell(column, row));
        }
    }
    if (heroes != 1)
        problems.Add("hero", heroes == 0 ? "no hero" : std::to_string(heroes) + " heroes, where one belongs");
    CheckMonsters(level, grid, problems);
    // The chain goes from the coarsest fault to the finest and stops at the first: no exit, an
    // exit out of reach, then fairness. The reach test lets the hero cross traps; needing to do so
    // is a fairness matter, and only for the set "levels".
    if (std::find(grid.codes.begin(), grid.codes.end(), CellCode::Exit) == grid.codes.end())
        problems.Add("exit", "no exit");
    else if (heroes == 1 && !LevelRoute::ExitReachable(grid, heroColumn, heroRow))
        problems.Add("exit", "the hero cannot reach an exit (each door needs its key first)");
    else if (heroes == 1 && level.GetString("editor.set", "") == "levels")
        for (const LevelFairness::Problem& problem :
             LevelFairness::Check(level, grid, heroColumn, heroRow, level.GetInt("editor.num", 0)))
            problems.Add(problem.rule, problem.message);
    return problems.Done();
}
