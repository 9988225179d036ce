#include <gtest/gtest.h>

#include <vector>

#include "engine/config/OConfig.h"
#include "game/CellCode.h"
#include "tests/game/RulesFixture.h"

namespace {

class BattleFieldDemoTest : public RulesTest {};

// Each recorder appends one event stamped with the tick; a monster's
// request is recorded at the speed the demo file carries (six decimals),
// and the monster moves at that speed, so that the replay from the text
// moves exactly as the recording did.
TEST_F(BattleFieldDemoTest, RecordersStampTheirEventsAndCourseSpeedsAreTheWrittenOnes)
{
    LevelPicture picture = Room();
    picture[3][3] = '1';
    picture[7][9] = 'N';
    BattleField& f = Make(picture, DemoMode::Record);
    ASSERT_EQ(f.monsters.size(), 2u);
    Enemy* first = f.monsters[0];

    f.tickCount = 12;
    first->request = Motion{H, -2.5, 0.0};
    f.RecordCourse(0);
    f.tickCount = 13;
    first->request = Motion{V, 1.0 + 1.0 / 6, 0.0};  // 1.1666..., no six-decimal value
    f.RecordStopCourse(0);
    EXPECT_EQ(first->request.velocity, 1.166667);
    f.tickCount = 14;
    first->request = Motion{H, -2.0 / 3, 0.0};
    f.RecordCourse(0);
    EXPECT_EQ(first->request.velocity, -0.666667);
    f.RecordFire(1, 450);
    f.tickCount = 15;
    f.RecordBomb(0, 3);
    f.RecordBirth(1);
    f.RecordCourse(5);  // names no monster: nothing to record

    const DemoEvents& e = f.demoEvents;
    EXPECT_EQ(e.eTick, (std::vector<int>{12, 14}));
    EXPECT_EQ(e.eIndex, (std::vector<int>{0, 0}));
    EXPECT_EQ(e.eCourse, (std::vector<int>{2, 2}));
    EXPECT_EQ(e.eSpeed, (std::vector<double>{-2.5, -0.666667}));
    EXPECT_EQ(e.eDelta, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(e.stopeTick, (std::vector<int>{13}));
    EXPECT_EQ(e.stopeCourse, (std::vector<int>{1}));
    EXPECT_EQ(e.stopeSpeed, (std::vector<double>{1.166667}));
    EXPECT_EQ(e.bTick, (std::vector<int>{14}));
    EXPECT_EQ(e.bIndex, (std::vector<int>{1}));
    EXPECT_EQ(e.bTimer, (std::vector<int>{450}));
    EXPECT_EQ(e.bombTick, (std::vector<int>{15}));
    EXPECT_EQ(e.bombTimer, (std::vector<int>{3}));
    EXPECT_EQ(e.nTick, (std::vector<int>{15}));
    EXPECT_EQ(e.nIndex, (std::vector<int>{1}));
    EXPECT_EQ(e.nType, (std::vector<int>{CellCode::MonsterNest})) << "the last monster's code";

    // The written text reads back to the very same events.
    f.WriteRecording();
    OConfig reread;
    reread.LoadFromString(demo.SaveToText().c_str());
    DemoEvents read;
    read.Read(reread);
    EXPECT_EQ(read.eSpeed, e.eSpeed);
    EXPECT_EQ(read.stopeSpeed, e.stopeSpeed);
    EXPECT_EQ(read.eTick, e.eTick);
    EXPECT_EQ(read.nType, e.nType);
    EXPECT_EQ(read.bombTimer, e.bombTimer);
}

// The monsters' update replays by monster number, in ascending order: an
// event of this tick for a monster that did not take its turn is passed
// over, and the later monsters still get theirs.
TEST_F(BattleFieldDemoTest, AnEventForAMonsterThatTookNoTurnHoldsNoOtherUp)
{
    LevelPicture picture = Room();
    picture[3][3] = '1';
    picture[3][7] = '1';
    picture[7][7] = '1';
    const int tick[] = {12, 12, 12, 13};
    const int index[] = {0, 1, 2, 2};
    const int course[] = {2, 2, 2, 2};
    const double speed[] = {-1.0, -2.0, -3.0, -4.0};
    const double delta[] = {0, 0, 0, 0};
    demo.SetIntList("etick", tick, 4, ' ');
    demo.SetIntList("eindex", index, 4, ' ');
    demo.SetIntList("ecourse", course, 4, ' ');
    demo.SetDoubleList("espd", speed, 4, ' ');
    demo.SetDoubleList("edelta", delta, 4, ' ');
    BattleField& f = Make(picture, DemoMode::Playback);
    ASSERT_EQ(f.monsters.size(), 3u);
    f.tickCount = 12;
    f.PlayCourse(1);  // monster 0 took no turn
    f.PlayCourse(2);
    EXPECT_EQ(f.monsters[0]->request.velocity, 0.0);
    EXPECT_EQ(f.monsters[1]->request.velocity, -2.0);
    EXPECT_EQ(f.monsters[2]->request.velocity, -3.0);
    f.PlayCourse(0);  // too late for its event
    EXPECT_EQ(f.monsters[0]->request.velocity, 0.0);
    f.tickCount = 13;
    f.PlayCourse(2);
    EXPECT_EQ(f.monsters[2]->request.velocity, -4.0);
    EXPECT_EQ(f.eCursor, 4);
}

}  // namespace
