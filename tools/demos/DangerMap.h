#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Enemy;
class PlayerView;

// The cells where a touch, a shot or a blast may hurt the hero in the next
// steps, and the monster that makes each cell unsafe.
class DangerMap {
public:
    enum : uint8_t {
        Touch = 1,   // a monster's cell, a cell it may take next, two on along its way
        Fire = 2,    // a shooter's line of fire along its way
        Bullet = 4,  // a bullet's way ahead
        Blast = 8,   // a flame, or where a bomb, a rocket or a grenade goes off
        Own = 16,    // the blast of the hero's own bombs, mines, rockets and grenades,
                     // and their flames: from the laying until the flames are gone
    };

    // spared: a monster whose line of fire is left out (the one the hero
    // means to shoot first); null for none.
    void Mark(const PlayerView& view, const Enemy* spared = nullptr);

    uint8_t At(int cell) const { return flags[static_cast<std::size_t>(cell)]; }
    bool Safe(int cell) const { return flags[static_cast<std::size_t>(cell)] == 0; }
    // One flag or more a cell: the mask a search avoids.
    const std::vector<char>& Unsafe() const { return unsafe; }
    // Only the cells a monster may touch.
    const std::vector<char>& Touched() const { return touched; }
    // The cells monsters stand in.
    const std::vector<char>& Occupied() const { return occupied; }
    // The cells the hero's own blasts may reach (Own).
    const std::vector<char>& OwnBlast() const { return own; }
    // The first monster whose touch or fire marked the cell, or null.
    const Enemy* By(int cell) const { return by[static_cast<std::size_t>(cell)]; }

private:
    void Set(int cell, uint8_t flag, const Enemy* monster = nullptr);
    // Along a way from a cell, up to reach cells or what stops a shot.
    void Line(const PlayerView& view, int cell, int way, int reach, uint8_t flag, const Enemy* monster = nullptr);
    // An explosion's cross of the range round the cell.
    void Cross(const PlayerView& view, int cell, int range, uint8_t flags);

    std::vector<uint8_t> flags;
    std::vector<char> unsafe;
    std::vector<char> touched;
    std::vector<char> occupied;
    std::vector<char> own;
    std::vector<const Enemy*> by;
};
