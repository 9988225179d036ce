#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/clip/OClip.h"
#include "game/CellCode.h"
#include "tests/game/PlayFieldTest.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Cell = std::pair<int, int>;  // column, row

class BattleFieldLoadTest : public PlayFieldTest {
protected:
    static OMapObject* MoverAt(BattleField& field, int column, int row)
    {
        for (OMapObject* m : field.movers) {
            if (m->column == column && m->row == row)
                return m;
        }
        return nullptr;
    }
    static int CodeAt(BattleField& field, int column, int row)
    {
        const OMapObject* object = field.CellAt(column, row);
        return object ? object->code : -1;
    }
    static std::map<Cell, int> Markers(BattleField& field)
    {
        std::map<Cell, int> found;
        for (const OMapObject* object : field.cells) {
            if (object && object->code == CellCode::PassageMarker)
                found[{object->column, object->row}] = object->state;
        }
        return found;
    }
};

// What each code of a level file becomes: a fixed object in its cell, a
// mover, or nothing, with the hit box and depth of the code.
TEST_F(BattleFieldLoadTest, CodesBecomeFixedObjectsMoversOrNothing)
{
    enum Kind { Fixed, Moving, Nothing };
    struct Case {
        int code;
        Kind kind;
        int hit;
        double depth;
    };
    const Case cases[] = {
        {CellCode::SolidWall, Fixed, 48, -10.0},     {CellCode::Floor, Nothing, 0, 0.0},
        {CellCode::Goodie, Fixed, 20, -30.0},        {CellCode::Hero, Moving, 35, -40.0},
        {CellCode::BreakableWall, Fixed, 48, -10.0}, {CellCode::Bomb, Moving, 48, -30.0},
        {CellCode::ExtraLife, Fixed, 20, -30.0},     {CellCode::MegaPack, Fixed, 20, -30.0},
        {CellCode::ReinforcedWall, Fixed, 48, -10.0}, {CellCode::SpeedUp, Fixed, 20, -30.0},
        {CellCode::Exit, Fixed, 48, -10.0},          {CellCode::Key3, Fixed, 20, -30.0},
        {CellCode::Door1, Fixed, 48, 0.0},           {CellCode::Door3, Fixed, 48, 0.0},
        {CellCode::Trap, Fixed, 48, -10.0},          {CellCode::HeroBullet, Moving, 15, -50.0},
        {CellCode::Monster1, Moving, 35, -40.0},     {CellCode::Monster8, Moving, 35, -40.0},
        {CellCode::RangePowerUp, Fixed, 20, -30.0},  {CellCode::FreezePowerUp, Fixed, 20, -30.0},
        {CellCode::MonsterNest, Moving, 35, -10.0},
    };
    std::vector<int> codes = PlayCodes(Rooms(1, 1));
    auto cellOf = [](size_t i) { return Cell{2 + 2 * static_cast<int>(i % 7), 2 + 2 * static_cast<int>(i / 7)}; };
    for (size_t i = 0; i < std::size(cases); ++i)
        codes[static_cast<size_t>(cellOf(i).second * 16 + cellOf(i).first)] = cases[i].code;
    LoadPlayLevelCodes(level, codes, 16);
    BattleField field(&mainConfig, &level, &screen, &clips.tiles, &clips.interface, DemoMode::Off, nullptr);
    ASSERT_TRUE(field.IsLoaded());

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const auto [column, row] = cellOf(i);
        SCOPED_TRACE(c.code);
        OMapObject* fixed = field.CellAt(column, row);
        OMapObject* mover = MoverAt(field, column, row);
        OMapObject* made = c.kind == Fixed ? fixed : c.kind == Moving ? mover : nullptr;
        if (c.kind == Fixed) {
            EXPECT_EQ(mover, nullptr);
        } else if (c.kind == Moving) {
            // The hero stands on the start pad; every other mover's cell is empty.
            EXPECT_EQ(fixed ? fixed->code : -1, c.code == CellCode::Hero ? CellCode::StartPad : -1);
        } else {
            EXPECT_EQ(fixed, nullptr);
            EXPECT_EQ(mover, nullptr);
        }
        if (!made)
            continue;
        EXPECT_EQ(made->code, c.code);
        EXPECT_EQ(made->hitWidth, c.hit);
        EXPECT_EQ(made->hitHeight, c.hit);
        EXPECT_EQ(made->depth, c.depth);
    }
    // The monsters in the grid's order, the hero known to the field.
    ASSERT_EQ(field.monsters.size(), 3u);
    EXPECT_EQ(field.monsters[0]->code, CellCode::Monster1);
    EXPECT_EQ(field.monsters[2]->code, CellCode::MonsterNest);
    EXPECT_EQ(field.hero, MoverAt(field, cellOf(3).first, cellOf(3).second));
}

