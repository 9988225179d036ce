// The standard levels "levels/lev0000.cfg" upwards, compiled from their
// text sources tools/levels/lev0000.txt upwards. The build stops on a
// source that breaks a rule, naming it and every problem, on a set whose
// difficulty does not run as LevelCurve wants, and on one that repeats
// itself (LevelVariety).

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/config/OConfig.h"
#include "tools/core/DataSet.h"
#include "tools/levels/LevelCompiler.h"
#include "tools/levels/LevelCurve.h"
#include "tools/levels/LevelDifficulty.h"
#include "tools/levels/LevelSources.h"
#include "tools/levels/LevelVariety.h"
#include "tools/core/Producers.h"

namespace {

std::string SourceName(int number)
{
    char name[32];
    // The number is padded to four digits, so 7 gives "lev0007.txt", the form the check in
    // ProduceStandardLevels compares with.
    std::snprintf(name, sizeof name, "lev%04d.txt", number);
    return name;
}

}  // namespace

// Works in two stages: each source is compiled and added to out on its own, then the difficulties
// and grids gathered on the way are judged as a set. Any failure is thrown as one runtime_error. A
// throw from the set checks comes after the files were added, so out is complete only when this
// returns.
void ProduceStandardLevels(DataSet& out)
{
    const std::vector<LevelSourceFile>& sources = StandardLevelSources();
    if (sources.empty())
        throw std::runtime_error("no standard level sources (tools/levels/lev0000.txt upwards)");
    std::vector<LevelDifficulty> difficulties;
    std::vector<LevelGrid> grids;
    for (size_t i = 0; i < sources.size(); ++i) {
        const int number = static_cast<int>(i);
        // The position in the list is the level number. If lev0003.txt were missing, lev0004.txt
        // would stand at index 3 and be reported here, before it could be compiled under the wrong
        // number.
        if (sources[i].name != SourceName(number))
            throw std::runtime_error("tools/levels/" + std::string(sources[i].name) + " stands where " +
                                     SourceName(number) + " belongs: the levels are numbered without gaps");
        std::string file;
        std::vector<std::string> problems;
        if (!LevelCompiler::Compile(sources[i].text, number, file, problems)) {
            std::string message = "tools/levels/" + std::string(sources[i].name) + ":";
            for (const std::string& problem : problems)
                message += "\n  " + problem;
            throw std::runtime_error(message);
        }
        // Compile gives only the file's bytes, so the text is read again as a draft for the grid
        // and the config tree. Compile has accepted the text by now, and problems is not looked at
        // again.
        LevelDraft draft;
        LevelCompiler::Draft(sources[i].text, number, draft, problems);
        OConfig tree = draft.ToConfig();
        // Both lists grow once per level, so an index in either is a level number.
        difficulties.push_back(LevelDifficulty::Of(tree));
        grids.push_back(draft.grid);
        out.Add(StandardLevelPath(number), std::move(file));
    }
    const std::vector<std::string> curve = LevelCurve::Check(difficulties);
    if (!curve.empty()) {
        std::string message = "tools/levels: the difficulty does not rise as it should:";
        for (const std::string& problem : curve)
            message += "\n  " + problem;
        // One level's figure says little alone, so the message lists them all in level order.
        message += "\n  the figures from lev0000.txt on:";
        for (const LevelDifficulty& difficulty : difficulties)
            message += " " + std::to_string(difficulty.figure);
        throw std::runtime_error(message);
    }
    const std::vector<std::string> variety = LevelVariety::Check(grids);
    if (!variety.empty()) {
        std::string message = "tools/levels: the levels repeat themselves:";
        for (const std::string& problem : variety)
            message += "\n  " + problem;
        throw std::runtime_error(message);
    }
}
