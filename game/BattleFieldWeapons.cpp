// Shots, mines and explosions.
#include <algorithm>
#include <cstdlib>

#include "engine/base/GameStep.h"
#include "engine/clip/OClip.h"
#include "uikit/GameSoundId.h"
#include "game/AClipNum.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/PrimaryWeapon.h"
#include "game/SaturatingMath.h"
#include "game/SecondaryWeapon.h"
#include "game/WeaponTable.h"

namespace {

constexpr int InFlight = 2;
constexpr int Rolling = 1;
// Seeker mines roll this many pixels per step.
constexpr double RollSpeed = 15.0;

struct Direction {
    int dc;
    int dr;
    MotionAxis axis;
    double sign;
};

// By facing: left, right, up, down.
constexpr Direction Directions[5] = {
    {0, 0, MotionAxis::Vertical, 0},
    {-1, 0, MotionAxis::Horizontal, -1},
    {1, 0, MotionAxis::Horizontal, 1},
    {0, -1, MotionAxis::Vertical, -1},
    {0, 1, MotionAxis::Vertical, 1},
};

int FlightTime(const PackMan& hero, PrimaryWeapon weapon)
{
    switch (weapon) {
    case PrimaryWeapon::Bullets: return hero.bulletFlyTimer;
    case PrimaryWeapon::Rockets: return hero.rocketFlyTimer;
    case PrimaryWeapon::Grenades: return hero.grenadeFlyTimer;
    default: return 0;
    }
}

}  // namespace

void BattleField::FirePrimary()
{
    if (!hero || hero->state != PackManState::Alive)
        return;
    const int facing = HeroFacing();
    if (facing == 0 || hero->fireCooldown >= 1)
        return;
    const auto kind = static_cast<PrimaryWeapon>(hero->primaryWeapon);
    const PrimaryWeaponRule* rule = PrimaryWeaponRuleOf(kind);
    if (!rule || hero->ammo < rule->cost)
        return;
    const PrimaryWeaponRule& weapon = *rule;

    if (weapon.sound >= 0)
        PlayGameSound(weapon.sound);
    OMapObject* shot = CreateObject(weapon.code);
    shot->column = hero->column;
    shot->row = hero->row;
    const Direction& d = Directions[facing];
    if (kind == PrimaryWeapon::Laser) {
        AimBeam(shot, facing);
    } else {
        // Along the facing: after a respawn the axis is reset while the
        // sprite keeps facing where the hero last went. The shot starts 5
        // pixels beyond the hero's leading edge.
        const bool horizontal = d.axis == MotionAxis::Horizontal;
        const double o = hero->motion.axis == d.axis ? hero->motion.offset : 0.0;
        const int heroHalf = (horizontal ? hero->hitWidth : hero->hitHeight) / 2;
        const int shotHalf = (horizontal ? shot->hitWidth : shot->hitHeight) / 2;
        const double offset = o + d.sign * (heroHalf - shotHalf + 5);
        shot->motion = Motion{d.axis, d.sign * weapon.speed, offset};
        shot->request = shot->motion;
    }
    shot->state = InFlight;
    shot->timer = FlightTime(*hero, kind);
    AddMoving(shot);
    hero->fireCooldown = hero->firePeriod;
    hero->ammo -= weapon.cost;
    ammoUsed = SaturatingAdd(ammoUsed, weapon.cost);
    ammoDisplay->SetValue(hero->ammo, 0);
}

void BattleField::AimBeam(OMapObject* beam, int facing)
{
    const Direction& d = Directions[facing];
    const bool horizontal = d.axis == MotionAxis::Horizontal;
    // The first wall or door beyond the hero; the outer ring stops every
    // search, and the grid's edge would too.
    int column = hero->column;
    int row = hero->row;
    while (Contains(column + d.dc, row + d.dr)) {
        column += d.dc;
        row += d.dr;
        if (IsExplosionBlocker(CellAt(column, row)))
            break;
    }
    const int reach = std::abs(horizontal ? column - hero->column : row - hero->row);

    // A monster on the way nearer than the obstacle takes the beam; the first
    // in the list among equals.
    const OMapObject* target = nullptr;
    int nearest = reach;
    for (const OMapObject* m : movers) {
        if (!IsMonsterCode(m->code) || m->state == EnemyState::Dying)
            continue;
        if (horizontal ? m->row != hero->row : m->column != hero->column)
            continue;
        const int along = horizontal ? m->column - hero->column : m->row - hero->row;
        const int distance = along * static_cast<int>(d.sign);
        if (distance > 0 && distance < nearest) {
            nearest = distance;
            target = m;
        }
    }

    const int half = (horizontal ? cellWidth : cellHeight) / 2;
    double offset = -d.sign * (half - 10);  // towards the hero
    if (target) {
        column = target->column;
        row = target->row;
        if (target->motion.axis == d.axis)
            offset += target->motion.offset;
    }
    beam->column = column;
    beam->row = row;
    beam->motion = Motion{d.axis, 0.0, offset};
    beam->request = beam->motion;
}

