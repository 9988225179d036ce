#include "tools/demos/DangerMap.h"

#include <cstdlib>

#include "engine/base/GameStep.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/FieldGeometry.h"
#include "game/WeaponTable.h"
#include "tools/demos/GridWay.h"
#include "tools/demos/PlayerView.h"

namespace {

// How far ahead of a flying bullet the hero keeps clear.
constexpr int BulletAhead = 3;
// A rocket of the hero's flies until it meets something: at most as far
// as a room is wide, from one of its wall lines to the other.
constexpr int RocketAhead = FieldGeometry::RoomColumns;

}  // namespace

void DangerMap::Set(int cell, uint8_t flag, const Enemy* monster)
{
    if (cell < 0)
        return;
    const auto at = static_cast<size_t>(cell);
    flags[at] |= flag;
    unsafe[at] = 1;
    if (flag & Touch)
        touched[at] = 1;
    if (flag & Own)
        own[at] = 1;
    if (monster && !by[at])
        by[at] = monster;
}

void DangerMap::Line(const PlayerView& view, int cell, int way, int reach, uint8_t flag, const Enemy* monster)
{
    for (int k = 0; k < reach; ++k) {
        cell = view.Next(cell, way);
        if (cell < 0 || PlayerView::StopsShots(view.CodeAt(cell)))
            return;
        Set(cell, flag, monster);
    }
}

void DangerMap::Cross(const PlayerView& view, int cell, int range, uint8_t flag)
{
    Set(cell, flag);
    for (int way = 0; way < 4; ++way)
        Line(view, cell, way, range, flag);
}

void DangerMap::Mark(const PlayerView& view, const Enemy* spared)
{
    const BattleField& field = view.Field();
    const size_t n = static_cast<size_t>(view.Cells());
    flags.assign(n, 0);
    unsafe.assign(n, 0);
    touched.assign(n, 0);
    occupied.assign(n, 0);
    own.assign(n, 0);
    by.assign(n, nullptr);
    // Cells a monster's bullet flies per millisecond of its flight time.
    const double bulletCellsPerMs = WeaponTable::MonsterBulletSpeed / GameStepMs / field.cellWidth;
    for (const Enemy* m : field.monsters) {
        if (m->state == EnemyState::Dying)
            continue;
        const int cell = view.Cell(m->column, m->row);
        Set(cell, Touch, m);
        if (cell >= 0)
            occupied[static_cast<size_t>(cell)] = 1;
        if (!m->active || m->baseSpeed == 0.0)
            continue;
        // It may turn at its next centre: every neighbour, and two cells on;
        // and the corners between two neighbours, where it may meet him
        // going round the corner the other way.
        for (int way = 0; way < 4; ++way) {
            const int next = view.Next(cell, way);
            Set(next, Touch, m);
            if (next >= 0 && way < 2) {
                Set(view.Next(next, 2), Touch, m);
                Set(view.Next(next, 3), Touch, m);
            }
        }
        const int way = GridWay::OfMotion(m->motion);
        if (way >= 0)
            Line(view, cell, way, 2, Touch, m);
        if (PlayerView::Shoots(m->code) && m->leader == nullptr && way >= 0 && m != spared)
            Line(view, cell, way, 1 + static_cast<int>(m->bulletRange * bulletCellsPerMs), Fire, m);
    }
    // The hero's own explosions reach as far as his range, the blast
    // power-up's included, at the moment they go off.
    const int range = field.hero->explosionRange;
    const double cellPixels = field.cellWidth;
    for (const OMapObject* object : field.movers) {
        const int cell = view.Cell(object->column, object->row);
        const int way = GridWay::OfMotion(object->motion);
        switch (object->code) {
        case CellCode::MonsterBullet:
            Set(cell, Bullet);
            if (way >= 0)
                Line(view, cell, way, BulletAhead, Bullet);
            break;
        case CellCode::MonsterBomb: {
            const auto found = field.bombRanges.find(const_cast<OMapObject*>(object));
            Cross(view, cell, found == field.bombRanges.end() ? 2 : found->second, Blast);
            break;
        }
        case CellCode::MonsterFlame:
            Set(cell, Blast);
            break;
        case CellCode::HeroFlame:
            Set(cell, Blast | Own);
            break;
        case CellCode::Rocket:
        case CellCode::Grenade: {
            // It goes off where it meets a monster or a wall, a grenade at
            // the latest where its flight ends: anywhere on its way, since
            // a monster may step into it.
            const bool rocket = object->code == CellCode::Rocket;
            const int blast = rocket ? WeaponTable::RocketBlastRange : range;
            const GridWay* w = way >= 0 ? &GridWay::Of(way) : nullptr;
            const double ahead = w ? object->motion.offset * w->sign : 0.0;
            const double pixelsPerMs = PrimaryWeaponRuleOf(PrimaryWeapon::Grenades)->speed / GameStepMs;
            const int reach = rocket ? RocketAhead
                                     : static_cast<int>((ahead + object->timer * pixelsPerMs) / cellPixels + 0.5);
            int at = cell;
            if (at >= 0)
                Cross(view, at, blast, Blast | Own);
            for (int k = 0; k < reach && at >= 0 && w && !view.MonsterIn(at); ++k) {
                const int next = view.Next(at, way);
                if (next < 0 || PlayerView::StopsShots(view.CodeAt(next)))
                    break;
                at = next;
                Cross(view, at, blast, Blast | Own);
            }
            break;
        }
        case CellCode::SeekerMine: {
            Cross(view, cell, range, Blast | Own);
            // Rolling, it goes off where its time ends.
            if (way < 0 || object->state != 1)
                break;
            const double pixelsPerMs = std::abs(object->motion.velocity) / GameStepMs;
            int at = cell;
            const int reach = static_cast<int>(object->timer * pixelsPerMs / cellPixels + 0.5);
            for (int k = 0; k < reach; ++k) {
                const int next = view.Next(at, way);
                if (next < 0 || !view.MonsterMayEnter(next))
                    break;
                at = next;
            }
            Cross(view, at, range, Blast | Own);
            break;
        }
        case CellCode::Bomb:
        case CellCode::RemoteMine:
            Cross(view, cell, range, Blast | Own);
            break;
        default:
            break;
        }
    }
}
