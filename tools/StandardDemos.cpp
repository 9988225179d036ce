// The demos "demo/demo00.cfg" upwards that attract mode plays: each the
// recording of a scripted player on a standard level, made on the data set
// built so far (its main configuration, clips and levels), so it replays on
// exactly what ships.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "tools/DataSet.h"
#include "tools/DemoRecorder.h"
#include "tools/DemoStage.h"
#include "tools/LevelDraft.h"
#include "tools/Producers.h"
#include "tools/ScriptedPlayer.h"
#include "tools/StandardDemoList.h"

void ProduceDemos(DataSet& out)
{
    const DataSet& built = out;
    DemoStage stage([&built](const std::string& path, std::string& bytes) {
        const auto found = built.Files().find(path);
        if (found == built.Files().end())
            return false;
        bytes = found->second;
        return true;
    });
    for (const StandardDemo& demo : StandardDemos()) {
        ScriptedPlayer player(demo.collectTicks, demo.minimumTicks);
        const DemoRecorder::Take take =
            DemoRecorder::Record(stage, StandardLevelPath(demo.level), demo.seed, player, demo.tickLimit);
        if (take.ticks < demo.minimumTicks)
            throw std::runtime_error("the demo " + StandardDemoPath(demo.number) + " lasts only " +
                                     std::to_string(take.ticks) + " steps");
        out.Add(StandardDemoPath(demo.number), take.file);
    }
}