TEST_F(BattleFieldLoadTest, MarkersStandBesideEveryOpeningOfARoomBorder)
{
    LevelPicture picture = Rooms(2, 2);  // border lines: column 15, row 11
    picture[5][15] = '.';
    picture[5][14] = 'g';   // replaced by its marker
    picture[3][15] = 'B';   // breakable walls and doors open a border too
    picture[7][15] = 'D';
    picture[16][15] = 'g';
    picture[8][15] = 'R';   // reinforced walls close it
    picture[11][5] = '.';
    picture[11][14] = '.';
    picture[10][15] = '.';  // (14, 10) is beside openings of both lines
    picture[3][3] = 'm';    // a marker in the file is floor
    auto field = Build(picture);
    ASSERT_TRUE(field->IsLoaded());

    // 0 up, 1 right, 2 down, 3 left: the way the hero leaves through it.
    const std::map<Cell, int> expected = {
        {{14, 5}, 1},  {{16, 5}, 3},  {{14, 3}, 1},  {{16, 3}, 3}, {{14, 7}, 1},
        {{16, 7}, 3},  {{14, 16}, 1}, {{16, 16}, 3}, {{5, 10}, 2}, {{5, 12}, 0},
        {{14, 10}, 1}, {{14, 12}, 0}, {{16, 10}, 3},
    };
    EXPECT_EQ(Markers(*field), expected);
    EXPECT_EQ(field->CellAt(3, 3), nullptr);
    for (const OMapObject* m : field->movers)
        EXPECT_NE(m->code, CellCode::PassageMarker);

    auto single = Build(Rooms(1, 1));
    EXPECT_TRUE(Markers(*single).empty()) << "one room has no inner border";
}

// The rules rely on a ring of walls that never break; the editor always
// writes it, a hand-made level may not.
TEST_F(BattleFieldLoadTest, EveryBorderCellBecomesASolidWall)
{
    LevelPicture picture = Rooms(1, 1);
    picture[3][0] = '.';
    picture[0][5] = 'g';
    picture[4][15] = 'B';
    picture[11][7] = 'D';
    picture[6][0] = 'R';   // breaks under a blast
    picture[11][3] = 'R';
    picture[8][15] = '1';  // a monster on the ring goes with its cell
    picture[0][10] = 'H';  // so does a hero
    picture[5][5] = '2';
    auto field = Build(picture);
    ASSERT_TRUE(field->IsLoaded());

    auto expectRing = [&field] {
        for (int r = 0; r < field->height; ++r) {
            for (int c = 0; c < field->width; ++c) {
                if (r != 0 && c != 0 && r != field->height - 1 && c != field->width - 1)
                    continue;
                SCOPED_TRACE(testing::Message() << c << ", " << r);
                EXPECT_EQ(CodeAt(*field, c, r), CellCode::SolidWall);
                EXPECT_EQ(MoverAt(*field, c, r), nullptr);
            }
        }
    };
    expectRing();
    ASSERT_EQ(field->monsters.size(), 1u);
    EXPECT_EQ(field->monsters[0]->code, CellCode::Monster2);
    EXPECT_EQ(field->movers.size(), 2u);
    EXPECT_EQ(field->hero->column, 1) << "the level lost its hero: one is made";
    EXPECT_EQ(field->hero->row, 1);

    // Blasts beside the border, then long enough for a broken wall to go.
    field->ExplodeRange(1, 6, 2);
    field->ExplodeRange(3, 10, 2);
    for (int step = 0; step < 30; ++step)
        field->Step(30);
    SCOPED_TRACE("after the blasts");
    expectRing();
}

