#include <gtest/gtest.h>

#include <vector>

#include "engine/config/OConfig.h"
#include "game/CellCode.h"
#include "tests/game/RulesFixture.h"

namespace ZORBLAT2_TEST_FILE {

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

// A key pressed while tickCount is 40 acts on step 40's movement, recorded
// and played back alike.
TEST_F(BattleFieldDemoTest, AKeyOfTick40MovesTheHeroInStep40InBothModes)
{
    for (DemoMode mode : {DemoMode::Record, DemoMode::Playback}) {
        SCOPED_TRACE(mode == DemoMode::Record ? "recorded" : "played back");
        if (mode == DemoMode::Record)
            demo = OConfig();
        Make(Room(), mode);
        Steps(40);
        EXPECT_EQ(hero->motion.offset, 0.0);
        if (mode == DemoMode::Record)
            Press(Key::Right);
        Steps(1);
        EXPECT_EQ(hero->motion.axis, H);
        EXPECT_EQ(hero->motion.offset, 4.0);
        field.reset();  // writes the recording
        EXPECT_EQ(demo.GetIntList("keyticks", ' '), std::vector<int>{40});
    }
}

// A monster that decides to go left at tick 12 is recorded as etick 12,
// ecourse 2, espd -2.5, edelta 0, and played back its request is set at
// tick 12 before the movement.
TEST_F(BattleFieldDemoTest, AMonstersDecisionOfTick12MovesItInStep12InBothModes)
{
    LevelPicture picture = Room();
    picture[8][12] = '1';
    picture[7][12] = picture[9][12] = picture[8][13] = '#';  // only the left is open
    for (DemoMode mode : {DemoMode::Record, DemoMode::Playback}) {
        SCOPED_TRACE(mode == DemoMode::Record ? "recorded" : "played back");
        if (mode == DemoMode::Record)
            demo = OConfig();
        Make(picture, mode);
        ASSERT_EQ(field->monsters.size(), 1u);
        Enemy* m = field->monsters[0];
        m->active = 1;
        m->baseRange = 0;  // the hero out of reach: it wanders when its timer runs out
        m->baseSpeed = 2.5;
        m->moveTimer = 13 * 30;  // out in step 12
        m->bulletTimer = m->bombTimer = m->birthTimer = 1000000;
        Steps(12);
        EXPECT_EQ(m->motion.velocity, 0.0);
        Steps(1);
        EXPECT_EQ(m->motion.axis, H);
        EXPECT_EQ(m->motion.velocity, -2.5);
        EXPECT_EQ(m->motion.offset, -2.5);
        field.reset();
        EXPECT_EQ(demo.GetIntList("etick", ' '), std::vector<int>{12});
        EXPECT_EQ(demo.GetIntList("eindex", ' '), std::vector<int>{0});
        EXPECT_EQ(demo.GetIntList("ecourse", ' '), std::vector<int>{2});
        EXPECT_EQ(demo.GetDoubleList("espd", ' '), std::vector<double>{-2.5});
        EXPECT_EQ(demo.GetDoubleList("edelta", ' '), std::vector<double>{0.0});
    }
}

// A birth refused when recording (too many monsters in play) is refused
// again when played back; so is one whose recorded code no birth gives.
TEST_F(BattleFieldDemoTest, ARefusedBirthIsRefusedAgain)
{
    LevelPicture picture = Room();
    picture[3][3] = 'N';
    picture[3][9] = '1';
    struct Case {
        const char* name;
        int enemiesAtTime;
        int nType;  // played back in place of the recorded one; -1: as recorded
        size_t recorded, played;  // monsters after the step
    };
    const Case cases[] = {
        {"refused for the count", 2, -1, 2, 2},
        {"born", 12, -1, 3, 3},
        {"a code no birth gives", 12, CellCode::MonsterNest, 3, 2},
        {"a code out of the vocabulary", 12, 999, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainConfig.SetInt("enemiesattime", c.enemiesAtTime);
        demo = OConfig();
        for (DemoMode mode : {DemoMode::Record, DemoMode::Playback}) {
            if (mode == DemoMode::Playback && c.nType >= 0) {
                const int code = c.nType;
                demo.SetIntList("ntype", &code, 1, ' ');
            }
            Make(picture, mode);
            for (Enemy* m : field->monsters) {
                m->active = 1;
                m->aggressiveness = 1;
                m->moveTimer = m->bulletTimer = m->bombTimer = m->birthTimer = 1000000;
            }
            Enemy* nest = field->monsters[0];
            nest->birthTimer = 30;  // out in step 0
            Steps(1);
            const bool recording = mode == DemoMode::Record;
            EXPECT_EQ(field->monsters.size(), recording ? c.recorded : c.played) << (recording ? "recorded" : "played");
            EXPECT_EQ(nest->birthTimer, nest->birthPeriod) << "restarted, born or refused";
            field.reset();
        }
        EXPECT_EQ(demo.GetIntList("ntick", ' '), std::vector<int>{0});
        if (c.name == cases[0].name) {
            EXPECT_EQ(demo.GetIntList("ntype", ' '), std::vector<int>{CellCode::Monster1}) << "the last monster's";
        }
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
