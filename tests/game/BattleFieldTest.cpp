/*
 * Tests the battle field as a whole: building it from a level picture, stepping it, its HUD, the
 * change of rooms, the hero's state carried between levels, and the playback of recorded demos.
 * Most tests draw a picture of rooms, build a field from it, set fields of the hero, monsters or
 * timers directly, and then call Step or a single method. The fixture's level, screen and clips
 * are shared by the fields a test builds, so leftover clips can be checked after a field is
 * destroyed. Expected times follow from the fixed step of 30 ms.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/GameStep.h"
#include "engine/base/Random.h"
#include "engine/clip/OClip.h"
#include "game/AClipNum.h"
#include "game/CellCode.h"
#include "tests/game/PlayFieldTest.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

class BattleFieldTest : public PlayFieldTest {
protected:
    // The digits a display shows, most significant first.
    static std::string Shown(const AClipNum* display)
    {
        std::string digits;
        // A digit clip has one sequence per digit, so the sequence number is the digit itself.
        for (const OClip* place : display->digitClips)
            digits += static_cast<char>('0' + place->sequence);
        return digits;
    }
};

TEST_F(BattleFieldTest, TheHudStandsAtItsPlacesWithTheHerosValues)
{
    // Seeding twice with the same number lets the test take the six draws first and the field
    // repeat them. A new random draw made before the lamps are built would shift them and fail the
    // checks below.
    Random::Seed(99);
    // Without traps or monsters the key lamps make the field's first draws.
    int lampDraws[6];
    for (int& draw : lampDraws)
        draw = Random::Next();
    Random::Seed(99);
    LevelPicture picture = Rooms(1, 1);
    picture[5][5] = 'H';
    auto field = Build(picture);
    ASSERT_TRUE(field->IsLoaded());

    struct Place {
        const char* name;
        const OClip* clip;
        int entry;
        double x, y, z;
    };
    // The entry column is the clip's index in the interface set; the rest is its position on the
    // screen.
    const Place places[] = {
        {"effect lamp", field->effectIndicator, 39, 772, 381, -21000},
        {"frame 1", field->hudFrames[0], 32, 0, 0, -20000},
        {"frame 2", field->hudFrames[1], 36, 773, 19, -20000},
        {"frame 3", field->hudFrames[2], 37, 5, 595, -20000},
        {"frame 4", field->hudFrames[3], 38, 0, 20, -20000},
        {"primary weapon", field->primaryIndicator, 24, 775, 254, -21000},
        {"secondary weapon", field->secondaryIndicator, 25, 775, 299, -21000},
        {"Key1 lamp", field->keyIndicators[0], 33, 774, 116, -21000},
        {"Key2 lamp", field->keyIndicators[1], 34, 774, 151, -21000},
        {"Key3 lamp", field->keyIndicators[2], 35, 774, 187, -21000},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        // An assertion rather than an expectation, since the checks below dereference the clip.
        ASSERT_NE(p.clip, nullptr);
        EXPECT_EQ(InterfaceEntryOf(p.clip), p.entry);
        EXPECT_EQ(p.clip->x, p.x);
        EXPECT_EQ(p.clip->y, p.y);
        EXPECT_EQ(p.clip->z, p.z);
        EXPECT_TRUE(OnScreen(p.clip));
    }
    EXPECT_EQ(field->effectIndicator->sequence, 1) << "the appearing hero's invulnerability";

    // The lamps run out of step: a random frame and frame delay each.
    const int spread[3] = {60, 50, 50}, base[3] = {40, 30, 50};
    // Lamp i takes draw 2i for its frame and draw 2i + 1 for its delay. For the first lamp, spread
    // 60 and base 40 keep the delay between 40 and 99. Both sequences of a lamp get the same
    // delay, so it runs at one pace lit or unlit.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const OClip* lamp = field->keyIndicators[static_cast<size_t>(i)];
        EXPECT_EQ(lamp->sequence, 0);
        EXPECT_EQ(lamp->sequences[0]->frame, lampDraws[2 * i] % 30);
        EXPECT_EQ(lamp->sequences[0]->frameDelay, lampDraws[2 * i + 1] % spread[i] + base[i]);
        EXPECT_EQ(lamp->sequences[1]->frameDelay, lampDraws[2 * i + 1] % spread[i] + base[i]);
    }

    struct Display {
        const char* name;
        const AClipNum* display;
        double x;
        const char* shows;
    };
    const Display displays[] = {
        {"ammunition", field->ammoDisplay, 495, "00050"}, {"score", field->scoreDisplay, 633, "00000000"},
        {"lives", field->livesDisplay, 165, "003"},       {"health", field->healthDisplay, 269, "100"},
        {"armour", field->armourDisplay, 383, "000"},
    };
    for (const Display& d : displays) {
        SCOPED_TRACE(d.name);
        ASSERT_NE(d.display, nullptr);
        EXPECT_EQ(Shown(d.display), d.shows);
        EXPECT_EQ(d.display->digitClips[0]->x, d.x);
        // Digits stand one digit's width plus 2 apart, with the width taken from interface entry
        // 13.
        EXPECT_EQ(d.display->digitClips[1]->x, d.x + PlayInterfaceWidth(13) + 2);
        EXPECT_EQ(d.display->digitClips[0]->y, 4.0);
        EXPECT_EQ(d.display->digitClips[0]->z, -21000);
        EXPECT_EQ(InterfaceEntryOf(d.display->digitClips[0]), 13);
    }

    // The values are set first and then shown, because each Show method brings its own display up
    // to date. Numbers are padded with zeros to the display's length: 1234 in eight places is
    // 00001234.
    field->score = 1234;
    field->hero->lives = 7;
    field->hero->health = 42;
    field->hero->armour = 150;
    field->ShowScore();
    field->ShowLives();
    field->ShowHealth();
    field->ShowArmour();
    EXPECT_EQ(Shown(field->scoreDisplay), "00001234");
    EXPECT_EQ(Shown(field->livesDisplay), "007");
    EXPECT_EQ(Shown(field->healthDisplay), "042");
    EXPECT_EQ(Shown(field->armourDisplay), "150");
}

TEST_F(BattleFieldTest, DestructionTakesEveryClipOffTheScreen)
{
    LevelPicture picture = Rooms(2, 1);
    picture[5][5] = 'H';
    picture[5][8] = '3';
    picture[6][6] = 'g';
    // Declared outside the inner block so that it outlives the field that records into it.
    OConfig recording;
    {
        auto field = Build(picture, {}, DemoMode::Record, &recording);
        // One room is 16 x 12 = 192 cells; the 15 covers ten lamps, frames and indicators and five
        // displays. This is only a lower bound, but it makes sure that the empty screen at the end
        // means clips were removed, not that there were none.
        ASSERT_GT(screen.clips.size(), 192u + 15u);
    }
    // The background tiles die with the field and go at the screen's next update.
    screen.RemoveDeadClips(true);
    EXPECT_TRUE(screen.clips.empty());
}

// Clip sets too short for the level and the HUD leave objects without
// clips and the HUD blank, nothing worse.
TEST_F(BattleFieldTest, MissingClipsLeaveGapsOnly)
{
    LevelPicture picture = Rooms(2, 1);
    picture[5][5] = 'H';
    picture[5][8] = '3';
    picture[5][15] = '.';
    LoadPlayLevel(level, picture);
    std::vector<OClip*> none;
    std::vector<OClip*> emptyTile = {nullptr};
    // Two ways for a tile clip to be missing: the set is too short to hold the index, or it has
    // the entry but the entry is null. The interface set is empty both times.
    for (std::vector<OClip*>* tiles : {&none, &emptyTile}) {
        {
            BattleField field(&mainConfig, &level, &screen, tiles, &none, DemoMode::Off, nullptr);
            ASSERT_TRUE(field.IsLoaded());
            EXPECT_EQ(field.hero->clip, nullptr);
            // The cell object itself exists; only its clip is missing.
            EXPECT_EQ(field.CellAt(0, 0)->clip, nullptr);
            EXPECT_EQ(field.effectIndicator->sequenceCount, 0);
            for (int i = 0; i < 40; ++i)
                field.Step(30);
            field.ShowKeys();
            EXPECT_EQ(field.tickCount, 40);
        }
        // Without background tiles nothing waits for the screen's next update, so the list is
        // empty as soon as the field is destroyed.
        EXPECT_TRUE(screen.clips.empty());
    }
}

// The view opens on the hero's room; a hero on the line two rooms share
// belongs to the one on the right or below.
TEST_F(BattleFieldTest, TheFieldOpensOnTheHerosRoom)
{
    struct Case {
        int across, down;
        int column, row;
        int page;
        int viewLeft, viewTop;
    };
    // Neighbouring rooms share a line, so a room starts every 15 columns and every 11 rows. Column
    // 15 and row 11 give room 1 across and 1 down: with two rooms across that is page 1 + 1 x 2 =
    // 3, and the view starts at 15, 11.
    const Case cases[] = {
        {2, 1, 5, 5, 0, 0, 0},
        {2, 1, 20, 5, 1, 15, 0},
        {2, 1, 15, 5, 1, 15, 0},   // on the shared column
        {1, 2, 5, 11, 1, 0, 11},   // on the shared row
        {2, 2, 15, 11, 3, 15, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << ", " << c.row);
        LevelPicture picture = Rooms(c.across, c.down);
        picture[static_cast<size_t>(c.row)][static_cast<size_t>(c.column)] = 'H';
        auto field = Build(picture);
        ASSERT_TRUE(field->IsLoaded());
        EXPECT_EQ(field->page, c.page);
        EXPECT_EQ(field->viewLeft, c.viewLeft);
        EXPECT_EQ(field->viewTop, c.viewTop);
        EXPECT_NE(field->hero->clip, nullptr);
        // The distance map has one entry for each cell of the whole level, not just of the room in
        // view.
        EXPECT_EQ(field->distanceMap.size(), static_cast<size_t>(field->width * field->height));
    }
}

TEST_F(BattleFieldTest, EnteringARoomShowsItAndWakesItsMonsters)
{
    LevelPicture picture = Rooms(2, 1);
    picture[5][5] = 'H';
    picture[5][3] = 'N';
    picture[3][20] = '1';
    picture[7][22] = '2';
    // Each entry starts with the column and row of the monster it sets up. The monster at 22, 7
    // gets none, which leaves its aggressiveness at 0.
    auto field = Build(picture, {{3, 5, 1, 0}, {20, 3, 1, 0}});
    // Monsters are listed by their row in the picture, here 3, 5 and 7, whatever order the test
    // wrote them in.
    Enemy* awake = field->monsters[0];
    Enemy* nest = field->monsters[1];
    Enemy* calm = field->monsters[2];  // aggressiveness 0 keeps it out of play
    ASSERT_EQ(nest->code, CellCode::MonsterNest);
    EXPECT_TRUE(nest->active);
    EXPECT_FALSE(awake->active);

    // Moving the hero by hand is enough: the next step finds him in another room and changes the
    // page.
    field->hero->column = 20;
    field->Step(30);
    EXPECT_EQ(field->page, 1);
    EXPECT_EQ(field->viewLeft, 15);
    EXPECT_TRUE(awake->active);
    EXPECT_FALSE(calm->active);
    EXPECT_FALSE(nest->active) << "a nest plays only while its room is shown";
    EXPECT_EQ(field->CellAt(0, 0)->clip, nullptr) << "the old room's clips are gone";
    // Column 30 is the right edge of the second room, which spans columns 15 to 30.
    EXPECT_NE(field->CellAt(30, 0)->clip, nullptr);
}

// A step is the game's fixed step whatever time the caller passes: every
// timer drops by it alike.
TEST_F(BattleFieldTest, StepsCountTimeAndRebuildTheDistanceMapEverySeventeenth)
{
    LevelPicture picture = Rooms(1, 1);
    picture[5][5] = 'H';
    for (int passed : {GameStepMs, 1, 1000}) {
        SCOPED_TRACE(passed);
        auto field = Build(picture);
        // Set high enough to last through all 40 steps, so that it shows the time taken off.
        field->freezeTimer = 5000;
        std::vector<int> rebuilt;
        for (int step = 1; step <= 40; ++step) {
            field->Step(passed);
            // A rebuild sets the timer back to 500, so reading 500 after a step marks a rebuild in
            // that step. After the one in step 1, step 17 leaves 500 - 480 = 20 and step 18 would
            // reach -10, so the map is built again.
            if (field->distanceMapTimer == 500)
                rebuilt.push_back(step);
        }
        EXPECT_EQ(rebuilt, (std::vector<int>{1, 18, 35})) << "every 17 x 30 = 510 ms";
        EXPECT_EQ(field->tickCount, 40);
        EXPECT_EQ(field->levelTime, 1200);
        EXPECT_EQ(field->freezeTimer, 5000 - 1200);
    }
}

TEST_F(BattleFieldTest, AFreezeStopsTheMonstersButTheChainsOnce)
{
    LevelPicture picture = Rooms(1, 1);
    picture[5][5] = 'H';
    picture[3][3] = '1';
    picture[8][9] = '8';
    auto field = Build(picture);
    Enemy* walker = field->monsters[0];
    Enemy* chain = field->monsters[1];
    const Motion going{MotionAxis::Horizontal, 2.0, 0.0};
    walker->request = going;
    chain->request = going;

    field->freezeTimer = 5000;
    field->Step(30);
    EXPECT_EQ(walker->request.velocity, 0.0);
    // The stopping request keeps the axis the monster is moving on and only takes its velocity
    // away.
    EXPECT_EQ(walker->request.axis, walker->motion.axis);
    EXPECT_EQ(chain->request.velocity, 2.0);
    EXPECT_EQ(field->freezeTimer, 4970);

    // The request has to be put back, since the first frozen step cleared it; if it survives the
    // second step, the freeze did not act again.
    walker->request = going;
    field->Step(30);
    EXPECT_EQ(walker->request.velocity, 2.0) << "only the first step of a freeze stops them";
    EXPECT_EQ(field->freezeTimer, 4940);
}

TEST_F(BattleFieldTest, TheEffectLampWarnsInTheLastSecondAndGoesOut)
{
    LevelPicture picture = Rooms(1, 1);
    picture[5][5] = 'H';
    auto field = Build(picture);  // "pmgodperiod" 5000
    // The hero starts out invulnerable, so the effect timer is already running when the field
    // opens.
    ASSERT_EQ(field->effectTimer, 5000);
    std::vector<std::tuple<int, int, int>> changes;  // step, effect timer, lamp sequence
    int shown = field->effectIndicator->sequence;
    // Goes on past the end of the effect, 167 steps, to show that the lamp does not change again
    // afterwards.
    for (int step = 1; step <= 200; ++step) {
        field->Step(30);
        if (field->effectIndicator->sequence != shown) {
            shown = field->effectIndicator->sequence;
            changes.emplace_back(step, field->effectTimer, shown);
        }
    }
    // Step 133 leaves 5000 - 3990 = 1010, the last reading above 1000. Step 167 would leave -10,
    // but the timer is held at 0.
    const std::vector<std::tuple<int, int, int>> expected = {{133, 1010, 2}, {167, 0, 0}};
    EXPECT_EQ(changes, expected);
}

TEST_F(BattleFieldTest, HeroStateSurvivesIntoTheNextLevelWithoutKeys)
{
    LevelPicture picture = Rooms(1, 1);
    picture[5][5] = 'H';
    // Lives outside the block because it carries the hero from the first field, destroyed at the
    // end of the block, to the next one.
    OConfig saved;
    {
        auto field = Build(picture);
        PackMan* h = field->hero;
        h->bulletFlyTimer = 900;
        h->rocketFlyTimer = 100;
        h->grenadeFlyTimer = 1600;
        h->explosionRange = 4;
        h->health = 70;
        h->armour = 30;
        h->lives = 5;
        h->ammo = 123;
        h->primaryWeapon = 3;
        h->secondaryWeapon = 1;
        // Keys, speed-up, invulnerability and state are set to the opposite of what a new level
        // should give. If the load carried them over, or the save and load pair left them as
        // saved, the checks below would fail.
        h->key1 = h->key2 = h->key3 = 1;
        h->invulnerable = 0;
        h->speedUp = 1;
        h->speedFactor = 2;
        h->state = PackManState::Alive;
        field->SaveHeroState(&saved);
    }
    auto next = Build(Rooms(1, 1));
    next->LoadHeroState(&saved);
    const PackMan* h = next->hero;
    EXPECT_EQ(h->bulletFlyTimer, 900);
    EXPECT_EQ(h->rocketFlyTimer, 100);
    EXPECT_EQ(h->grenadeFlyTimer, 1600);
    EXPECT_EQ(h->explosionRange, 4);
    EXPECT_EQ(h->health, 70);
    EXPECT_EQ(h->armour, 30);
    EXPECT_EQ(h->lives, 5);
    EXPECT_EQ(h->ammo, 123);
    EXPECT_EQ(h->primaryWeapon, 3);
    EXPECT_EQ(h->secondaryWeapon, 1);
    EXPECT_EQ(h->key1 + h->key2 + h->key3, 0);
    EXPECT_EQ(h->invulnerable, 1);
    EXPECT_EQ(h->invulnerableTimer, 5000);
    EXPECT_EQ(h->speedUp, 0);
    EXPECT_EQ(h->speedFactor, 1);
    EXPECT_EQ(h->state, PackManState::Appearing);
    // The displays and indicators are already right here with no Show call from the test: loading
    // the state refreshes them.
    EXPECT_EQ(Shown(next->ammoDisplay), "00123");
    EXPECT_EQ(Shown(next->livesDisplay), "005");
    EXPECT_EQ(Shown(next->healthDisplay), "070");
    EXPECT_EQ(Shown(next->armourDisplay), "030");
    EXPECT_EQ(next->primaryIndicator->sequence, 2) << "grenades";
    EXPECT_EQ(next->secondaryIndicator->sequence, 1) << "remote mines";
}

// The indicators show the weapons in the order of the keys that select them.
TEST_F(BattleFieldTest, LoadedWeaponsPickTheirIndicatorSequences)
{
    auto field = Build(Rooms(1, 1));
    // Pairs of weapon number and indicator sequence. Primary weapons 2 and 3 are swapped in the
    // display, and a number outside the range, such as 9, shows the last sequence. Secondary
    // weapons 2 and 3 share one.
    const int primary[][2] = {{0, 0}, {1, 1}, {3, 2}, {2, 3}, {9, 3}};
    const int secondary[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}};
    for (const auto& [weapon, sequence] : primary) {
        // A new config for each pass, so that only the weapon under test is given.
        OConfig state;
        state.SetInt("packman.primweapon", weapon);
        field->LoadHeroState(&state);
        EXPECT_EQ(field->primaryIndicator->sequence, sequence) << weapon;
    }
    for (const auto& [weapon, sequence] : secondary) {
        OConfig state;
        state.SetInt("packman.secweapon", weapon);
        field->LoadHeroState(&state);
        EXPECT_EQ(field->secondaryIndicator->sequence, sequence) << weapon;
    }
}

TEST_F(BattleFieldTest, AKeyLampLightsInThePhaseOfItsAnimation)
{
    auto field = Build(Rooms(1, 1));
    OClip* lamp = field->keyIndicators[1];
    // Frame 17 is set while the lamp is unlit; lighting it must carry the frame over to the lit
    // sequence, or the animation would jump.
    lamp->SetFrame(17, 0);
    field->hero->key2 = 1;
    field->ShowKeys();
    EXPECT_EQ(lamp->sequence, 1);
    EXPECT_EQ(lamp->sequences[1]->frame, 17);
    EXPECT_EQ(field->keyIndicators[0]->sequence, 0);
    EXPECT_EQ(field->keyIndicators[2]->sequence, 0);

    // Moves the lit sequence on by itself. If ShowKeys copied the frame again for a lamp that is
    // already lit, it would fall back from 20 to 17.
    lamp->sequences[1]->SetFrame(20, -1);
    field->ShowKeys();
    EXPECT_EQ(lamp->sequences[1]->frame, 20) << "a lit lamp is left running";
}

// A level that is not whole rooms would let the hero stand outside the
// room on screen: the field refuses it and stays inert.
TEST_F(BattleFieldTest, ALevelOfBrokenRoomsLeavesAnInertField)
{
    // Whole rooms are 15n + 1 columns wide, such as 16 or 31, so 20 and 30 both fail. The height
    // of 12 fits one room, which leaves the width as the only reason for refusal.
    for (int width : {20, 30}) {
        SCOPED_TRACE(width);
        LevelPicture picture(12, std::string(static_cast<size_t>(width), '#'));
        picture[5][5] = 'H';
        auto field = Build(picture);
        EXPECT_FALSE(field->IsLoaded());
        EXPECT_EQ(field->hero, nullptr);
        EXPECT_TRUE(field->cells.empty());
        EXPECT_TRUE(field->movers.empty());
        EXPECT_EQ(field->GetLives(), 0);
        field->Step(30);
        EXPECT_EQ(field->tickCount, 0);
        EXPECT_EQ(field->levelTime, 0);
        // With no hero, saving writes nothing, and loading and showing the keys must cope with the
        // null pointer. The HUD is built all the same, as the last check shows.
        OConfig state;
        field->SaveHeroState(&state);
        field->LoadHeroState(&state);
        field->ShowKeys();
        EXPECT_TRUE(state.entries.empty());
        EXPECT_TRUE(OnScreen(field->effectIndicator));
    }
    // Nor does a missing level make a field.
    BattleField none(&mainConfig, nullptr, &screen, &clips.tiles, &clips.interface, DemoMode::Off, nullptr);
    EXPECT_FALSE(none.IsLoaded());
}

// Playback hands a recorded key to the field at the start of the step of
// its tick, before anything moves, as the recording field got it.
class KeyLog : public BattleField {
public:
    using BattleField::BattleField;
    void OnKeyDown(int key, int modifiers) override
    {
        // Reads the field's counters at the moment of the call, which shows when in the step the
        // key arrives. The base method is not called, so the key has no effect on the hero.
        log.push_back({tickCount, key, modifiers, levelTime});
    }
    struct Entry {
        int tick, key, modifiers, levelTime;
        // Lets the recorded list be compared with the expected one as a whole.
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> log;
};

// GoogleTest finds this overload through the namespace of KeyLog and uses it to print entries
// readably when a comparison fails.
void PrintTo(const KeyLog::Entry& e, std::ostream* os)
{
    *os << "{tick " << e.tick << ", key " << e.key << ", modifiers " << e.modifiers << ", time " << e.levelTime << "}";
}

TEST_F(BattleFieldTest, PlaybackGivesEachKeyAtTheStartOfItsStep)
{
    OConfig demo;
    const int keys[] = {37, 38, 39, 40, 41};
    const int ticks[] = {0, 3, 3, 2, 5};  // the 2 after the 3s has passed: skipped
    demo.SetIntList("keys", keys, 5, ' ');
    demo.SetIntList("keyticks", ticks, 5, ' ');
    LevelPicture picture = Rooms(1, 1);
    picture[5][5] = 'H';
    LoadPlayLevel(level, picture);
    // The same demo is given to a field that is not in playback, which must ignore it.
    for (DemoMode mode : {DemoMode::Playback, DemoMode::Off}) {
        KeyLog field(&mainConfig, &level, &screen, &clips.tiles, &clips.interface, mode, &demo);
        for (int i = 0; i < 8; ++i)
            field.Step(30);
        if (mode == DemoMode::Off) {
            EXPECT_TRUE(field.log.empty());
            continue;
        }
        // The times are tick x 30: the keys of tick 3 arrive at 90, before that step adds its own
        // 30 ms. Two keys of one tick come in the order recorded.
        const std::vector<KeyLog::Entry> expected = {{0, 37, 0, 0}, {3, 38, 0, 90}, {3, 39, 0, 90}, {5, 41, 0, 150}};
        EXPECT_EQ(field.log, expected);
    }
}

// The decisions of the monsters are replayed by the monsters' update where
// each was recorded: for the monster it names, at its tick.
TEST_F(BattleFieldTest, RecordedCoursesReachTheMonsterTheyName)
{
    OConfig demo;
    // The arrays are read side by side: entry i gives the tick, monster, course, speed and offset
    // of one decision. Course 2 is horizontal and 1 vertical.
    const int etick[] = {4, 4, 4, 6, 9};
    const int eindex[] = {0, 1, 1, 0, 1};
    const int ecourse[] = {2, 1, 3, 2, 1};
    const double espd[] = {-2.5, 1.0, 7.0, 30.0, -40.0};
    const double edelta[] = {0, 0, 0, 0, 0};
    demo.SetIntList("etick", etick, 5, ' ');
    demo.SetIntList("eindex", eindex, 5, ' ');
    demo.SetIntList("ecourse", ecourse, 5, ' ');
    demo.SetDoubleList("espd", espd, 5, ' ');
    demo.SetDoubleList("edelta", edelta, 4, ' ');  // a short array cuts its group
    demo.SetIntList("stopetick", etick, 5, ' ');
    demo.SetIntList("stopeindex", eindex, 5, ' ');
    demo.SetIntList("stopecourse", ecourse, 5, ' ');
    demo.SetDoubleList("stopespd", espd, 5, ' ');
    demo.SetDoubleList("stopedelta", edelta, 5, ' ');
    LevelPicture picture = Rooms(1, 1);
    picture[5][5] = 'H';
    picture[3][3] = '1';
    picture[3][7] = '2';
    auto field = Build(picture, {}, DemoMode::Playback, &demo);
    Enemy* first = field->monsters[0];
    Enemy* second = field->monsters[1];
    // The group with the short array loses its last event, the one at tick 9, while the stop group
    // keeps all five.
    ASSERT_EQ(field->demoEvents.eTick.size(), 4u);
    ASSERT_EQ(field->demoEvents.stopeTick.size(), 5u);

    struct Expected {
        MotionAxis axis;
        double velocity;
    };
    // Sets the clock by hand and clears both requests, so a velocity of 0 afterwards means that no
    // event was applied. Ticks must be passed in rising order, as the cursors move forward through
    // the events.
    auto play = [&](void (BattleField::*apply)(int), int tick) {
        field->tickCount = tick;
        first->request = second->request = Motion{};
        (field.get()->*apply)(0);
        (field.get()->*apply)(1);
        return std::pair<Expected, Expected>{{first->request.axis, first->request.velocity},
                                             {second->request.axis, second->request.velocity}};
    };
    // Each method has its own events and cursor, so the second pass can start at tick 4 again.
    for (auto apply : {&BattleField::PlayCourse, &BattleField::PlayStopCourse}) {
        auto [a4, b4] = play(apply, 4);
        EXPECT_EQ(a4.axis, MotionAxis::Horizontal);
        EXPECT_EQ(a4.velocity, -2.5);
        EXPECT_EQ(b4.axis, MotionAxis::Vertical) << "course 3 names no axis: skipped";
        EXPECT_EQ(b4.velocity, 1.0);
        auto [a5, b5] = play(apply, 5);
        EXPECT_EQ(a5.velocity, 0.0);
        EXPECT_EQ(b5.velocity, 0.0);
        auto [a6, b6] = play(apply, 6);
        EXPECT_EQ(a6.velocity, 24.0) << "held to half a cell per step";
        EXPECT_EQ(b6.velocity, 0.0);
        auto [a9, b9] = play(apply, 9);
        // Only the stop group still has an event at tick 9; its speed of -40 is held to -24, so
        // the limit works in both directions.
        EXPECT_EQ(b9.velocity, apply == &BattleField::PlayCourse ? 0.0 : -24.0);
    }
    // Each cursor ends at the size of its group, so the skipped event with course 3 was passed
    // over and did not block those after it.
    EXPECT_EQ(field->eCursor, 4);
    EXPECT_EQ(field->stopeCursor, 5);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
