/*
 * Puts together the data set the demo tests play on: the main configuration, the play clips and
 * four small levels compiled from text maps. FilesOf then serves the finished set from memory, so
 * a stage needs no files on disk.
 */
#include "tests/tools/DemoLevelSet.h"

#include <stdexcept>
#include <vector>

#include "tests/tools/PlaySet.h"
#include "tools/core/Producers.h"
#include "tools/levels/LevelCompiler.h"

const DataSet& DemoLevelSet()
{
    // Built on the first call and kept until the process ends. If the building throws, nothing is
    // kept and the next call starts again.
    static const DataSet set = [] {
        DataSet made;
        ProduceMainConfig(made);
        for (const auto& [path, bytes] : PlayClipSet().Files())
            made.Add(path, bytes);
        auto add = [&made](const std::string& map, int number, const std::string& path, const std::string& monsters) {
            std::string level;
            std::vector<std::string> problems;
            const std::string source = "theme cboard\nauthor Ann\nmap\n" + map + "end\n" + monsters;
            // A map that does not compile is a mistake in this code, so it throws with the
            // compiler's first problem and no test runs on a partial set.
            if (!LevelCompiler::Compile(source, number, level, problems))
                throw std::logic_error(path + " does not compile: " + problems.front());
            made.Add(path, level);
        };
        add("################\n#@.............#\n#..............#\n#..............#\n#..............#\n"
            "#..............#\n#..............#\n#..............#\n#..............#\n#..............#\n"
            "#.............X#\n################\n",
            2, DemoLevelPath, "");
        // Columns and rows count from 0 with the walls included: the 1 stands at column 9 of row
        // 5, which is the place its monster line names.
        add("################\n#@.......#.....#\n#........#.....#\n#........#.....#\n#........#.....#\n"
            "#........1.....#\n#........#.....#\n#........#.....#\n#........#.....#\n#........#.....#\n"
            "#........#....X#\n################\n",
            12, BarredLevelPath, "monster 9,5 aggressiveness 0 intellect 0\n");
        // 31 columns, of which 29 lie inside: 14 for each room and the open column 15 between
        // them.
        add("###############################\n#@............................#\n#.............................#\n"
            "#.............................#\n#.............................#\n#.............................#\n"
            "#.............................#\n#.............................#\n#.............................#\n"
            "#.............................#\n#............................X#\n###############################\n",
            13, TwoRoomLevelPath, "");
        // The wall's gap is at column 9 and the 3 stands at column 10, just inside a corridor one
        // cell high that ends at the exit in column 14.
        add("################\n#@.......#.....#\n#........#.....#\n#........#.....#\n#........#######\n"
            "#.........3...X#\n#........#######\n#........#.....#\n#........#.....#\n#........#.....#\n"
            "#........#.....#\n################\n",
            14, GuardedLevelPath, "monster 10,5 aggressiveness 2 intellect 5\n");
        return made;
    }();
    return set;
}

// The returned function refers to the set and does not copy it, so the set must outlive it. For an
// unknown path it returns false and leaves bytes as they were.
DataFileSource FilesOf(const DataSet& set)
{
    return [&set](const std::string& path, std::string& bytes) {
        const auto found = set.Files().find(path);
        if (found == set.Files().end())
            return false;
        bytes = found->second;
        return true;
    };
}
