/*
 * Drives the level tools from small maps built in code: sources are compiled, read back, refused
 * with named problems, and measured for difficulty and variety. Rooms makes a valid map, With
 * changes single cells, and Source wraps the result in the text form the parser reads. From there
 * a test goes through LevelCompiler when the rules matter, or straight through the parser when
 * only the grid or its figures do. The last group works on the finished configuration tree, to
 * break what no source can express.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/config/OConfig.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "tools/levels/LevelCompiler.h"
#include "tools/levels/LevelCurve.h"
#include "tools/levels/LevelDifficulty.h"
#include "tools/levels/LevelDraft.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelSourceParser.h"
#include "tools/levels/LevelVariety.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

using Map = std::vector<std::string>;

// Rooms of floor inside walls; the hero top left, the exit bottom right,
// an opening in the middle of each inner border.
Map Rooms(int across, int down)
{
    // Neighbouring rooms share a border, so each adds 15 columns and 11 rows, and one more closes
    // the map. Rooms(1, 1) is 16 x 12 and Rooms(2, 1) is 31 x 12; a room's floor is 14 x 10.
    const int width = 1 + 15 * across, height = 1 + 11 * down;
    // Rows come first: a cell is map[y][x], while the tests write their cells as x, y.
    Map map(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x % 15 == 0 || y % 11 == 0)
                map[y][x] = '#';
    // Openings in upright borders lie in row 5 of each room, so Rooms(2, 1) has one at (15, 5).
    for (int x = 15; x < width - 1; x += 15)
        for (int room = 0; room < down; ++room)
            map[room * 11 + 5][x] = '.';
    // Openings in level borders lie in column 7 of each room, so Rooms(1, 2) has one at (7, 11).
    for (int y = 11; y < height - 1; y += 11)
        for (int room = 0; room < across; ++room)
            map[y][room * 15 + 7] = '.';
    // Many tests count on these places: the hero at (1, 1), and the exit at (14, 10) in a single
    // room. To move either, a test has to overwrite the old cell too.
    map[1][1] = '@';
    map[height - 2][width - 2] = 'X';
    return map;
}

std::string Source(const Map& map, const std::string& extra = "", const std::string& theme = "cboard")
{
    std::string text = "// a test level\ntheme " + theme + "\nauthor Tester\nmap\n";
    for (const std::string& row : map)
        text += row + "\n";
    return text + "end\n" + extra;
}

// For sources that must be refused. Besides returning the problems it checks that nothing was
// written to the output. It compiles as level 0, so the stricter rules of the first episode apply.
std::vector<std::string> Problems(const std::string& source)
{
    std::string file;
    std::vector<std::string> problems;
    EXPECT_FALSE(LevelCompiler::Compile(source, 0, file, problems)) << "the source compiled";
    EXPECT_TRUE(file.empty());
    return problems;
}

// Finds the part anywhere in any one of the problems. Other problems beside it do not matter, so a
// source may break several rules at once.
bool Names(const std::vector<std::string>& problems, const std::string& part)
{
    for (const std::string& problem : problems)
        if (problem.find(part) != std::string::npos)
            return true;
    return false;
}

// The two differ only in aggressiveness: a monster at 1 acts, one at 0 is dormant and is let off
// the rule about the hero's start.
constexpr const char* kActs = "monsters 1 aggressiveness 1 intellect 1\n";
constexpr const char* kDormant = "monsters 1 aggressiveness 0 intellect 1\n";

// The map is taken by value, so the caller's stays as it was. Cells are set in order and a later
// one wins, which is how nested calls override each other. The coordinates are not checked and
// must lie on the map.
Map With(Map map, const std::vector<std::tuple<int, int, char>>& cells)
{
    for (const auto& [x, y, c] : cells)
        map[static_cast<size_t>(y)][static_cast<size_t>(x)] = c;
    return map;
}

TEST(LevelCompilerTest, WritesTheLevelFileAsTheGameReadsIt)
{
    // One monster in the first room and one key in the second: enough to tell columns from rows in
    // the written codes.
    const Map map = With(Rooms(2, 1), {{5, 5, '1'}, {20, 3, 'a'}});
    std::string file;
    std::vector<std::string> problems;
    ASSERT_TRUE(LevelCompiler::Compile(Source(map, "monster 5,5 aggressiveness 2 intellect 7\n"), 3, file, problems))
        << testing::PrintToString(problems);
    std::string text;
    // The compiled file is enciphered, so it is opened with the level key before it can be parsed
    // as configuration text.
    ASSERT_TRUE(ReadEncryptedBuffer(file.data(), file.size(), text, levelFileKey));
    OConfig level;
    ASSERT_EQ(level.LoadFromText(text.c_str()), 0);
    // The map is one list, row after row, so cell (x, y) is at y * 31 + x: the monster at (5, 5)
    // is item 160, the key at (20, 3) item 113.
    const std::vector<int> codes = level.GetIntList("level.map", ',');
    ASSERT_EQ(codes.size(), 31u * 12u);
    EXPECT_EQ(level.GetInt("level.width", 0), 31);
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1 * 31 + 1], 3);
    EXPECT_EQ(codes[5 * 31 + 5], 27);
    EXPECT_EQ(codes[3 * 31 + 20], 19);
    EXPECT_EQ(codes[2 * 31 + 2], 1) << "an empty cell is floor";
    EXPECT_EQ(level.GetString("level.theme", ""), "cboard");
    EXPECT_EQ(level.GetString("level.ownername", ""), "Tester");
    EXPECT_EQ(level.GetString("editor.set", ""), "levels");
    // The number given to Compile, here 3, comes back as the level's number.
    EXPECT_EQ(level.GetInt("editor.num", -1), 3);
    // A monster's settings are filed under its cell, column first, each padded to six digits. The
    // one monster must give exactly one key.
    EXPECT_EQ(level.ChildKeys("aggressiveness"), std::vector<std::string>{"000005_000005"});
    EXPECT_EQ(level.GetInt("aggressiveness.000005_000005", -1), 2);
    EXPECT_EQ(level.GetInt("intellect.000005_000005", -1), 7);
    // The writer's order: the blocks by their names' bytes.
    const size_t aggressiveness = text.find("aggressiveness = {"), editor = text.find("editor = {"),
                 intellect = text.find("intellect = {"), levelBlock = text.find("level = {");
    // Only the last position needs this check. npos is the largest size_t, so if an earlier block
    // were missing, one of the comparisons below would fail.
    ASSERT_NE(levelBlock, std::string::npos);
    EXPECT_LT(aggressiveness, editor);
    EXPECT_LT(editor, intellect);
    EXPECT_LT(intellect, levelBlock);
}

// A setting for a cell comes before the setting of the monster's kind.
TEST(LevelCompilerTest, CellSettingsComeBeforeTheKinds)
{
    // Two monsters of one kind and one of another. The line for cell (6, 6) stands after the line
    // for its kind and gives the two settings in the other order, so neither should matter to the
    // result.
    const Map map = With(Rooms(1, 1), {{4, 5, '2'}, {6, 6, '2'}, {8, 8, 'N'}});
    LevelDraft draft;
    std::vector<std::string> problems;
    ASSERT_TRUE(LevelCompiler::Draft(Source(map, "monsters 2 aggressiveness 1 intellect 4\n"
                                                 "monster 6,6 intellect 9 aggressiveness 3\n"
                                                 "monsters N aggressiveness 2 intellect 0\n"),
                                     0, draft, problems))
        << testing::PrintToString(problems);
    // (4, 5) has no line of its own and takes the kind's 1 and 4; (6, 6) keeps its own 3 and 9.
    EXPECT_EQ(draft.monsters.at("000004_000005").aggressiveness, 1);
    EXPECT_EQ(draft.monsters.at("000004_000005").intellect, 4);
    EXPECT_EQ(draft.monsters.at("000006_000006").aggressiveness, 3);
    EXPECT_EQ(draft.monsters.at("000006_000006").intellect, 9);
    EXPECT_EQ(draft.monsters.at("000008_000008").aggressiveness, 2);
}

// Each broken source names what it breaks.
TEST(LevelCompilerTest, RefusesSourcesThatBreakARule)
{
    // Most cases change as few cells of a good map as they can. Some distances: the monster at (3,
    // 2) is 2 + 1 = 3 steps from the hero at (1, 1), and the one at (17, 7) counts as within 2
    // cells of the door at (15, 5) though it is 2 columns and 2 rows away, so the diagonal is
    // included.
    const struct Case {
        const char* name;
        std::string source;
        // Only a part of the expected message, enough to tell the rule and the cell.
        const char* problem;
    } cases[] = {
        {"a column too many", Source([] { Map m = Rooms(1, 1); for (auto& row : m) row += '#'; return m; }()),
         "17 x 12 cells is not whole rooms"},
        {"a row too few", Source([] { Map m = Rooms(1, 1); m.pop_back(); m.back() = std::string(16, '#'); return m; }()),
         "not whole rooms"},
        {"a hole in the outer ring", Source(With(Rooms(1, 1), {{0, 5, '.'}})), "(0, 5) on the outer ring is not solid wall"},
        {"a breakable outer wall", Source(With(Rooms(1, 1), {{7, 11, '%'}})), "(7, 11) on the outer ring"},
        {"no hero", Source(With(Rooms(1, 1), {{1, 1, '.'}})), "no hero"},
        {"two heroes", Source(With(Rooms(1, 1), {{5, 5, '@'}})), "2 heroes"},
        {"the hero on a room border", Source(With(Rooms(2, 1), {{1, 1, '.'}, {15, 3, '@'}})),
         "the hero starts on a border at (15, 3)"},
        {"the hero beside an opening", Source(With(Rooms(2, 1), {{1, 1, '.'}, {14, 5, '@'}})),
         "the hero starts at (14, 5), beside the opening at (15, 5)"},
        {"a goodie where a marker goes", Source(With(Rooms(2, 1), {{16, 5, 'o'}})),
         "the opening at (15, 5) needs free floor at (16, 5)"},
        {"a door with a wall behind", Source(With(Rooms(1, 2), {{7, 11, 'A'}, {7, 12, '#'}, {3, 3, 'a'}})),
         "the opening at (7, 11) needs free floor at (7, 12)"},
        {"an opening where borders cross", Source(With(Rooms(2, 2), {{15, 11, '.'}})),
         "the opening at (15, 11) is where two room borders cross"},
        {"a monster without settings", Source(With(Rooms(1, 1), {{5, 5, '3'}})),
         "the monster at (5, 5) has no aggressiveness 0 to 4"},
        {"aggressiveness 5", Source(With(Rooms(1, 1), {{5, 5, '3'}}), "monsters 3 aggressiveness 5 intellect 3\n"),
         "the monster at (5, 5) has no aggressiveness 0 to 4"},
        {"intellect 10", Source(With(Rooms(1, 1), {{5, 5, 'N'}}), "monsters N aggressiveness 1 intellect 10\n"),
         "the monster at (5, 5) has no intellect 0 to 9"},
        {"no exit", Source(With(Rooms(1, 1), {{14, 10, '.'}})), "no exit"},
        {"a walled-in exit", Source(With(Rooms(1, 1), {{13, 10, '#'}, {14, 9, '='}})), "cannot reach an exit"},
        {"breakable walls in the only way", Source(With(Rooms(1, 1), {{13, 10, '%'}, {14, 9, '%'}})),
         "cannot reach an exit"},
        {"the key behind its own door", Source(With(Rooms(2, 1), {{15, 5, 'A'}, {20, 5, 'a'}})), "cannot reach an exit"},
        {"the wrong key", Source(With(Rooms(2, 1), {{15, 5, 'B'}, {5, 5, 'a'}})), "cannot reach an exit"},
        {"an unknown theme", Source(Rooms(1, 1), "", "marble"), "the theme \"marble\" is none of"},
        {"an unknown map character", Source(With(Rooms(1, 1), {{4, 2, 'Z'}})), "line 7: unknown map character 'Z'"},
        {"a short map row", Source([] { Map m = Rooms(1, 1); m[3].pop_back(); return m; }()),
         "line 8: a map row of 15 cells, the first has 16"},
        {"no end of the map", "theme cboard\nauthor A\nmap\n################\n", "the map has no \"end\" line"},
        {"no theme", "author A\nmap\n#\nend\n", "the source lacks its theme"},
        {"no map", "theme cboard\nauthor A\n", "the source lacks its map"},
        {"an unknown keyword", "theme cboard\ncolour red\n", "line 2: unknown keyword \"colour\""},
        {"settings for an empty cell", Source(Rooms(1, 1), "monster 4,4 aggressiveness 1 intellect 1\n"),
         "no monster starts in column 4, row 4"},
        {"settings for an absent kind", Source(Rooms(1, 1), "monsters 7 aggressiveness 1 intellect 1\n"),
         "the map has no monster 7"},
        {"settings for no monster", Source(Rooms(1, 1), "monsters x aggressiveness 1 intellect 1\n"),
         "\"x\" is no monster's character"},
        {"a setting missing", Source(With(Rooms(1, 1), {{5, 5, '1'}}), "monsters 1 aggressiveness 1\n"),
         "needs both aggressiveness and intellect"},
        {"a setting twice", Source(With(Rooms(1, 1), {{5, 5, '1'}}), "monsters 1 intellect 1 intellect 2\n"),
         "\"intellect\" given twice"},
        // What the standard set owes the player (number 0: the first episode).
        {"a monster beside the start", Source(With(Rooms(1, 1), {{3, 2, '1'}}), kActs),
         "the monster at (3, 2) acts 3 cells' walk from the hero's start"},
        {"a trap the only way to a key", Source(With(Rooms(1, 1), {{1, 10, 'a'}, {1, 9, '#'}, {2, 10, '^'}})),
         "the key at (1, 10) is reached only over a trap"},
        {"a trap the only way out", Source(With(Rooms(1, 1), {{13, 10, '^'}, {14, 9, '^'}})),
         "the exit is reached only over a trap"},
        {"a monster in a one-wide corridor", Source(With(Rooms(1, 1), {{8, 5, '1'}, {8, 4, '#'}, {8, 6, '#'}}), kActs),
         "the monster at (8, 5) stands in a one-cell-wide corridor (first episode)"},
        {"a monster by a door", Source(With(Rooms(2, 1), {{15, 5, 'A'}, {3, 8, 'a'}, {17, 7, '1'}}), kActs),
         "the monster at (17, 7) stands within 2 cells of the door at (15, 5) (first episode)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = Problems(c.source);
        // On a failure all the problems are printed, which shows whether the source broke another
        // rule instead.
        EXPECT_TRUE(Names(problems, c.problem)) << testing::PrintToString(problems);
    }
}

// Past the first episode a monster may lurk in a corridor or by a door; a
// dormant one may stand beside the start anywhere.
TEST(LevelCompilerTest, LaterEpisodesAllowNarrowPlacesAndDormantMonstersTheStart)
{
    const struct Case {
        const char* name;
        std::string source;
        // Level 0 lies in the first episode and 10 opens the second. The two narrow places used
        // here are the same ones that the refusals above reject at level 0.
        int number;
    } cases[] = {
        {"a dormant monster beside the start", Source(With(Rooms(1, 1), {{3, 2, '1'}}), kDormant), 0},
        {"a corridor of the second episode", Source(With(Rooms(1, 1), {{8, 5, '1'}, {8, 4, '#'}, {8, 6, '#'}}), kActs), 10},
        {"a door of the second episode", Source(With(Rooms(2, 1), {{15, 5, 'A'}, {3, 8, 'a'}, {17, 7, '1'}}), kActs), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file;
        std::vector<std::string> problems;
        EXPECT_TRUE(LevelCompiler::Compile(c.source, c.number, file, problems)) << testing::PrintToString(problems);
    }
}

// The set's difficulty rises within an episode, steps up at its exam and
// from one episode to the next, falling back only after an exam; no level
// is over in a few steps.
TEST(LevelCurveTest, NamesEveryLevelOutOfTheCurve)
{
    // Two episodes of ten levels: figures 10, 12 up to 26 and an exam of 40, then 11, 13 up to 27
    // and an exam of 41. The drop from 40 to 11 follows an exam and is allowed.
    std::vector<LevelDifficulty> good;
    for (int episode = 0; episode < 2; ++episode) {
        for (int n = 0; n < 10; ++n) {
            LevelDifficulty level;
            level.figure = n < 9 ? 10 + episode + n * 2 : 40 + episode;
            // Exactly the least allowed, so the limit itself has to pass.
            level.route = LevelCurve::kShortestRoute;
            good.push_back(level);
        }
    }
    // The unchanged curve must be free of problems, or the count of one in each case below would
    // mean nothing.
    EXPECT_EQ(LevelCurve::Check(good), std::vector<std::string>{});
    const struct Case {
        const char* name;
        int level;
        // Each figure sits just past its limit. Equal counts as not above, as with 10 against 10;
        // an exam of 31 falls short because 1.2 times 26 is 31.2.
        int figure;
        int route;
        const char* problem;
    } cases[] = {
        {"a dip inside an episode", 4, 15, 50, "lev0004.txt: difficulty 15 is not above lev0003.txt's 16"},
        {"an episode opening below the last", 10, 10, 50, "lev0010.txt: difficulty 10 is not above lev0000.txt's 10"},
        {"an exam below the last", 19, 40, 50, "lev0019.txt: difficulty 40 is not above lev0009.txt's 40"},
        {"an exam no step up", 9, 31, 50, "lev0009.txt: difficulty 31 is less than 1.2 times lev0008.txt's 26"},
        {"a route over too soon", 10, 11, 49, "lev0010.txt: the way to the exit is 49 steps (at least 50)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh copy, so one change never meets another.
        std::vector<LevelDifficulty> levels = good;
        levels[static_cast<size_t>(c.level)].figure = c.figure;
        levels[static_cast<size_t>(c.level)].route = c.route;
        const std::vector<std::string> problems = LevelCurve::Check(levels);
        // Exactly one: the changed level must not upset its other neighbours. A figure of 15 at
        // level 4 is still below level 5's 20 and level 14's 19.
        EXPECT_EQ(problems.size(), 1u);
        EXPECT_TRUE(Names(problems, c.problem)) << testing::PrintToString(problems);
    }
}

// Uses the parser alone, so the rules LevelCompiler applies are not asked here. A parse error is
// reported, but the grid is still returned and the test goes on.
LevelGrid Grid(const Map& map)
{
    LevelDraft draft;
    std::string error;
    EXPECT_TRUE(LevelSourceParser::Parse(Source(map), 0, draft, error)) << error;
    return draft.grid;
}

// A room's inner walls may recur in another level only so often; items,
// openings and the level's size aside, a brick for a wall makes it another.
TEST(LevelVarietyTest, NamesACopiedRoomBeyondTheAllowance)
{
    // Five walls round the cell (4, 4), open below; the last of them is breakable. The second
    // level gets the same walls in a map of another size, with items added.
    const std::vector<std::tuple<int, int, char>> closet = {{3, 3, '#'}, {4, 3, '#'}, {5, 3, '#'}, {3, 4, '#'}, {5, 4, '%'}};
    const std::vector<LevelGrid> copied = {Grid(With(Rooms(2, 1), closet)),
                                           Grid(With(With(Rooms(1, 1), closet), {{4, 4, 'o'}, {9, 9, 'L'}}))};
    // The pair counts as two rooms, one in each level, which is over an allowance of 1. The first
    // level's empty second room has no twin, as the other level has one room only.
    EXPECT_EQ(LevelVariety::Check(copied, {.sharedRooms = 1}),
              (std::vector<std::string>{"2 rooms have the inner walls of another level's room (at most 1):",
                                        "the inner walls of lev0000.txt room 1,1 recur in lev0001.txt room 1,1"}));
    // The allowance is inclusive: 2 rooms pass a limit of 2.
    EXPECT_EQ(LevelVariety::Check(copied, {.sharedRooms = 2}), std::vector<std::string>{}) << "within the allowance";
    // The outer With is applied last and turns the wall at (3, 4) from '#' into '%'. That one cell
    // is enough for the rooms to count as different.
    const std::vector<LevelGrid> bricked = {copied[0], Grid(With(With(Rooms(1, 1), closet), {{3, 4, '%'}}))};
    EXPECT_EQ(LevelVariety::Of(bricked).sharedRooms, 0);
}

// Levels of one size are alike by their inner walls; the lines between
// rooms, which they all have, do not count.
TEST(LevelVarietyTest, NamesTwoAlikeLevelsButNotTheLinesBetweenRooms)
{
    std::vector<std::tuple<int, int, char>> line;
    // Leaves out columns 13 to 17, which keeps the opening at (15, 5) and the floor beside it
    // free. What remains is 11 walls in the left room and 10 in the right.
    for (int x = 2; x <= 27; ++x)
        if (x < 13 || x > 17)
            line.push_back({x, 5, '#'});
    const Map walled = With(Rooms(2, 1), line);
    // The second level loses one of the 21 walls and gains another elsewhere. 20 are common out of
    // 22 cells that are wall in either, and 20 / 22 is the 0.91 expected below.
    const std::vector<LevelGrid> alike = {Grid(walled), Grid(With(walled, {{12, 5, '.'}, {20, 7, '='}}))};
    EXPECT_EQ(LevelVariety::Check(alike),
              std::vector<std::string>{"lev0000.txt and lev0001.txt share 0.91 of their inner walls (at most 0.50)"});
    // Each room differs from its counterpart by one cell: the left lacks (12, 5), the right has
    // (20, 7) added.
    EXPECT_EQ(LevelVariety::Of(alike).sharedRooms, 0) << "no room is the other's";

    // Two walls each, in different rooms, and none in the same place. If the borders between the
    // four rooms counted, the likeness could not be 0.0.
    const std::vector<LevelGrid> unlike = {Grid(With(Rooms(2, 2), {{4, 4, '#'}, {5, 4, '#'}})),
                                           Grid(With(Rooms(2, 2), {{20, 15, '#'}, {20, 16, '#'}}))};
    EXPECT_EQ(LevelVariety::Alike(unlike[0], unlike[1]), 0.0);
    EXPECT_EQ(LevelVariety::Check(unlike), std::vector<std::string>{});
    const LevelVariety::Measure measure = LevelVariety::Of(unlike);
    // The two levels compared are named by their index, even though they share nothing.
    EXPECT_EQ(measure.first, 0);
    EXPECT_EQ(measure.second, 1);
}

// A room moved by up to two columns and a row, mirrored or turned round
// is the same room in another level; moved further it is another, and a
// room of fewer than 20 walls is not compared.
TEST(LevelVarietyTest, NamesARoomMovedOrMirroredInAnotherLevel)
{
    std::vector<std::pair<int, int>> shape;  // 22 walls, like no mirror of its own
    // A bar of 9 walls along the top, 5 down its left end, an arm of 5 from that and a loose piece
    // of 3: 22 in all. The order matters, as a shorter shape is cut from the end.
    for (int x = 3; x <= 11; ++x)
        shape.push_back({x, 3});
    for (int y = 4; y <= 8; ++y)
        shape.push_back({3, y});
    for (int x = 4; x <= 8; ++x)
        shape.push_back({x, 6});
    for (int x = 10; x <= 12; ++x)
        shape.push_back({x, 8});
    // Mirrors first and then moves. 15 - x turns columns 1 to 14 into 14 to 1 and 11 - y turns
    // rows 1 to 10 into 10 to 1, so a mirrored shape stays inside its room. The last argument
    // takes only the first walls of the shape; 19 leaves out the loose piece.
    const auto laid = [&](int columns, int rows, bool leftRight, bool topBottom, size_t walls) {
        std::vector<std::tuple<int, int, char>> cells;
        for (size_t k = 0; k < walls; ++k) {
            const int x = leftRight ? 15 - shape[k].first : shape[k].first;
            const int y = topBottom ? 11 - shape[k].second : shape[k].second;
            cells.push_back({x + columns, y + rows, '#'});
        }
        return Grid(With(Rooms(1, 1), cells));
    };
    // Everything but the way the second room was moved is the same in each message, so the cases
    // add only that.
    const std::string pair = "lev0000.txt room 1,1 and lev0001.txt room 1,1 share 1.00 of their walls, the second ";
    const std::string limit = " (less than 0.80 between rooms of 20 walls or more)";
    const struct Case {
        const char* name;
        // How the second room is laid. The message gives the way back to the first: laid 2 columns
        // to the right and 1 row down, it is reported as moved 2 left and 1 up.
        int columns, rows;
        bool leftRight, topBottom;
        std::vector<std::string> problems;
    } cases[] = {
        {"moved two columns and a row", 2, 1, false, false, {pair + "moved 2 columns left and 1 row up" + limit}},
        {"mirrored", 0, 0, true, false, {pair + "mirrored left to right" + limit}},
        {"mirrored and moved", -1, 0, false, true, {pair + "moved 1 column right and mirrored top to bottom" + limit}},
        {"turned round", 0, 0, true, true, {pair + "turned round" + limit}},
        {"moved two rows", 0, 2, false, false, {}},
    };
    const LevelGrid room = laid(0, 0, false, false, shape.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelGrid other = laid(c.columns, c.rows, c.leftRight, c.topBottom, shape.size());
        EXPECT_EQ(LevelVariety::Check({room, other}), c.problems);
        // The likeness itself must agree with the verdict: 0.8 or more just where a problem is
        // expected. For the room moved two rows it has to stay below.
        EXPECT_EQ(LevelVariety::RoomsAlike(room, 0, 0, other, 0, 0).alike >= 0.8, !c.problems.empty());
    }
    const std::vector<LevelGrid> small = {laid(0, 0, false, false, 19), laid(2, 1, false, false, 19)};
    // The two are fully alike once moved, so the silence of Check below comes from the number of
    // walls and not from a low likeness.
    EXPECT_EQ(LevelVariety::RoomsAlike(small[0], 0, 0, small[1], 0, 0).alike, 1.0);
    EXPECT_EQ(LevelVariety::Check(small), std::vector<std::string>{}) << "19 walls are too few to compare";
}

// Levels open in different places: the hero's cell in his room, and his
// room in the grid, are each shared by only so many levels.
TEST(LevelVarietyTest, NamesAStartSharedBeyondItsAllowance)
{
    // The usual hero is cleared before the new one is set. In this order a start at (1, 1) works
    // as well, and each map has exactly one hero.
    const auto startingAt = [](int x, int y) {
        Map map = With(Rooms(2, 1), {{1, 1, '.'}});
        map[static_cast<size_t>(y)][static_cast<size_t>(x)] = '@';
        return Grid(map);
    };
    // Cells are counted from the room's own border, rooms from 1. A start at (16, 1) is cell 1,1
    // of room 2,1, and one at (20, 5) is cell 5,5 of it.
    const std::string cell = "2 levels start on cell 1,1 of their room (at most 1): lev0000.txt, lev0001.txt";
    const std::string room = "2 levels start in room 1,1 (at most 1): lev0000.txt, lev0001.txt";
    const struct Case {
        const char* name;
        // The second level's start; the first level always starts at (1, 1).
        int x, y;
        std::vector<std::string> problems;
    } cases[] = {
        {"the same cell of the same room", 1, 1, {cell, room}},
        {"the same cell of another room", 16, 1, {cell}},
        {"another cell of the same room", 4, 3, {room}},
        {"another cell of another room", 20, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LevelGrid> levels = {startingAt(1, 1), startingAt(c.x, c.y)};
        // Both allowances are set to 1, so two levels sharing a place are already too many; with 2
        // the same levels must pass.
        EXPECT_EQ(LevelVariety::Check(levels, {.sameStartPlace = 1, .sameStartRoom = 1}), c.problems);
        EXPECT_EQ(LevelVariety::Check(levels, {.sameStartPlace = 2, .sameStartRoom = 2}), std::vector<std::string>{});
    }
}

// Eleven levels may not all open in one room of the grid, each on a cell
// of its own; ten may. (Their empty rooms are alike, which is allowed
// here.)
TEST(LevelVarietyTest, NamesARoomOfTheGridMoreThanTenLevelsStartIn)
{
    std::vector<LevelGrid> levels;
    for (int level = 0; level < 11; ++level) {
        Map map = With(Rooms(2, 1), {{1, 1, '.'}});
        // Levels 0 to 8 start in column 2, rows 1 to 9, and levels 9 and 10 in column 3, rows 1
        // and 2. No cell is used twice, so only the room can be named as shared.
        map[static_cast<size_t>(1 + level % 9)][static_cast<size_t>(2 + level / 9)] = '@';
        levels.push_back(Grid(map));
    }
    // Eleven levels of two empty rooms make 22 rooms with the same inner walls, well within 100.
    // The other limits keep their defaults.
    const LevelVariety::Limits limits{.sharedRooms = 100};
    const std::vector<std::string> problems = LevelVariety::Check(levels, limits);
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    // rfind with position 0 tests for a beginning only; the rest of the list of levels is left
    // open.
    EXPECT_EQ(problems[0].rfind("11 levels start in room 1,1 (at most 10): lev0000.txt, lev0001.txt,", 0), 0u)
        << problems[0];
    // Without the last level there are ten, which is just allowed.
    levels.pop_back();
    EXPECT_EQ(LevelVariety::Check(levels, limits), std::vector<std::string>{});
}

// The goodies follow the rooms' shapes: at most half of them on the two
// rows inside the top wall of a room and the two inside its bottom wall.
TEST(LevelVarietyTest, NamesGoodiesThatKeepToTheRoomsTopAndBottomRows)
{
    // Rows 1, 2, 9 and 10 of a room count as close to its walls, rows 3 to 8 do not. Two of four
    // is exactly half and passes; three of four, 75%, and two of three, 67%, do not. In the last
    // case only the goodie in row 1 counts, one of three.
    const struct Case {
        const char* name;
        std::vector<std::tuple<int, int, char>> goodies;
        std::vector<std::string> problems;
    } cases[] = {
        {"along the middle", {{3, 5, 'o'}, {5, 5, 'o'}, {7, 4, 'o'}}, {}},
        {"half on the top rows", {{3, 1, 'o'}, {5, 2, 'o'}, {7, 5, 'o'}, {9, 6, 'o'}}, {}},
        {"most on the top and bottom rows",
         {{3, 1, 'o'}, {5, 9, 'o'}, {20, 10, 'o'}, {7, 5, 'o'}},
         {"3 of the 4 goodies (75%) lie on the two rows inside a room's top or bottom wall (at most 50%)"}},
        {"row 2 of either room is by its top wall",
         {{3, 2, 'o'}, {20, 2, 'o'}, {7, 5, 'o'}},
         {"2 of the 3 goodies (67%) lie on the two rows inside a room's top or bottom wall (at most 50%)"}},
        {"rows 3 and 8 are inside", {{3, 3, 'o'}, {5, 8, 'o'}, {7, 1, 'o'}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LevelGrid> levels = {Grid(With(Rooms(2, 1), c.goodies))};
        EXPECT_EQ(LevelVariety::Check(levels), c.problems);
    }
}

// The figure's parts on a one-room level whose way runs straight along the
// top row from the hero at (1, 1) to the exit at (9, 1): 8 steps, 1 point.
TEST(LevelDifficultyTest, CountsTheRouteMonstersTrapsAndPickUps)
{
    // The usual exit is taken out as the new one is set, or the level would have two.
    const Map straight = With(Rooms(1, 1), {{14, 10, '.'}, {9, 1, 'X'}});
    const struct Case {
        const char* name;
        std::vector<std::tuple<int, int, char>> cells;
        std::string settings;
        // The monster's weight after its settings and distance. Kind 6 gives 4 at (9, 6) but 2 at
        // (9, 10), and kind 7 gives 5 awake but 0.5 dormant, whatever its intellect.
        double monsters;
        // Only traps on the way count: of the two at (5, 1) and (5, 8) the first alone does, and
        // it raises the figure from 1 to 4.
        int traps;
        double pickUps;
        // Adds up the parts, with pick-ups taken off at half: 1 for the route + 4 for the monster
        // - 6 / 2 = 2. A route with 0.5 beside it, 1.5 in all, is expected as 2. One pick-up worth
        // 4 would give 1 - 2 = -1, and the figure stops at 1.
        int figure;
    } cases[] = {
        {"the route alone", {}, "", 0, 0, 0, 1},
        {"the heaviest kind", {{9, 6, '7'}}, "monsters 7 aggressiveness 1 intellect 0\n", 5, 0, 0, 6},
        {"fiercer and cleverer", {{9, 6, '1'}}, "monsters 1 aggressiveness 3 intellect 5\n", 3, 0, 0, 4},
        {"far from the way at half", {{9, 10, '6'}}, "monsters 6 aggressiveness 1 intellect 0\n", 2, 0, 0, 3},
        {"a sleeper at half a point", {{9, 6, '7'}}, "monsters 7 aggressiveness 0 intellect 9\n", 0.5, 0, 0, 2},
        {"a trap on the way", {{5, 1, '^'}, {5, 8, '^'}}, "", 0, 1, 0, 4},
        {"pick-ups at half their worth", {{9, 6, '6'}, {3, 5, 'L'}, {5, 5, 'H'}, {7, 5, 'S'}},
         "monsters 6 aggressiveness 1 intellect 0\n", 4, 0, 6, 2},
        {"a sealed secret's not counted", {{12, 8, 'L'}, {11, 7, '%'}, {12, 7, '%'}, {13, 7, '%'}, {11, 8, '%'},
          {13, 8, '%'}, {11, 9, '%'}, {12, 9, '%'}, {13, 9, '%'}}, "", 0, 0, 0, 1},
        {"at least 1", {{3, 5, 'M'}}, "", 0, 0, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDraft draft;
        std::string error;
        // The parser alone is used, as LevelDifficulty needs a tree and not a level that keeps
        // every rule.
        ASSERT_TRUE(LevelSourceParser::Parse(Source(With(straight, c.cells), c.settings), 10, draft, error)) << error;
        OConfig tree = draft.ToConfig();
        const LevelDifficulty d = LevelDifficulty::Of(tree);
        // The same in every case: none of the added cells blocks the top row, so a change in the
        // figure comes from the other parts.
        EXPECT_EQ(d.route, 8);
        EXPECT_DOUBLE_EQ(d.monsters, c.monsters);
        EXPECT_EQ(d.routeTraps, c.traps);
        EXPECT_DOUBLE_EQ(d.pickUps, c.pickUps);
        EXPECT_EQ(d.figure, c.figure);
    }
}

// The search carries the keys: a door opens once its key was picked up,
// wherever that was, and a key stays held.
TEST(LevelCompilerTest, KeysFoundOnTheWayOpenTheirDoors)
{
    // The keys have to be found in turn: b in the first room opens B at (15, 5), the second room
    // behind it holds a, and that opens A at (30, 5) to the exit's room.
    const Map chain = With(Rooms(3, 1), {{15, 5, 'B'}, {30, 5, 'A'}, {3, 8, 'b'}, {20, 9, 'a'}});
    // Here door C stands in the middle of the second room and not in a border, with its key in the
    // cell above it.
    const Map doubled = With(Rooms(2, 1), {{15, 5, 'A'}, {3, 8, 'a'}, {22, 3, 'C'}, {22, 2, 'c'}});
    for (const Map& map : {chain, doubled}) {
        std::string file;
        std::vector<std::string> problems;
        EXPECT_TRUE(LevelCompiler::Compile(Source(map), 0, file, problems)) << testing::PrintToString(problems);
    }
}

// Checks the rules on a finished tree. Both the good level and the changed one pass through text
// and back, so the rules see what a reader of the file would get, not the tree held in memory.
class LevelRulesTest : public testing::Test {
protected:
    // A good level's tree, as the game reads it.
    static OConfig Level()
    {
        // One room with one monster at (5, 5), the smallest level that has settings to break.
        LevelDraft draft;
        std::vector<std::string> problems;
        EXPECT_TRUE(LevelCompiler::Draft(Source(With(Rooms(1, 1), {{5, 5, '1'}}), "monsters 1 aggressiveness 1 intellect 1\n"),
                                         0, draft, problems));
        OConfig level;
        level.LoadFromText(draft.ToConfig().SaveToText().c_str());
        return level;
    }
    static std::vector<std::string> Check(const std::function<void(OConfig&)>& change)
    {
        // A new level for every call, so the cases cannot affect each other.
        OConfig level = Level();
        change(level);
        OConfig read;
        read.LoadFromText(level.SaveToText().c_str());
        // The set and number inside the level are held against this path, so the unchanged level
        // has to be number 0 of the set "levels".
        return LevelRules::Check(read, "levels/lev0000.cfg");
    }
    static void SetCode(OConfig& level, int index, int code)
    {
        // Rewrites the whole list for one cell. The index is y * 16 + x in this 16 columns wide
        // map, so 2 * 16 + 2 is cell (2, 2); it is not checked and must lie within the list.
        std::vector<int> codes = level.GetIntList("level.map", ',');
        codes[static_cast<size_t>(index)] = code;
        level.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
    }
};

TEST_F(LevelRulesTest, AGoodLevelKeepsEveryRule)
{
    // The starting point of the cases below: if the untouched level had problems, finding one
    // after a change would prove little.
    EXPECT_EQ(Check([](OConfig&) {}), std::vector<std::string>{});
}

// What only a file (not a source) can break.
TEST_F(LevelRulesTest, RefusesFilesThatBreakARule)
{
    // Each case changes the tree directly: it sets a value, or erases an entry by its full name,
    // block and key joined by a dot. A width of 15 fails because the 16 x 12 map has 192 cells,
    // which is 12 rows of 15 and 12 cells over.
    const struct Case {
        const char* name;
        std::function<void(OConfig&)> change;
        const char* problem;
    } cases[] = {
        {"a passage marker in the map", [](OConfig& l) { SetCode(l, 2 * 16 + 2, 7); }, "(2, 2) holds code 7"},
        {"a start pad in the map", [](OConfig& l) { SetCode(l, 3 * 16 + 3, 17); }, "(3, 3) holds code 17"},
        {"a bullet in the map", [](OConfig& l) { SetCode(l, 3 * 16 + 3, 26); }, "holds code 26"},
        {"a code beyond the table", [](OConfig& l) { SetCode(l, 3 * 16 + 3, 47); }, "holds code 47"},
        {"another set", [](OConfig& l) { l.SetString("editor.set", "custom"); }, "name custom/lev0000.cfg, not levels/lev0000.cfg"},
        {"another number", [](OConfig& l) { l.SetInt("editor.num", 4); }, "name levels/lev0004.cfg"},
        {"no number", [](OConfig& l) { l.entries.erase("editor.num"); }, "no \"editor.set\" and \"editor.num\""},
        {"no owner", [](OConfig& l) { l.entries.erase("level.ownername"); }, "no \"level.ownername\""},
        {"no theme", [](OConfig& l) { l.entries.erase("level.theme"); }, "no \"level.theme\""},
        {"no map", [](OConfig& l) { l.entries.erase("level.map"); }, "no \"level.map\""},
        {"ragged rows", [](OConfig& l) { l.SetInt("level.width", 15); }, "is not whole rows of \"level.width\" 15"},
        {"settings without a monster", [](OConfig& l) { l.SetInt("aggressiveness.000004_000004", 1); l.SetInt("intellect.000004_000004", 1); },
         "aggressiveness for (4, 4), where no monster starts"},
        {"settings for no cell", [](OConfig& l) { l.SetInt("aggressiveness.here", 1); }, "\"aggressiveness.here\" names no cell"},
        {"intellect alone", [](OConfig& l) { l.entries.erase("aggressiveness.000005_000005"); },
         "intellect for (5, 5) without its aggressiveness"},
        {"a negative setting", [](OConfig& l) { l.SetInt("intellect.000005_000005", -1); }, "has no intellect 0 to 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = Check(c.change);
        EXPECT_TRUE(Names(problems, c.problem)) << testing::PrintToString(problems);
    }
}

// A map broken in every cell names the first few and counts the rest.
TEST_F(LevelRulesTest, ManyBrokenCellsAreCountedNotListed)
{
    // Indexes 1 to 14 lie in row 0, so this opens the top wall between its corners: 14 cells that
    // break the same rule.
    const std::vector<std::string> problems = Check([](OConfig& l) {
        for (int x = 1; x < 15; ++x)
            SetCode(l, x, 1);
    });
    // Four cells are named and a fifth line counts the other 10.
    EXPECT_EQ(problems.size(), 5u) << testing::PrintToString(problems);
    EXPECT_TRUE(Names(problems, "... and 10 more of: ring"));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