// Where the hero starts, and the pad under him.
TEST_F(BattleFieldLoadTest, TheHeroStartsOnAPad)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, char>> cells;
        bool allFixed;
        Cell start;
    };
    const Case cases[] = {
        {"NoHeroTakesTheFirstEmptyCell", {{{6, 1}, '1'}}, false, {1, 1}},
        {"NoHeroAndNoEmptyCellClearsCellOneOne", {}, true, {1, 1}},
        {"TheFirstOfSeveralHeroesInRowOrder", {{{3, 2}, 'H'}, {{5, 1}, 'H'}, {{9, 4}, 'H'}}, false, {5, 1}},
        {"BesideAnOpeningThePadReplacesTheMarker", {{{14, 5}, 'H'}, {{15, 5}, '.'}}, false, {14, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPicture picture = Rooms(2, 1);
        if (c.allFixed) {
            for (std::string& line : picture)
                for (char& cell : line)
                    cell = cell == '#' ? '#' : 'g';
        }
        for (const auto& [cell, code] : c.cells)
            picture[static_cast<size_t>(cell.second)][static_cast<size_t>(cell.first)] = code;
        auto field = Build(picture);
        ASSERT_TRUE(field->IsLoaded());

        int heroes = 0;
        for (const OMapObject* m : field->movers)
            heroes += m->code == CellCode::Hero;
        EXPECT_EQ(heroes, 1);
        EXPECT_EQ(Cell(field->hero->column, field->hero->row), c.start);
        EXPECT_EQ(CodeAt(*field, c.start.first, c.start.second), CellCode::StartPad);
        EXPECT_EQ(field->hero->state, PackManState::Appearing);
        EXPECT_EQ(field->hero->timer, 1000);
        EXPECT_EQ(field->hero->invulnerableTimer, 5000);
        if (c.cells.empty() || c.cells[0].second != 'H') {
            EXPECT_EQ(field->movers.back(), field->hero) << "a made hero joins the movers last";
        }
    }
    // The other heroes' cells are floor.
    LevelPicture picture = Rooms(1, 1);
    picture[2][3] = 'H';
    picture[1][5] = 'H';
    auto field = Build(picture);
    EXPECT_EQ(field->CellAt(3, 2), nullptr);
    EXPECT_EQ(MoverAt(*field, 3, 2), nullptr);
}

// The theme's clip list picks the tile of each code; whatever it does not
// name well shows tile 0. A theme without a clip list is the first theme.
TEST_F(BattleFieldLoadTest, TheThemeChoosesEachCodesTile)
{
    const int shortList[] = {5, 6, 99, -4};  // walls, floor, goodie (past the set), hero (negative)
    mainConfig.SetIntList("short.clips", shortList, 4, ' ');
    struct Case {
        const char* theme;
        int wall, floor, goodie, hero, breakable;
    };
    const Case cases[] = {
        {"cboard", 0, 1, 2, 3, 4},
        {"short", 5, 6, 0, 0, 0},  // the breakable wall lies beyond the list
        {"none", 0, 1, 2, 3, 4},
        {"", 0, 1, 2, 3, 4},
        {"../levels/cboard", 0, 1, 2, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        LevelPicture picture = Rooms(1, 1);
        picture[4][4] = 'H';
        picture[2][2] = 'g';
        picture[2][3] = 'B';
        LoadPlayLevel(level, picture, c.theme);
        BattleField field(&mainConfig, &level, &screen, &clips.tiles, &clips.interface, DemoMode::Off, nullptr);
        ASSERT_TRUE(field.IsLoaded());
        EXPECT_EQ(TileOf(field.CellAt(0, 0)->clip), c.wall);
        EXPECT_EQ(TileOf(field.background[0]), c.floor);
        EXPECT_EQ(TileOf(field.CellAt(2, 2)->clip), c.goodie);
        EXPECT_EQ(TileOf(field.hero->clip), c.hero);
        EXPECT_EQ(TileOf(field.CellAt(3, 2)->clip), c.breakable);
    }
}

TEST_F(BattleFieldLoadTest, ClipsStartWithTheSequenceOrDelayOfTheirCode)
{
    LevelPicture picture = Rooms(2, 1);
    picture[5][15] = '.';
    picture[3][3] = 'l';
    picture[3][4] = 'k';
    picture[3][5] = 'T';
    auto field = Build(picture);
    EXPECT_EQ(field->CellAt(14, 5)->clip->sequence, 1) << "a marker shows its side";
    const OMapObject* trap = field->CellAt(5, 3);
    EXPECT_EQ(trap->clip->sequence, trap->state) << "a trap shows whether it is on";
    EXPECT_EQ(field->CellAt(3, 3)->clip->sequences[4]->frameDelay, 50);
    EXPECT_EQ(field->CellAt(4, 3)->clip->sequences[4]->frameDelay, 100);
    EXPECT_EQ(field->hero->clip->sequences[0]->frameDelay, 30);

    // Objects made in play, given their clips as they come into view.
    struct Case {
        const char* name;
        int code;
        int state;
        int timer;
        Motion motion;
        bool leader;
        int sequence;
        int transparency;
    };
    const Case cases[] = {
        {"RocketRight", CellCode::Rocket, 2, 0, {MotionAxis::Horizontal, 10, 0}, false, 1, -1},
        {"RocketUp", CellCode::Rocket, 2, 0, {MotionAxis::Vertical, -10, 0}, false, 2, -1},
        {"RocketDown", CellCode::Rocket, 2, 0, {MotionAxis::Vertical, 10, 0}, false, 3, -1},
        {"RocketLeft", CellCode::Rocket, 2, 0, {MotionAxis::Horizontal, -10, 0}, false, 0, -1},
        {"BulletHit", CellCode::HeroBullet, 1, 300, {}, false, 1, -1},
        {"NewbornInvisible", CellCode::Monster2, EnemyState::Appearing, 5000, {}, false, 0, 255},
        {"NewbornHalfWay", CellCode::Monster2, EnemyState::Appearing, 2500, {}, false, 0, 127},
        {"ChainFollower", CellCode::Monster8, EnemyState::Alive, -1, {}, true, 5, -1},
        {"BombFadingIn", CellCode::MonsterBomb, 1, 500, {}, false, 0, 127},
    };
    Enemy leader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OMapObject* object = MonsterTypeIndex(c.code) >= 0 ? field->CreateEnemy(c.code) : field->CreateObject(c.code);
        object->state = c.state;
        object->timer = c.timer;
        object->motion = c.motion;
        if (c.leader)
            static_cast<Enemy*>(object)->leader = &leader;
        field->AttachClip(object);
        ASSERT_NE(object->clip, nullptr);
        EXPECT_EQ(object->clip->sequence, c.sequence);
        EXPECT_EQ(object->clip->transparency, c.transparency);
        delete object->clip;
        delete object;
    }
}

TEST_F(BattleFieldLoadTest, MonstersTakeTheirSettingsByCellWithinTheEditorsRanges)
{
    LevelPicture picture = Rooms(1, 1);
    picture[7][3] = '1';
    picture[7][5] = '2';
    picture[7][7] = '3';
    picture[7][9] = '4';
    picture[2][12] = 'N';
    auto field = Build(picture, {{3, 7, 2, 5}, {5, 7, 9, -3}, {7, 7, -1, 12}, {12, 2, 1, 0}});
    struct Expected {
        int code, column, row, aggressiveness, intellect;
    };
    const Expected expected[] = {
        {CellCode::MonsterNest, 12, 2, 1, 0},
        {CellCode::Monster1, 3, 7, 2, 50},
        {CellCode::Monster2, 5, 7, 4, 0},   // clamped from 9 and -3
        {CellCode::Monster3, 7, 7, 0, 90},  // clamped from -1 and 12
        {CellCode::Monster4, 9, 7, 0, 0},   // no settings
    };
    ASSERT_EQ(field->monsters.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Enemy* m = field->monsters[i];
        EXPECT_EQ(m->code, expected[i].code);
        EXPECT_EQ(m->column, expected[i].column);
        EXPECT_EQ(m->row, expected[i].row);
        EXPECT_EQ(m->aggressiveness, expected[i].aggressiveness);
        EXPECT_EQ(m->intellect, expected[i].intellect);
    }
    // The difficulty follows the settings: Monster1's shot pause at
    // aggressiveness 2 lies a third of the way from 4000 to 1000.
    EXPECT_EQ(field->monsters[1]->bulletPeriod, 3000);
    EXPECT_EQ(field->monsters[4]->baseSpeed, 0.0);
}

// The draws of each trap: its state, then its timer by that state.
std::vector<std::pair<int, int>> TrapDraws(uint32_t seed, int traps)
{
    Random::Seed(seed);
    std::vector<std::pair<int, int>> draws;
    for (int i = 0; i < traps; ++i) {
        const int state = Random::Next() % 2;
        draws.push_back({state, state == 1 ? Random::Next() % 500 : Random::Next() % 3000});
    }
    return draws;
}

TEST_F(BattleFieldLoadTest, TrapsStartFromTheDrawsOrFromTheRecording)
{
    LevelPicture picture = Rooms(1, 1);
    picture[4][3] = 'T';
    picture[2][5] = 'T';
    picture[2][2] = 'T';
    const Cell trapCells[] = {{2, 2}, {5, 2}, {3, 4}};  // creation order: the grid's
    const uint32_t seed = 4321;
    const auto drawn = TrapDraws(seed, 3);
    auto traps = [&](BattleField& field) {
        std::vector<std::pair<int, int>> found;
        for (const auto& [c, r] : trapCells)
            found.push_back({field.CellAt(c, r)->state, field.CellAt(c, r)->timer});
        return found;
    };

    Random::Seed(seed);
    EXPECT_EQ(traps(*Build(picture)), drawn);

    OConfig recording;
    {
        Random::Seed(seed);
        auto field = Build(picture, {}, DemoMode::Record, &recording);
        EXPECT_EQ(traps(*field), drawn);
        EXPECT_EQ(field->trapCount, 3);
    }
    EXPECT_EQ(recording.GetIntList("tindex", ' '), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(recording.GetIntList("tstate", ' '),
              (std::vector<int>{drawn[0].first, drawn[1].first, drawn[2].first}));
    EXPECT_EQ(recording.GetIntList("ttimer", ' '),
              (std::vector<int>{drawn[0].second, drawn[1].second, drawn[2].second}));

    // Two recorded entries for three traps: the third keeps what it drew,
    // and every trap drew, so the sequence goes on as it did.
    OConfig demo;
    const int index[] = {0, 1}, timer[] = {120, 2500}, state[] = {1, 0};
    demo.SetIntList("tindex", index, 2, ' ');
    demo.SetIntList("ttimer", timer, 2, ' ');
    demo.SetIntList("tstate", state, 2, ' ');
    Random::Seed(seed);
    auto played = Build(picture, {}, DemoMode::Playback, &demo);
    EXPECT_EQ(traps(*played), (std::vector<std::pair<int, int>>{{1, 120}, {0, 2500}, drawn[2]}));

    // A demo file is outside input: an entry no trap could have drawn (a
    // state other than 0 and 1, a timer out of 0..2999) is not taken.
    const int odd[] = {0, 1, 2}, oddTimer[] = {100, 2999, -1}, oddState[] = {2, 0, 1};
    demo.SetIntList("tindex", odd, 3, ' ');
    demo.SetIntList("ttimer", oddTimer, 3, ' ');
    demo.SetIntList("tstate", oddState, 3, ' ');
    Random::Seed(seed);
    auto oddPlayed = Build(picture, {}, DemoMode::Playback, &demo);
    EXPECT_EQ(traps(*oddPlayed), (std::vector<std::pair<int, int>>{drawn[0], {0, 2999}, drawn[2]}));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
