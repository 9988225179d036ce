// fuzz_demo_playback: a demo file's text (as "demo/" holds it) played back on
// a small level with monsters of every kind, traps and a nest, for a few
// hundred steps. A demo is outside input: whatever it says, the field keeps
// every monster on the grid and in its movers, no monster moves faster than
// half a cell per step, and every group's cursor stays within its events.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/SeedWriter.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tests/support/DemoReplay.h"
#include "tests/support/PlayFieldFixture.h"

namespace {

// Also the length of the recorded seeds, so playback can cover a whole recording.
constexpr int Steps = 300;

// Rows index first, columns second. Columns 0, 15 and 30 and rows 0 and 11 are wall, which makes
// two rooms; the marks then overwrite floor cells. The digits and the N each have an entry in
// Settings() at the same cell, so moving one means changing both.
LevelPicture Level()
{
    LevelPicture picture;
    const int width = 31;
    for (int r = 0; r < 12; ++r) {
        std::string line;
        for (int c = 0; c < width; ++c)
            line += c % 15 == 0 || r % 11 == 0 ? '#' : '.';
        picture.push_back(line);
    }
    picture[5][2] = 'H';
    picture[2][4] = '1';
    picture[8][5] = '2';
    picture[3][9] = '3';
    picture[6][12] = '4';
    picture[9][10] = '5';
    picture[2][18] = '6';
    picture[8][22] = '7';
    picture[5][26] = '8';
    picture[9][13] = 'N';
    picture[4][6] = 'T';
    picture[7][8] = 'T';
    picture[5][15] = '.';  // the rooms open onto each other
    return picture;
}

// Column comes first here, the reverse of Level(): picture[8][5] is {5, 8}. The last two values
// vary with k, one cycling through 1 to 4 and the other staying within 0 to 9, so k = 5 gives 2
// and 5.
std::vector<MonsterSettings> Settings()
{
    const int cells[][2] = {{4, 2}, {5, 8}, {9, 3}, {12, 6}, {10, 9}, {18, 2}, {22, 8}, {26, 5}, {13, 9}};
    std::vector<MonsterSettings> settings;
    int k = 0;
    for (const auto& cell : cells) {
        settings.push_back({cell[0], cell[1], 1 + k % 4, (k * 3) % 10});
        ++k;
    }
    return settings;
}

struct Setting {
    OConfig mainConfig;
    OConfig level;
    PlayFieldClips clips;
    Setting()
    {
        FillPlayMainConfig(mainConfig);
        LoadPlayLevel(level, Level(), "cboard", Settings());
    }
};

// Built on the first call and kept for the run, so inputs share the configurations and clips
// instead of rebuilding them.
Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// A cursor equal to the size passes, being one past the last event: with 7 events, 0 to 7 pass
// while -1 and 8 fail.
template <class T>
bool Within(int cursor, const std::vector<T>& events)
{
    return cursor >= 0 && static_cast<size_t>(cursor) <= events.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setting& setting = TheSetting();
    OConfig demo;
    demo.text.assign(reinterpret_cast<const char*>(data), size);
    // The result is not looked at: text that fails to parse is still played, with whatever entries
    // were stored.
    demo.Parse();

    // Every input starts from the same random state, so a failing one can be reproduced alone.
    Random::SetState(1);
    OEngine screen(nullptr, 0, 0, 800, 600);
    BattleField field(&setting.mainConfig, &setting.level, &screen, &setting.clips.tiles, &setting.clips.interface,
                      DemoMode::Playback, &demo);
    FUZZ_CHECK(field.IsLoaded());
    for (int step = 0; step < Steps && !field.levelFinished && field.GetLives() > 0; ++step) {
        field.Step(30);
        for (const Enemy* m : field.monsters) {
            FUZZ_CHECK(field.Contains(m->column, m->row));
            // Both ends are allowed, and a NaN fails both comparisons, so it is caught too.
            FUZZ_CHECK(m->request.velocity >= -24.0 && m->request.velocity <= 24.0);
            FUZZ_CHECK(m->motion.velocity >= -24.0 && m->motion.velocity <= 24.0);
        }
    }
    for (const Enemy* m : field.monsters) {
        // Membership is by address and either list will do, since a monster may still be in
        // pendingAdditions when the loop stops.
        bool moving = false;
        for (const OMapObject* o : field.movers)
            moving = moving || o == m;
        for (const OMapObject* o : field.pendingAdditions)
            moving = moving || o == m;
        FUZZ_CHECK(moving);
        FUZZ_CHECK(MonsterTypeIndex(m->code) >= 0);
    }
    const DemoEvents& e = field.demoEvents;
    FUZZ_CHECK(Within(field.keysCursor, e.keys) && Within(field.eCursor, e.eTick) &&
               Within(field.stopeCursor, e.stopeTick) && Within(field.bCursor, e.bTick) &&
               Within(field.bombCursor, e.bombTick) && Within(field.nCursor, e.nTick));
    return 0;
}

void WriteSeeds(SeedWriter& seeds)
{
    Setting& setting = TheSetting();
    // Recordings of the level: walks through both rooms, shots and bombs.
    const std::vector<std::vector<ScriptedKey>> walks = {
        {},
        {{0, 39}, {40, 40}, {90, 32}, {100, 38}, {160, 39}, {200, 18}},
        {{170, 39}, {171, 32}, {250, 40}, {251, 18}, {290, 113}},
    };
    uint32_t seed = 3;
    for (const auto& keys : walks)
        seeds.Add(RecordDemo(setting.mainConfig, setting.level, keys, Steps, seed++).demoText);
    // A demo of another level, and one with unequal groups.
    OConfig odd;
    // Ticks repeat and end on a value equal to Steps; the indexes include -1 and 99, outside the
    // nine monster settings.
    const int ticks[] = {0, 1, 1, 2, 12, 12, 300};
    const int indexes[] = {0, 3, 1, 99, -1, 2, 0};
    const int codes[] = {27, 46, 0, 34, 2147483647, 30, 31};
    // 30.0 and 1e300 exceed the velocity bound checked during playback, while -24.0 sits exactly
    // on it.
    const double speeds[] = {-2.5, 30.0, 1e300, 0.0, -24.0, 3.25};
    odd.SetString("LevelName", "levels/lev0001.cfg");
    for (const char* key : {"etick", "stopetick", "btick", "bombtick", "ntick", "keyticks"})
        odd.SetIntList(key, ticks, 7, ' ');
    for (const char* key : {"eindex", "stopeindex", "bindex", "bombindex", "nindex", "tindex"})
        odd.SetIntList(key, indexes, 7, ' ');
    // Only six of the seven codes are stored, against seven ticks and indexes, which makes the
    // groups unequal; stopespd below gets just five.
    for (const char* key : {"ecourse", "stopecourse", "btimer", "bombtimer", "ntype", "keys", "tstate", "ttimer"})
        odd.SetIntList(key, codes, 6, ' ');
    odd.SetDoubleList("espd", speeds, 6, ' ');
    odd.SetDoubleList("stopespd", speeds, 5, ' ');
    odd.SetDoubleList("edelta", speeds, 6, ' ');
    odd.SetDoubleList("stopedelta", speeds, 6, ' ');
    seeds.Add(odd.SaveToText());
    seeds.Add("");
}