void BattleField::UseSecondary()
{
    if (!hero)
        return;
    PackMan& h = *hero;
    auto lay = [&](int code) {
        OMapObject* made = CreateObject(code);
        made->column = h.column;
        made->row = h.row;
        pendingAdditions.push_back(made);
        return made;
    };
    switch (static_cast<SecondaryWeapon>(h.secondaryWeapon)) {
    case SecondaryWeapon::Bombs:
        if (h.ammo >= SecondaryWeaponCost(SecondaryWeapon::Bombs)) {
            lay(CellCode::Bomb)->timer = WeaponTable::BombTimer;
            h.ammo -= SecondaryWeaponCost(SecondaryWeapon::Bombs);
        }
        break;
    case SecondaryWeapon::RemoteMines:
        // Too little ammunition still arms: mines laid before can be fired.
        if (h.ammo >= SecondaryWeaponCost(SecondaryWeapon::RemoteMines)) {
            remoteMines.push_back(lay(CellCode::RemoteMine));
            h.ammo -= SecondaryWeaponCost(SecondaryWeapon::RemoteMines);
        }
        h.secondaryWeapon = static_cast<uint8_t>(SecondaryWeapon::RemoteMinesArmed);
        break;
    case SecondaryWeapon::RemoteMinesArmed:
        FireRemoteMines();
        h.secondaryWeapon = static_cast<uint8_t>(SecondaryWeapon::RemoteMines);
        break;
    case SecondaryWeapon::SeekerMines:
        if (h.ammo >= SecondaryWeaponCost(SecondaryWeapon::SeekerMines)) {
            seekerMines.push_back(lay(CellCode::SeekerMine));
            h.ammo -= SecondaryWeaponCost(SecondaryWeapon::SeekerMines);
        }
        break;
    default:
        break;
    }
    ammoDisplay->SetValue(h.ammo, 0);
}

void BattleField::FireRemoteMines()
{
    for (OMapObject* mine : remoteMines) {
        Explode(mine->column, mine->row);
        // A mine laid and fired between two steps is not on the map yet: a
        // queued removal would miss it and the flush would then add it.
        const auto waiting = std::find(pendingAdditions.begin(), pendingAdditions.end(), mine);
        if (waiting != pendingAdditions.end()) {
            pendingAdditions.erase(waiting);
            delete mine;
        } else {
            Queue(mine);
        }
    }
    remoteMines.clear();
}

void BattleField::UpdateSeekerMines()
{
    if (!hero)
        return;
    for (size_t i = 0; i < seekerMines.size();) {
        OMapObject* mine = seekerMines[i];
        if (mine->state == Rolling) {
            mine->timer -= GameStepMs;
            if (mine->timer < 1) {
                Explode(mine->column, mine->row);
                Queue(mine);
                seekerMines.erase(seekerMines.begin() + static_cast<long>(i));
                continue;
            }
        } else {
            // Every monster in line within range is tried: the last one in
            // the list sets the direction.
            const int range = hero->explosionRange;
            auto roll = [&](MotionAxis axis, double sign, int distance) {
                const int cell = axis == MotionAxis::Horizontal ? cellWidth : cellHeight;
                mine->request = Motion{axis, sign * RollSpeed, 0.0};
                // The time it takes to reach the monster's cell.
                mine->timer = static_cast<int>(distance * cell / RollSpeed * GameStepMs);
                mine->state = Rolling;
            };
            for (const Enemy* m : monsters) {
                if (m->code == CellCode::MonsterNest)
                    continue;
                const int dc = m->column - mine->column;
                const int dr = m->row - mine->row;
                if (dr == 0 && dc <= 0 && -dc <= range)
                    roll(MotionAxis::Horizontal, -1, -dc);
                else if (dr == 0 && dc > 0 && dc <= range)
                    roll(MotionAxis::Horizontal, 1, dc);
                else if (dc == 0 && dr <= 0 && -dr <= range)
                    roll(MotionAxis::Vertical, -1, -dr);
                else if (dc == 0 && dr > 0 && dr <= range)
                    roll(MotionAxis::Vertical, 1, dr);
            }
        }
        ++i;
    }
}

void BattleField::Explode(int column, int row)
{
    PlayGameSound(GameSoundId::Explosion);
    FlameCross(column, row, hero ? hero->explosionRange : 0, CellCode::HeroFlame);
}

void BattleField::ExplodeRange(int column, int row, int range)
{
    PlayGameSound(GameSoundId::Explosion);
    FlameCross(column, row, range, CellCode::HeroFlame);
}

void BattleField::ExplodeEnemyBomb(OMapObject* bomb)
{
    const auto found = bombRanges.find(bomb);
    FlameCross(bomb->column, bomb->row, found == bombRanges.end() ? 0 : found->second, CellCode::MonsterFlame);
}

void BattleField::FlameCross(int column, int row, int range, int code)
{
    struct Arm {
        int dc;
        int dr;
        int first;  // distance of its first cell from the centre
    };
    // The right arm makes the centre's flame.
    constexpr Arm Arms[4] = {{1, 0, 0}, {-1, 0, 1}, {0, 1, 1}, {0, -1, 1}};
    for (const Arm& arm : Arms) {
        for (int distance = arm.first;; ++distance) {
            const int c = column + arm.dc * distance;
            const int r = row + arm.dr * distance;
            // The outer ring ends every arm first; nothing burns off the grid.
            if (!Contains(c, r))
                break;
            OMapObject* flame = CreateObject(code);
            flame->column = c;
            flame->row = r;
            pendingAdditions.push_back(flame);
            // A blocking cell takes its flame and ends the arm.
            if (IsExplosionBlocker(CellAt(c, r)) || distance + 1 > range)
                break;
        }
    }
}
