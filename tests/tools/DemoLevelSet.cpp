#include "tests/tools/DemoLevelSet.h"

#include <stdexcept>
#include <vector>

#include "tests/tools/PlaySet.h"
#include "tools/core/Producers.h"
#include "tools/levels/LevelCompiler.h"

const DataSet& DemoLevelSet()
{
    static const DataSet set = [] {
        DataSet made;
        ProduceMainConfig(made);
        for (const auto& [path, bytes] : PlayClipSet().Files())
            made.Add(path, bytes);
        const std::string source =
            "theme cboard\nauthor Ann\nmap\n"
            "################\n#@.............#\n#..............#\n#..............#\n#..............#\n"
            "#..............#\n#..............#\n#..............#\n#..............#\n#..............#\n"
            "#.............X#\n################\nend\n";
        std::string level;
        std::vector<std::string> problems;
        if (!LevelCompiler::Compile(source, 2, level, problems))
            throw std::logic_error("the demo test level does not compile: " + problems.front());
        made.Add(DemoLevelPath, level);
        return made;
    }();
    return set;
}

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
