#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/BattleField.h"
#include "tests/tools/DemoLevelSet.h"
#include "tests/tools/WaitingPlayer.h"
#include "tools/demos/DemoRecorder.h"
#include "tools/demos/DemoStage.h"
#include "tools/demos/HeroKeys.h"
#include "tools/demos/KeyBurst.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int StillLimit = 166;
constexpr int KeyLimit = 4;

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
                DemoRecorder::Record(stage, DemoLevelPath, 1, player, {2000, StillLimit, 2000, KeyLimit});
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
    const DemoRecorder::Take take = DemoRecorder::Record(stage, DemoLevelPath, 1, walker, {2000, StillLimit, 2000, KeyLimit});
    EXPECT_EQ(take.roomTicks, take.ticks - 1);
    for (const int limit : {take.roomTicks, take.roomTicks - 1, 100}) {
        SCOPED_TRACE(limit);
        WaitingPlayer player(0);
        try {
            const DemoRecorder::Take again =
                DemoRecorder::Record(stage, DemoLevelPath, 1, player, {2000, StillLimit, limit, KeyLimit});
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

// Presses the keys one a step from a step on, then, a third of a second
// later, leaves the keys to the scripted player.
class HastyPlayer : public DemoPlayer {
public:
    HastyPlayer(int from, std::vector<int> keys) : from(from), keys(std::move(keys)) {}
    void Drive(BattleField& field) override
    {
        const size_t k = static_cast<size_t>(field.tickCount - from);
        if (field.tickCount < from || k >= keys.size() + KeyBurst::ThirdOfASecond) {
            scripted.Drive(field);
        } else if (k < keys.size()) {
            field.OnKeyDown(keys[k], 0);
            field.OnKeyUp(keys[k], 0);
        }
    }

private:
    int from;
    std::vector<int> keys;
    ScriptedPlayer scripted{0, 0};
};

// Four arrows in four steps a person may press; a fifth within the third
// of a second is a program's, and the take is refused.
TEST(DemoRecorder, RefusesATakeWhosePlayerPressesMoreKeysInAThirdOfASecondThanAPerson)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    const std::vector<int> dance = {HeroKeys::Down, HeroKeys::Right, HeroKeys::Down, HeroKeys::Right, HeroKeys::Down};
    HastyPlayer person(50, {dance.begin(), dance.begin() + KeyLimit});
    const DemoRecorder::Take take = DemoRecorder::Record(stage, DemoLevelPath, 1, person, {2000, StillLimit, 2000, KeyLimit});
    EXPECT_EQ(take.keyBurst, KeyLimit);
    HastyPlayer program(50, dance);
    try {
        DemoRecorder::Record(stage, DemoLevelPath, 1, program, {2000, StillLimit, 2000, KeyLimit});
        ADD_FAILURE() << "five keys in five steps were taken";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "the player of the demo of " + DemoLevelPath + " pressed 5 keys within 10 steps from step 50 (at most 4)");
    }
}

// Once the invulnerability of the level's start has worn off: sets off
// along the top row, lays a bomb a step on and walks back into the corner,
// within the bomb's blast.
class BomberPlayer : public DemoPlayer {
public:
    void Drive(BattleField& field) override
    {
        for (const auto& [tick, key] : {std::pair{240, HeroKeys::Right}, {250, HeroKeys::Bombs}, {251, HeroKeys::Alt},
                                        {252, HeroKeys::Left}})
            if (field.tickCount == tick) {
                field.OnKeyDown(key, 0);
                field.OnKeyUp(key, 0);
            }
    }
};

// A hero who stands in the blast of his own bomb is refused as soon as its
// flame hurts him.
TEST(DemoRecorder, RefusesATakeWhoseHeroIsHurtByHisOwnFlame)
{
    DemoStage stage(FilesOf(DemoLevelSet()));
    BomberPlayer player;
    try {
        DemoRecorder::Record(stage, DemoLevelPath, 1, player, {2000, 2000, 2000, KeyLimit});
        ADD_FAILURE() << "the bomb left him whole";
    } catch (const std::runtime_error& e) {
        const std::string hurt = "the hero of the demo of " + DemoLevelPath + " was hurt with a flame of his own beside him at step ";
        EXPECT_EQ(std::string(e.what()).rfind(hurt, 0), 0u) << e.what();
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
