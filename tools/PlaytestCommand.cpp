#include "tools/PlaytestCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "tools/demos/ForkPool.h"
#include "tools/demos/PlaytestTable.h"
#include "tools/levels/LevelDraft.h"

namespace {

int CountLevels(const DataFileSource& files)
{
    int count = 0;
    std::string bytes;
    while (files(StandardLevelPath(count), bytes))
        ++count;
    return count;
}

}  // namespace

int RunPlaytest(const DataFileSource& files, PlaytestPlan plan, std::ostream& out, std::ostream& err)
{
    DemoStage stage(files);
    if (plan.levels == 0)
        plan.levels = CountLevels(files);
    if (plan.levels == 0) {
        err << "error: the data set has no " << StandardLevelPath(0) << '\n';
        return 1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "playtest: %d levels, seeds %u-%u, 3 lives, at most %d steps a game\n",
                  plan.levels, plan.firstSeed, plan.firstSeed + static_cast<uint32_t>(plan.seeds) - 1,
                  plan.stepLimit);
    out << line;
    PlaytestTable::Print(Playtest::Run(stage, plan), plan.firstSeed, out);
    return 0;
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
    const int code = RunPlaytest(DemoStage::FilesUnder(dir), plan, out, err);
    if (code == 0) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        out << "played in " << ms / 1000.0 << " s by " << plan.workers << " processes\n";
    }
    return code;
}
