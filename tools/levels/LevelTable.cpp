/*
 * Prints a table of the built-in level sources and then how far the set repeats itself. Each
 * source is compiled to a draft, whose config gives the difficulty figures and whose grid is kept
 * until the loop ends. The kept grids then go to LevelVariety together, because repetition can
 * only be measured over the whole set. A source's index serves as its level number throughout.
 */
#include "tools/levels/LevelTable.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/config/OConfig.h"
#include "game/CellCode.h"
#include "tools/levels/LevelCompiler.h"
#include "tools/levels/LevelDifficulty.h"
#include "tools/levels/LevelSources.h"
#include "tools/levels/LevelVariety.h"

namespace {

// "Title" of the first "// Level N: Title" line, or "".
std::string TitleOf(const std::string& source)
{
    std::istringstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        // A search from the end limited to position 0 can match only at the start of the line, so
        // this is a prefix test.
        if (line.rfind("// Level ", 0) != 0)
            continue;
        const size_t colon = line.find(": ");
        // Skips the colon and the space: "// Level 3: Cellar" gives "Cellar". The first matching
        // line decides, so one without ": " gives an empty title and later lines are not tried.
        return colon == std::string::npos ? "" : line.substr(colon + 2);
    }
    return "";
}

}  // namespace

void PrintStandardLevelTable(std::ostream& out)
{
    const std::vector<LevelSourceFile>& sources = StandardLevelSources();
    std::vector<LevelGrid> grids;
    char line[256];
    std::snprintf(line, sizeof line, "%-3s %-20s %-9s %-5s %6s %5s %8s %6s %5s %5s %7s\n", "n", "title", "theme",
                  "rooms", "figure", "route", "monsters", "weight", "traps", "onway", "pickups");
    out << line;
    for (size_t n = 0; n < sources.size(); ++n) {
        LevelDraft draft;
        std::vector<std::string> problems;
        const std::string title = TitleOf(sources[n].text);
        if (!LevelCompiler::Draft(sources[n].text, static_cast<int>(n), draft, problems)) {
            out << n << ' ' << title << ": " << (problems.empty() ? "does not compile" : problems.front()) << '\n';
            // A failed level still takes its place, because LevelVariety uses the index in grids
            // as the level number. Without this the levels after it would be named one too low.
            grids.push_back(draft.grid);
            continue;
        }
        OConfig tree = draft.ToConfig();
        const LevelDifficulty difficulty = LevelDifficulty::Of(tree);
        int monsters = 0, traps = 0;
        for (int code : draft.grid.codes) {
            monsters += IsMonsterCode(code);
            traps += code == CellCode::Trap;
        }
        // Neighbouring rooms share a border line, so a grid has one line more than its rooms times
        // their size. With kRoomRows at 11, a height of 23 gives (23 - 1) / 11 = 2 rooms.
        const std::string rooms = std::to_string((draft.grid.width - 1) / LevelGrid::kRoomColumns) + "x" +
                                  std::to_string((draft.grid.height - 1) / LevelGrid::kRoomRows);
        // The title is cut to 20 characters as well as padded to 20, so a long one cannot push the
        // later columns out of line with the heading.
        std::snprintf(line, sizeof line, "%-3zu %-20.20s %-9s %-5s %6d %5d %8d %6.1f %5d %5d %7.0f\n", n, title.c_str(),
                      draft.theme.c_str(), rooms.c_str(), difficulty.figure, difficulty.route, monsters,
                      difficulty.monsters, traps, difficulty.routeTraps, difficulty.pickUps);
        out << line;
        grids.push_back(draft.grid);
    }
    const LevelVariety::Measure variety = LevelVariety::Of(grids);
    const LevelVariety::Limits limits;
    out << "shared rooms " << variety.sharedRooms << " (at most " << limits.sharedRooms << ")\n";
    for (const std::vector<LevelVariety::Room>& where : variety.recurring) {
        out << "  " << LevelVariety::Name(where.front()) << " recurs in";
        for (size_t k = 1; k < where.size(); ++k)
            out << (k > 1 ? ", " : " ") << LevelVariety::Name(where[k]);
        out << '\n';
    }
    // Stays -1 when no two levels have the same size, and then there is no pair to name.
    if (variety.first >= 0) {
        std::snprintf(line, sizeof line, "most alike lev%04d.txt and lev%04d.txt %.2f (at most %.2f)\n", variety.first,
                      variety.second, variety.alike, limits.mostAlike);
        out << line;
    }
    // The list is sorted with the most alike pair first, so its front is the one closest to the
    // limit or furthest past it.
    if (!variety.alikeRooms.empty()) {
        std::snprintf(line, sizeof line, " (less than %.2f)\n", limits.roomsAlike);
        out << "most alike rooms " << LevelVariety::Describe(variety.alikeRooms.front()) << line;
    }
    if (!variety.startPlaces.empty()) {
        const LevelVariety::SharedStart& place = variety.startPlaces.front();
        // Of adds to both start lists for each hero it finds, so this list has a front whenever
        // startPlaces has one.
        const LevelVariety::SharedStart& room = variety.startRooms.front();
        std::snprintf(line, sizeof line,
                      "starts: %zu levels on cell %d,%d of their room (at most %d), %zu in room %d,%d (at most %d); "
                      "%zu cells and %zu rooms in use\n",
                      place.levels.size(), place.column, place.row, limits.sameStartPlace, room.levels.size(),
                      room.column, room.row, limits.sameStartRoom, variety.startPlaces.size(),
                      variety.startRooms.size());
        out << line;
    }
    std::snprintf(line, sizeof line,
                  "goodies: %d, %d (%.0f%%) on the two rows inside a room's top or bottom wall (at most %.0f%%)\n",
                  variety.goodies, variety.framedGoodies, variety.FramedShare() * 100, limits.framedGoodies * 100);
    out << line;
}
