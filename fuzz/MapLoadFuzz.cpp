// fuzz_map_load: a level's configuration text (as a level file holds it)
// loaded into a tile map, then shown, scrolled and stepped with every mover
// on the move: a level is either refused, leaving the map empty, or makes a
// grid of whole rooms whose movers never leave it, ring or no ring.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/config/OConfig.h"
#include "engine/screen/OEngine.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/SeedWriter.h"
#include "tests/support/LevelPicture.h"
#include "tests/support/TestMap.h"

namespace {

// At most half a cell per step: faster movers could skip a centre.
const double Speeds[] = {1.0, 3.0, 4.5, 8.0, 12.0, 24.0};

Motion Pick(uint32_t n)
{
    const double speed = Speeds[(n >> 2) % (sizeof Speeds / sizeof Speeds[0])];
    switch (n % 4) {
    case 0: return Motion{MotionAxis::Horizontal, speed, 0};
    case 1: return Motion{MotionAxis::Horizontal, -speed, 0};
    case 2: return Motion{MotionAxis::Vertical, speed, 0};
    default: return Motion{MotionAxis::Vertical, -speed, 0};
    }
}

void CheckLoaded(TestMap& map)
{
    FUZZ_CHECK(map.width >= map.innerColumns + 2);
    FUZZ_CHECK(map.height >= map.innerRows + 2);
    FUZZ_CHECK((map.width - 1) % (map.innerColumns + 1) == 0 && (map.height - 1) % (map.innerRows + 1) == 0);
    FUZZ_CHECK(map.cells.size() == static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
    FUZZ_CHECK(map.background.size() == static_cast<size_t>((map.innerColumns + 2) * (map.innerRows + 2)));
    for (int r = 0; r < map.height; ++r) {
        for (int c = 0; c < map.width; ++c) {
            const OMapObject* object = map.CellAt(c, r);
            FUZZ_CHECK(!object || (object->column == c && object->row == r && map.IsFixedCode(object->code)));
        }
    }
    for (const OMapObject* mover : map.movers)
        FUZZ_CHECK(map.Contains(mover->column, mover->row) && map.IsMovingCode(mover->code));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OConfig level;
    level.text.assign(reinterpret_cast<const char*>(data), size);
    level.Parse();

    OEngine screen(nullptr, 0, 0, 800, 600);
    TestMap map(&screen);
    map.record = false;
    if (!map.Load(&level, "level")) {
        FUZZ_CHECK(map.width == 0 && map.height == 0 && map.cells.empty() && map.movers.empty());
        FUZZ_CHECK(map.background.empty() && screen.clips.empty());
        return 0;
    }
    CheckLoaded(map);

    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    uint32_t draws = hash;
    auto next = [&draws]() { return draws = draws * 22695477u + 1u; };

    // Bullets pass everything the rules hold: only the edge of the grid stops them.
    map.passable = [](OMapObject* mover, OMapObject* other) {
        return mover->code == TestCode::Bullet || (other->code != TestCode::Wall && other->code != TestCode::Door);
    };
    // Pick-ups are eaten, blocked movers turn, and some of them drop a
    // goodie behind or fire a bullet: the queues run at every step.
    map.onEvent = [&](const MapEvent& e) {
        if (e.kind == MapEvent::Touch && e.b->code == TestCode::Goodie) {
            map.pendingRemovals.push_back(e.b);
        } else if (e.kind == MapEvent::Blocked) {
            e.a->request = Pick(next() >> 8);
            const uint32_t d = next() >> 8;
            if (d % 7 == 0 && map.pendingAdditions.size() < 16) {
                // A goodie beside it, maybe past the edge (dropped there); a
                // bullet in its own cell, as shots start.
                const bool goodie = d % 2 != 0;
                OMapObject* made = map.CreateObject(goodie ? TestCode::Goodie : TestCode::Bullet);
                made->column = e.a->column + (goodie ? static_cast<int>(d % 3) - 1 : 0);
                made->row = e.a->row + (goodie ? static_cast<int>((d / 3) % 3) - 1 : 0);
                made->request = made->motion = Pick(d >> 4);
                map.pendingAdditions.push_back(made);
            } else if (d % 11 == 0) {
                map.pendingRemovals.push_back(e.a);
            }
        }
    };

    for (OMapObject* mover : map.movers)
        mover->request = Pick(next() >> 8);
    map.ShowPage(static_cast<int>(next() >> 16) % 8);
    map.ScrollDown();
    map.ScrollRight();
    map.ScrollLeft();
    map.ScrollUp();
    map.HidePage();
    if (!map.movers.empty())
        map.ShowPageOf(map.movers[0]);

    const int steps = map.movers.size() > 300 ? 3 : 24;
    for (int step = 0; step < steps; ++step) {
        map.Step(30);
        map.RefreshMovers();
        for (const OMapObject* mover : map.movers)
            FUZZ_CHECK(map.Contains(mover->column, mover->row));
        if (step % 8 == 7 && !map.movers.empty()) {
            // The play field's flip to the hero's room.
            map.HidePage();
            map.ShowPageOf(map.movers[next() % map.movers.size()]);
        }
    }
    return 0;
}

void WriteSeeds(SeedWriter& seeds)
{
    auto add = [&seeds](const LevelPicture& picture) {
        OConfig level;
        StoreLevel(level, picture);
        level.SetString("level.theme", "cboard");
        seeds.Add(level.SaveToText());
    };

    LevelPicture room = WalledRoom(16, 12);
    room[3][2] = 'H';
    room[3][5] = 'g';
    room[8][7] = 'M';
    room[5][9] = 'b';
    room[6][4] = 'D';
    room[2][12] = 'T';
    add(room);

    LevelPicture rooms = WalledRoom(31, 23);
    for (std::string& line : rooms)
        line[15] = '#';
    rooms[11] = std::string(31, '#');
    rooms[5][15] = '.';
    rooms[11][7] = '.';
    rooms[4][20] = 'M';
    rooms[15][3] = 'H';
    rooms[16][20] = 'g';
    add(rooms);

    // No outer ring: the edge of the grid is all that holds the movers.
    LevelPicture open(12, std::string(16, '.'));
    open[0][5] = 'b';
    open[5][0] = 'H';
    open[11][15] = 'M';
    open[4][15] = 'b';
    add(open);

    add(WalledRoom(10, 12));  // refused: narrower than a room
    add(WalledRoom(16, 11));  // refused: shorter
    add(WalledRoom(20, 12));  // refused: not whole rooms

    // Codes outside the vocabulary and a ragged last row.
    OConfig odd;
    std::vector<int> codes = PictureCodes(WalledRoom(16, 12));
    codes[20] = -3;
    codes[21] = 47;
    codes[22] = 2147483647;
    odd.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
    odd.SetInt("level.width", 16);
    seeds.Add(odd.SaveToText());
    codes.push_back(0);
    odd.SetIntList("level.map", codes.data(), static_cast<int>(codes.size()), ',');
    seeds.Add(odd.SaveToText());
}
