#include "tools/demos/WeaponChoice.h"

#include <cstdlib>
#include <vector>

#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/FieldKeys.h"
#include "game/HitPoints.h"
#include "game/PrimaryWeapon.h"
#include "game/WeaponTable.h"
#include "tools/demos/GridWay.h"
#include "tools/demos/HeroKeys.h"
#include "tools/demos/PlayerView.h"

namespace {

// A bullet flies about three cells.
constexpr int BulletReach = 3;
// A rocket's blast leaves the hero a cell to spare, and time to turn
// away, from this many cells beyond its reach on.
constexpr int RocketSpare = 3;
// Where a grenade's flight ends, in cells from the hero's cell.
constexpr int GrenadeFlight = 4;
// What each shot does to a monster's health.
constexpr int BulletDamage = HitPoints::Worth(HitPoints::HeroBullet);
constexpr int LaserDamage = HitPoints::Worth(HitPoints::LaserBeam);
constexpr int BlastDamage = HitPoints::Worth(HitPoints::Flame);

int CostOf(PrimaryWeapon weapon) { return PrimaryWeaponRuleOf(weapon)->cost; }

struct Line {
    int monster = -1;  // cells to the first monster in line; -1 none
    const Enemy* first = nullptr;
    int wall = 0;      // cells to the first cell that stops a shot
};

Line LineFrom(const PlayerView& view, int from, int way)
{
    Line line;
    int cell = from;
    for (int k = 1;; ++k) {
        cell = view.Next(cell, way);
        if (cell < 0 || PlayerView::StopsShots(view.CodeAt(cell))) {
            line.wall = k;
            return line;
        }
        if (line.monster < 0) {
            if (const Enemy* m = view.MonsterIn(cell)) {
                line.monster = k;
                line.first = m;
            }
        }
    }
}

// The monsters an explosion of the range round the cell reaches, and
// whether the target is one of them.
int InCross(const PlayerView& view, int centre, int range, const Enemy& target, bool& reached)
{
    int count = 0;
    auto take = [&](int cell) {
        if (const Enemy* m = view.MonsterIn(cell)) {
            ++count;
            reached = reached || m == &target;
        }
    };
    take(centre);
    for (int way = 0; way < 4; ++way) {
        int cell = centre;
        for (int k = 0; k < range; ++k) {
            cell = view.Next(cell, way);
            if (cell < 0)
                break;
            take(cell);
            if (PlayerView::StopsShots(view.CodeAt(cell)))
                break;
        }
    }
    return count;
}

}  // namespace

WeaponChoice::Shot WeaponChoice::Choose(const PlayerView& view, int from, int way, const Enemy& target)
{
    const PackMan& hero = *view.Field().hero;
    const Line line = LineFrom(view, from, way);
    const bool inLine = line.first == &target;
    // One blast at a time: the next waits to see what the last one did.
    bool blastInFlight = false;
    for (const OMapObject* object : view.Field().movers)
        blastInFlight = blastInFlight || object->code == CellCode::Rocket || object->code == CellCode::Grenade;
    const bool rocketReady = hero.ammo >= CostOf(PrimaryWeapon::Rockets) && !blastInFlight;
    const bool grenadeReady = hero.ammo >= CostOf(PrimaryWeapon::Grenades) && !blastInFlight;
    // The shots that fit, the best first.
    std::vector<Shot> fits;

    // Rockets at a monster one laser shot would not kill, or at a group,
    // when it stands or comes along the line: across it, it would be gone
    // by the time the rocket gets there.
    const int moving = GridWay::OfMotion(target.motion);
    const bool alongLine = moving < 0 || GridWay::Of(moving).axis == GridWay::Of(way).axis;
    const int rocketNearest = WeaponTable::RocketBlastRange + RocketSpare;
    if (inLine && alongLine && line.monster >= rocketNearest && rocketReady) {
        bool reached = false;
        const int cell = view.Cell(target.column, target.row);
        const int group = InCross(view, cell, WeaponTable::RocketBlastRange, target, reached);
        if (target.health > LaserDamage || group >= 2)
            fits.push_back({HeroKeys::Rockets, line.monster});
    }
    // A grenade where its flight ends, at the first monster or before the
    // first wall: at a group, or at a monster off the line (round a corner).
    if (grenadeReady) {
        int landing = GrenadeFlight;
        if (line.monster > 0 && line.monster < landing)
            landing = line.monster;
        if (line.wall <= landing)
            landing = line.wall - 1;
        const int range = hero.explosionRange;
        if (landing >= range + 2) {
            int cell = from;
            for (int k = 0; k < landing; ++k)
                cell = view.Next(cell, way);
            bool reached = false;
            const int group = InCross(view, cell, range, target, reached);
            // A monster off the line that moves away would be gone by then.
            const bool stays = inLine || moving < 0;
            if (reached && stays && (!inLine || group >= 2) && target.health <= BlastDamage)
                fits.push_back({HeroKeys::Grenades, landing});
        }
    }
    if (inLine) {
        // Bullets where they reach: they do the most for the ammunition;
        // the laser farther off, or at a strong monster close by, which
        // bullets would not stop in time.
        const bool fewBullets = target.health <= 3 * BulletDamage;
        const int laserCost = CostOf(PrimaryWeapon::Laser);
        if (line.monster <= BulletReach && hero.ammo >= CostOf(PrimaryWeapon::Bullets) &&
            (fewBullets || hero.ammo < laserCost))
            fits.push_back({HeroKeys::Bullets, line.monster});
        if (hero.ammo >= laserCost)
            fits.push_back({HeroKeys::Laser, line.monster});
    }
    // He keeps the weapon he holds while it fits, as a person does.
    const int held = KeyOfHeld(view);
    for (const Shot& shot : fits)
        if (shot.key == held)
            return shot;
    return fits.empty() ? Shot{} : fits.front();
}

int WeaponChoice::KeyOfHeld(const PlayerView& view)
{
    return FieldKeys::KeyOf(static_cast<PrimaryWeapon>(view.Field().hero->primaryWeapon));
}
