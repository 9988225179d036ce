#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tests/tools/DemoLevelSet.h"
#include "tests/tools/WaitingPlayer.h"
#include "tools/demos/DemoRecorder.h"
#include "tools/demos/DemoStage.h"

namespace {

constexpr int StillLimit = 166;

// A take whose hero stands within one cell for more than the limit is
// refused as soon as the stretch passes it, so the seed search goes on.
TEST(DemoRecorder, RefusesATakeWhoseHeroStandsStillTooLong)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    struct Case {
        int wait;      // steps the hero stands at the start
        bool refused;
    };
    const Case cases[] = {{0, false}, {150, false}, {400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        WaitingPlayer player(c.wait);
        try {
            const DemoRecorder::Take take =
                DemoRecorder::Record(stage, DemoLevelPath, 1, player, {2000, StillLimit, 2000});
            EXPECT_FALSE(c.refused) << "took " << take.ticks << " steps";
            // Seen after every step: the first begins the stretch. The hero
            // needs about a second to get going as the level starts.
            EXPECT_GE(take.stillTicks, c.wait - 1);
            EXPECT_LE(take.stillTicks, std::max(c.wait, 33) + 12);
            EXPECT_GT(take.ticks, c.wait);
            EXPECT_FALSE(take.file.empty());
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(c.refused) << e.what();
            // The 168th step's place is the 167th after the first.
            EXPECT_EQ(std::string(e.what()), "the hero of the demo of " + DemoLevelPath +
                                                 " stood within one cell for more than 166 steps, up to step 168");
        }
    }
}

// The room holds nothing to pick up and no monster: the hero walking
// straight to its exit stays there without scoring the whole take, and a
// limit below that refuses it as soon as the stretch passes the limit.
TEST(DemoRecorder, RefusesATakeWhoseHeroStaysInARoomWithoutScoringTooLong)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    WaitingPlayer walker(0);
    const DemoRecorder::Take take = DemoRecorder::Record(stage, DemoLevelPath, 1, walker, {2000, StillLimit, 2000});
    EXPECT_EQ(take.roomTicks, take.ticks - 1);
    for (const int limit : {take.roomTicks, take.roomTicks - 1, 100}) {
        SCOPED_TRACE(limit);
        WaitingPlayer player(0);
        try {
            const DemoRecorder::Take again =
                DemoRecorder::Record(stage, DemoLevelPath, 1, player, {2000, StillLimit, limit});
            EXPECT_EQ(limit, take.roomTicks);
            EXPECT_EQ(again.file, take.file);
        } catch (const std::runtime_error& e) {
            EXPECT_LT(limit, take.roomTicks);
            EXPECT_EQ(std::string(e.what()), "the hero of the demo of " + DemoLevelPath +
                                                 " stayed in one room without scoring for more than " +
                                                 std::to_string(limit) + " steps, up to step " +
                                                 std::to_string(limit + 2));
        }
    }
}

}  // namespace
