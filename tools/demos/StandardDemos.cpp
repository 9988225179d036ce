// The demos "demo/demo00.cfg" upwards that attract mode plays: each the
// recording of a scripted player on a standard level, made on the data set
// built so far (its main configuration, clips and levels), so it replays on
// exactly what ships.

#include "tools/demos/StandardDemos.h"

#include <stdexcept>
#include <string>

#include "engine/config/OConfig.h"
#include "tools/core/DataSet.h"
#include "tools/demos/DemoRecorder.h"
#include "tools/demos/DemoStage.h"
#include "tools/levels/LevelDraft.h"
#include "tools/core/Producers.h"
#include "tools/demos/ScriptedPlayer.h"

namespace {

// A demo is worth showing when its monsters moved, shot and bred.
bool ShowsTheMonsters(const std::string& file)
{
    OConfig demo;
    demo.LoadFromText(file.c_str());
    for (const char* key : {"etick", "btick", "ntick"}) {
        if (demo.GetIntList(key, ' ').empty())
            return false;
    }
    return true;
}

}  // namespace

StandardDemoTake RecordStandardDemo(DemoStage& stage, const StandardDemo& demo)
{
    const std::string level = StandardLevelPath(demo.level);
    std::string refusal;
    for (int k = 0; k < DemoSeedTries; ++k) {
        const uint32_t seed = demo.firstSeed + static_cast<uint32_t>(k);
        ScriptedPlayer player(demo.collectTicks, DemoMinimumTicks);
        try {
            const DemoRecorder::Limits limits{DemoTickLimit, DemoStillLimit, DemoRoomLimit, DemoKeyLimit};
            const DemoRecorder::Take take = DemoRecorder::Record(stage, level, seed, player, limits);
            if (take.ticks < DemoMinimumTicks)
                refusal = "the hero reached the exit after " + std::to_string(take.ticks) + " steps";
            else if (!ShowsTheMonsters(take.file))
                refusal = "the monsters did not move, shoot and give birth";
            else
                return {take.file, seed, take.ticks, take.stillTicks, take.roomTicks, take.keyBurst};
        } catch (const std::runtime_error& e) {
            refusal = e.what();
        }
    }
    throw std::runtime_error(StandardDemoPath(demo.number) + ": no seed from " + std::to_string(demo.firstSeed) +
                             " on gives a demo of " + level + " (last: " + refusal + ")");
}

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
    for (const StandardDemo& demo : StandardDemos())
        out.Add(StandardDemoPath(demo.number), RecordStandardDemo(stage, demo).file);
}
