#include "tools/demos/Fighter.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>

#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/SecondaryWeapon.h"
#include "game/WeaponTable.h"
#include "tools/demos/DangerMap.h"
#include "tools/demos/GridWay.h"
#include "tools/demos/HeroKeys.h"
#include "tools/demos/PlayerView.h"
#include "tools/demos/WeaponChoice.h"

namespace {

// How far he walks to a cell to fire from, in steps of the way.
constexpr int FightReach = 14;
// He turns to the monster this many milliseconds before the weapon is ready.
constexpr int TurnAhead = 60;
// He fires at monsters this near that he happens to face; with little
// ammunition only at those close by.
constexpr int AheadReach = 6;
constexpr int CloseReach = 3;
constexpr int PlentyAmmo = 16;
// The steps ahead of a monster he lies in wait for, and how far down his
// line he watches for it.
constexpr int AmbushReach = 5;
constexpr int AmbushLine = 8;
constexpr int BulletLine = 3;
// The monster following him: this many cells behind at most.
constexpr int FollowerReach = 3;
// The safe cell out of the bomb's blast: this many steps on at most.
constexpr int BombEscape = 5;

// Presses the weapon's key when he holds another, then fires; false when
// his hands are too busy for both.
bool Fire(BattleField& field, HeroKeys& keys, const PlayerView& view, int key)
{
    return keys.PressBoth(field, WeaponChoice::KeyOfHeld(view) != key ? key : 0, HeroKeys::Space);
}

bool Ready(const BattleField& field) { return field.hero->fireCooldown < 1; }

}  // namespace

bool Fighter::FireAhead(BattleField& field, HeroKeys& keys, const PlayerView& view)
{
    const int facing = view.FacingWay();
    if (facing < 0 || !Ready(field))
        return false;
    const int here = view.HeroCell();
    const int reach = field.hero->ammo >= PlentyAmmo ? AheadReach : CloseReach;
    for (const Enemy* m : view.Monsters()) {
        if (!m->active || std::abs(m->column - view.Column(here)) + std::abs(m->row - view.Row(here)) > reach)
            continue;
        const WeaponChoice::Shot shot = WeaponChoice::Choose(view, here, facing, *m);
        if (shot.key)
            return Fire(field, keys, view, shot.key);
    }
    return false;
}

namespace {

// Where he fights from: a cell and the way to fire along. A cell that fires
// has the target in its line now; one that waits (an ambush) has a line
// through cells the target may soon walk, and a wall beside it to stand
// against.
struct Spot {
    int cell = -1;
    int way = -1;
    bool fires = false;
    int wall = -1;  // the way of a neighbour he cannot walk into
};

// The cells the target may walk to within a few steps.
std::vector<char> ReachOf(const PlayerView& view, const Enemy& target)
{
    std::vector<char> reach(static_cast<size_t>(view.Cells()), 0);
    std::vector<int> depth(static_cast<size_t>(view.Cells()), -1);
    std::deque<int> queue;
    const int start = view.Cell(target.column, target.row);
    if (start < 0)
        return reach;
    depth[static_cast<size_t>(start)] = 0;
    queue.push_back(start);
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        reach[static_cast<size_t>(at)] = 1;
        if (depth[static_cast<size_t>(at)] == AmbushReach)
            continue;
        for (int way = 0; way < 4; ++way) {
            const int next = view.Next(at, way);
            if (next < 0 || depth[static_cast<size_t>(next)] >= 0 || !view.MonsterMayEnter(next))
                continue;
            depth[static_cast<size_t>(next)] = depth[static_cast<size_t>(at)] + 1;
            queue.push_back(next);
        }
    }
    return reach;
}

// Whether the line from the cell along the way crosses a cell of reach
// within a laser's or a bullet's range.
bool Watches(const PlayerView& view, int cell, int way, const std::vector<char>& reach)
{
    // Without the laser's cost he waits only within a bullet's reach.
    const int laserCost = PrimaryWeaponRuleOf(PrimaryWeapon::Laser)->cost;
    const int range = view.Field().hero->ammo >= laserCost ? AmbushLine : BulletLine;
    for (int k = 1; k <= range; ++k) {
        cell = view.Next(cell, way);
        if (cell < 0 || PlayerView::StopsShots(view.CodeAt(cell)))
            return false;
        if (reach[static_cast<size_t>(cell)])
            return true;
    }
    return false;
}

// distance: from the hero's cell over safe cells, for the walk there.
Spot FindSpot(const PlayerView& view, const DangerMap& danger, const Enemy& target, bool lieInWait,
              std::vector<int>& distance)
{
    distance = view.Distances(view.HeroCell(), false, false, &danger.Unsafe());
    std::vector<int> order;
    for (int cell = 0; cell < view.Cells(); ++cell)
        if (distance[static_cast<size_t>(cell)] >= 0 && distance[static_cast<size_t>(cell)] <= FightReach)
            order.push_back(cell);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return distance[static_cast<size_t>(a)] < distance[static_cast<size_t>(b)];
    });
    for (int cell : order)
        for (int way = 0; way < 4; ++way)
            if (WeaponChoice::Choose(view, cell, way, target).key)
                return {cell, way, true, -1};
    if (!lieInWait)
        return {};
    const std::vector<char> reach = ReachOf(view, target);
    for (int cell : order) {
        int wall = -1;
        for (int way = 0; way < 4 && wall < 0; ++way) {
            const int next = view.Next(cell, way);
            if (next < 0 || !view.Walkable(next, false, false))
                wall = way;
        }
        if (wall < 0)
            continue;
        for (int way = 0; way < 4; ++way)
            if (Watches(view, cell, way, reach))
                return {cell, way, false, wall};
    }
    return {};
}

