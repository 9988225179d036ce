// fuzz_play_field: a level file's text (map, width, theme, the monsters'
// settings) loaded into the play field with the fixture's main
// configuration and clip sets, then played for a few hundred steps with a
// fixed key script: the hero walks from room to room and fires, the
// monsters wake, chase, shoot, bomb, breed and grow their chains, and the
// rules and explosions read the level all along. A level is refused or
// plays; every monster stays on the grid and in the map's movers, and the
// chains stay linked both ways.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/SeedWriter.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tests/support/PlayFieldFixture.h"

namespace {

constexpr int Steps = 300;
// Virtual keys: the arrows, Space (fire) and Alt (the secondary weapon).
constexpr int Script[] = {39, 40, 32, 37, 38, 18, 39, 32, 40, 37};

struct Setting {
    OConfig mainConfig;
    PlayFieldClips clips;
    Setting() { FillPlayMainConfig(mainConfig); }
};

void CheckMonsters(BattleField& field)
{
    const std::set<const OMapObject*> movers(field.movers.begin(), field.movers.end());
    for (const Enemy* m : field.monsters) {
        FUZZ_CHECK(movers.count(m) == 1);
        FUZZ_CHECK(field.Contains(m->column, m->row));
        FUZZ_CHECK(std::fabs(m->motion.velocity) <= 24.0);
        FUZZ_CHECK(!m->follower || m->follower->leader == m);
        FUZZ_CHECK(!m->leader || m->leader->follower == m);
    }
    FUZZ_CHECK(field.distanceMap.size() == field.cells.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setting* setting = new Setting();
    OConfig level;
    level.text.assign(reinterpret_cast<const char*>(data), size);
    level.Parse();
    Random::Seed(7);

    OEngine screen(nullptr, 0, 0, 800, 600);
    {
        BattleField field(&setting->mainConfig, &level, &screen, &setting->clips.tiles, &setting->clips.interface,
                          DemoMode::Off, nullptr);
        if (!field.IsLoaded()) {
            FUZZ_CHECK(field.monsters.empty());
            return 0;
        }
        // Big levels step fewer times, so that an input stays quick.
        const int steps = field.cells.size() > 4000 ? Steps / 6 : Steps;
        for (int step = 0; step < steps; ++step) {
            if (step % 15 == 0) {
                const int key = Script[(step / 15) % (sizeof Script / sizeof Script[0])];
                field.OnKeyDown(key, 0);
                field.OnKeyUp(key, 0);
            }
            field.Step(30);
            if (field.levelFinished)
                break;
            CheckMonsters(field);
        }
    }
    screen.RemoveDeadClips(true);
    return 0;
}

void WriteSeeds(SeedWriter& seeds)
{
    auto add = [&seeds](const LevelPicture& picture, const std::vector<MonsterSettings>& settings) {
        OConfig level;
        LoadPlayLevel(level, picture, "cboard", settings);
        seeds.Add(level.SaveToText());
    };

    // One room with every monster, a nest, walls, a door and its key.
    LevelPicture room = {
        "################", "#H...1....2....#", "#.B..........3.#", "#....R...4.....#", "#..k.#...D.....#",
        "#....#..5......#", "#..6.#.....T...#", "#....B..7......#", "#.8..........N.#", "#.....g..l.....#",
        "#..........E...#", "################",
    };
    std::vector<MonsterSettings> settings;
    for (int r = 0; r < static_cast<int>(room.size()); ++r) {
        for (int c = 0; c < static_cast<int>(room[0].size()); ++c) {
            const char cell = room[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if ((cell >= '1' && cell <= '8') || cell == 'N')
                settings.push_back({c, r, 1 + (c + r) % 4, (c * r) % 10});
        }
    }
    add(room, settings);

    // Two rooms joined by an opening: the monsters of the second wake when
    // the hero walks in.
    LevelPicture rooms(12, std::string(31, '.'));
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 31; ++c) {
            if (r == 0 || r == 11 || c == 0 || c == 30 || (c == 15 && r != 5))
                rooms[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
        }
    }
    rooms[5][12] = 'H';
    rooms[5][20] = '8';
    rooms[3][25] = 'N';
    rooms[8][18] = '7';
    add(rooms, {{20, 5, 4, 9}, {25, 3, 4, 0}, {18, 8, 3, 5}});

    // Settings for cells without monsters, and out of range.
    add(room, {{1, 1, 4, 9}, {5, 1, 99, -4}, {10, 1, -1, 100}});
}
