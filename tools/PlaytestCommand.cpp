/*
 * Plays the scripted games on the levels of a data set and turns the outcome into an exit code.
 * Both RunPlaytest functions go through Play, which finds how many levels from number 0 on can be
 * played, fits the plan to that, runs it and prints the table. Levels left out are gathered as
 * error lines and written after the table, so the playable ones are still measured. The version
 * that takes a folder also times the run and checks the results against the targets.
 */
#include "tools/PlaytestCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/base/LevelSetNames.h"
#include "tools/demos/ForkPool.h"
#include "tools/demos/PlaytestTable.h"
#include "tools/demos/PlaytestTargets.h"
#include "tools/levels/LevelDraft.h"

namespace {

// Whether something stands under the level's name, whether it reads or not.
bool Stands(const DataFileSource& files, int number)
{
    std::string bytes;
    try {
        return files(StandardLevelPath(number), bytes);
    } catch (const std::runtime_error&) {
        // A file that throws when read is still there, and has to count so that it is reported as
        // left out.
        return true;
    }
}

// The levels from lev0000.cfg on that make a field: up to the first that is
// missing or does not. What was left out, and why, is in skipped.
struct PlayableLevels {
    // Also the number of the first level that cannot be played, as numbering starts at 0.
    int count = 0;
    std::string skipped;  // "error: " lines
};

PlayableLevels FindPlayableLevels(DemoStage& stage, const DataFileSource& files)
{
    PlayableLevels found;
    std::string why;
    bool missing = false;
    for (;; ++found.count) {
        std::string bytes;
        try {
            if (!files(StandardLevelPath(found.count), bytes)) {
                missing = true;
                why = "it is missing";
                break;
            }
            stage.MakeField(StandardLevelPath(found.count), DemoMode::Off, nullptr);
        } catch (const std::runtime_error& fault) {
            why = fault.what();
            break;
        }
    }
    const int first = found.count;
    // Searching down from the top number finds levels that lie beyond a gap. With 0 to 4 playable,
    // 5 missing and 8 the last one present, count is 5 and the error lines name 5, then 6 to 8.
    int highest = LevelSetNames::HighestNumber;
    while (highest > first && !Stands(files, highest))
        --highest;
    if (highest == first && missing)
        return found;  // the set ends there
    found.skipped = "error: " + StandardLevelPath(first) + " was not played: " + why + "\n";
    if (highest == first + 1)
        found.skipped += "error: " + StandardLevelPath(highest) + " was not played after it\n";
    else if (highest > first)
        found.skipped += "error: " + StandardLevelPath(first + 1) + " to " + StandardLevelPath(highest) +
                         " were not played after it\n";
    return found;
}

struct Played {
    int code = 1;
    std::vector<PlaytestLevel> levels;
};

Played Play(const DataFileSource& files, PlaytestPlan plan, std::ostream& out, std::ostream& err)
{
    Played played;
    DemoStage stage(files);
    const PlayableLevels playable = FindPlayableLevels(stage, files);
    std::string skipped = playable.skipped;
    // A plan of 0 levels asks for all of them. With 5 playable, a plan of 8 is cut to 5 and keeps
    // the error lines, so the code is 1; a plan of 5 drops them.
    if (plan.levels == 0 || plan.levels > playable.count)
        plan.levels = playable.count;
    else
        skipped.clear();  // the plan stops below what cannot be played
    if (plan.levels == 0) {
        err << (skipped.empty() ? "error: the data set has no " + StandardLevelPath(0) + "\n" : skipped);
        // Returns the code 1 that Played starts with, and no levels, which tells the folder
        // version to stop.
        return played;
    }
    char line[160];
    std::snprintf(line, sizeof line, "playtest: %d levels, seeds %u-%u, 3 lives, at most %d steps a game\n",
                  plan.levels, plan.firstSeed, plan.firstSeed + static_cast<uint32_t>(plan.seeds) - 1,
                  plan.stepLimit);
    out << line;
    played.levels = Playtest::Run(stage, plan);
    PlaytestTable::Print(played.levels, plan.firstSeed, out);
    err << skipped;
    played.code = skipped.empty() ? 0 : 1;
    return played;
}

}  // namespace

int RunPlaytest(const DataFileSource& files, PlaytestPlan plan, std::ostream& out, std::ostream& err)
{
    return Play(files, plan, out, err).code;
}

int RunPlaytest(const std::string& dir, std::ostream& out, std::ostream& err)
{
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        err << "error: " << dir << " is not a folder\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    PlaytestPlan plan;
    plan.workers = ForkPool::Cores();
    const Played played = Play(DemoStage::FilesUnder(dir), plan, out, err);
    if (played.levels.empty())
        return played.code;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    out << "played in " << ms / 1000.0 << " s by " << plan.workers << " processes\n";
    const std::vector<PlaytestTargets::Target> targets = PlaytestTargets::Check(played.levels);
    size_t missed = 0;
    // A target counts once, however many misses it lists.
    for (const PlaytestTargets::Target& target : targets)
        missed += target.misses.empty() ? 0 : 1;
    // Meeting the targets does not clear a 1 that came from skipped levels.
    if (missed == 0)
        return played.code;
    err << "error: " << missed << " of the " << targets.size() << " targets not met\n";
    return 1;
}