int Apart(const PlayerView& view, int cell, const Enemy& target)
{
    return std::abs(view.Column(cell) - target.column) + std::abs(view.Row(cell) - target.row);
}

}  // namespace

bool Fighter::Engage(BattleField& field, HeroKeys& keys, const PlayerView& view, const DangerMap& danger,
                     const Enemy& target, bool lieInWait)
{
    if (field.hero->ammo < 1)
        return false;
    const int here = view.HeroCell();
    const int facing = view.FacingWay();
    if (facing >= 0 && Ready(field)) {
        const WeaponChoice::Shot shot = WeaponChoice::Choose(view, here, facing, target);
        if (shot.key) {
            Fire(field, keys, view, shot.key);
            return true;
        }
    }
    std::vector<int> distance;
    const Spot spot = FindSpot(view, danger, target, lieInWait, distance);
    if (spot.cell < 0)
        return false;
    const int from = view.TurnCell();
    const bool there = spot.cell == here || spot.cell == from;
    if (!there)
        return keys.Walk(field, view, distance, spot.cell);
    if (!spot.fires) {
        // He waits against the wall for the monster to come into his line.
        keys.Head(field, spot.wall);
        return true;
    }
    const PackMan& hero = *field.hero;
    if (Ready(field) || hero.fireCooldown <= TurnAhead) {
        keys.Head(field, spot.way);  // to face the monster
        return true;
    }
    // While the weapon gets ready he keeps off the monster: on, when he
    // goes away from it; back, when he goes for it; else against a wall.
    const int moving = GridWay::OfMotion(hero.motion);
    const int ahead = moving >= 0 ? view.Next(here, moving) : -1;
    const int apart = Apart(view, here, target);
    if (ahead >= 0 && view.Walkable(ahead, false, false) && danger.Safe(ahead) && Apart(view, ahead, target) > apart)
        return true;
    if (ahead >= 0 && Apart(view, ahead, target) < apart) {
        const int back = view.Next(here, GridWay::Opposite(moving));
        if (back >= 0 && view.Walkable(back, false, false) && danger.Safe(back)) {
            keys.Head(field, GridWay::Opposite(moving), true);
            return true;
        }
    }
    for (int way = 0; way < 4; ++way) {
        const int next = view.Next(spot.cell, way);
        if (next < 0 || !view.Walkable(next, false, false)) {
            keys.Head(field, way);
            return true;
        }
    }
    return true;
}

bool Fighter::BombBehind(BattleField& field, HeroKeys& keys, const PlayerView& view, const DangerMap& danger)
{
    const PackMan& hero = *field.hero;
    const int moving = GridWay::OfMotion(hero.motion);
    if (moving < 0 || hero.ammo < SecondaryWeaponCost(SecondaryWeapon::Bombs))
        return false;
    for (const OMapObject* object : field.movers)
        if (object->code == CellCode::Bomb)
            return false;  // one at a time
    // A monster close behind him, in line, coming his way.
    const int here = view.HeroCell();
    const int behind = GridWay::Opposite(moving);
    const Enemy* follower = nullptr;
    int cell = here;
    for (int k = 1; k <= FollowerReach && !follower; ++k) {
        cell = view.Next(cell, behind);
        if (cell < 0 || PlayerView::StopsShots(view.CodeAt(cell)))
            break;
        const Enemy* m = view.MonsterIn(cell);
        if (m && m->active && GridWay::OfMotion(m->motion) == moving)
            follower = m;
    }
    if (!follower)
        return false;
    // A cell out of the blast a few steps on, not back past the bomb.
    const int range = hero.explosionRange;
    std::vector<char> blast(static_cast<size_t>(view.Cells()), 0);
    blast[static_cast<size_t>(here)] = 1;
    for (int way = 0; way < 4; ++way) {
        int at = here;
        for (int k = 0; k < range; ++k) {
            at = view.Next(at, way);
            if (at < 0 || PlayerView::StopsShots(view.CodeAt(at)))
                break;
            blast[static_cast<size_t>(at)] = 1;
        }
    }
    std::vector<char> avoid = danger.Touched();
    avoid[static_cast<size_t>(here)] = 1;
    const int from = view.TurnCell();
    if (from == here)
        return false;
    const std::vector<int> distance = view.Distances(from, false, false, &avoid);
    bool escape = false;
    for (int c = 0; c < view.Cells() && !escape; ++c) {
        const int d = distance[static_cast<size_t>(c)];
        escape = d >= 0 && d + 1 <= BombEscape && !blast[static_cast<size_t>(c)] && danger.Safe(c);
    }
    if (!escape)
        return false;
    const bool held = hero.secondaryWeapon == static_cast<uint8_t>(SecondaryWeapon::Bombs);
    return keys.PressBoth(field, held ? 0 : HeroKeys::Bombs, HeroKeys::Alt);
}
