#include "tools/demos/ScriptedPlayer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

#include "engine/clip/OClip.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tools/levels/LevelRoute.h"

namespace {

// Virtual-key codes of the field's keys.
constexpr int KeySpace = 32;
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;

// A bullet flies about three cells: farther monsters are not shot at.
constexpr int ShotReach = 4;
// Cells a monster's bullet flies per millisecond of its flight time: 15
// pixels a step of 30 ms, on 48-pixel cells.
constexpr double BulletCellsPerMs = 15.0 / 30.0 / 48.0;
// How far ahead of a flying bullet the hero keeps clear.
constexpr int BulletAhead = 3;
// Waiting for a way on longer than this many steps, he walks off to a safe
// cell farther away rather than stand about.
constexpr int RestlessSteps = 20;
// How far off that cell may lie, in steps of the way.
constexpr int RetreatReach = 8;
// A room's interior, between the wall lines it shares.
constexpr int RoomColumns = 15;
constexpr int RoomRows = 11;

struct Way {
    int dc;
    int dr;
    int key;
    MotionAxis axis;
    double sign;
};
// In the order the hero prefers them on a tie.
constexpr std::array<Way, 4> Ways = {{
    {1, 0, KeyRight, MotionAxis::Horizontal, 1},
    {-1, 0, KeyLeft, MotionAxis::Horizontal, -1},
    {0, 1, KeyDown, MotionAxis::Vertical, 1},
    {0, -1, KeyUp, MotionAxis::Vertical, -1},
}};
// The way of each facing of the hero's sprite (1 left, 2 right, 3 up, 4 down).
constexpr std::array<int, 5> WayOfFacing = {-1, 1, 0, 3, 2};

bool IsPickUp(int code)
{
    switch (code) {
    case CellCode::Goodie:
    case CellCode::ExtraLife:
    case CellCode::SmallHealth:
    case CellCode::BigHealth:
    case CellCode::SmallArmour:
    case CellCode::BigArmour:
    case CellCode::MegaPack:
    case CellCode::InvulnerabilityPowerUp:
    case CellCode::SpeedUp:
    case CellCode::Key1:
    case CellCode::Key2:
    case CellCode::Key3:
    case CellCode::RangePowerUp:
    case CellCode::BlastPowerUp:
    case CellCode::FreezePowerUp:
        return true;
    default:
        return false;
    }
}

// Stops a bullet on its way to a monster.
bool StopsShots(int code)
{
    return code == CellCode::SolidWall || code == CellCode::BreakableWall || code == CellCode::ReinforcedWall ||
           code == CellCode::Door1 || code == CellCode::Door2 || code == CellCode::Door3;
}

int CodeAt(const BattleField& field, int cell)
{
    const OMapObject* object = field.cells[static_cast<size_t>(cell)];
    return object ? object->code : CellCode::Floor;
}

bool Shoots(int code)
{
    return code >= CellCode::Monster3 && code <= CellCode::Monster8;
}

// The way an object moves along (an index of Ways), or -1 standing.
int WayOf(const Motion& motion)
{
    if (motion.velocity > 0.0001)
        return motion.axis == MotionAxis::Horizontal ? 0 : 2;
    if (motion.velocity < -0.0001)
        return motion.axis == MotionAxis::Horizontal ? 1 : 3;
    return -1;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(int collectTicks, int minimumTicks)
    : collectTicks(collectTicks), minimumTicks(minimumTicks)
{
}

void ScriptedPlayer::Drive(BattleField& field)
{
    if (!field.hero || field.hero->state != PackManState::Alive)
        return;
    if (visited.size() != field.cells.size())
        visited.assign(field.cells.size(), 0);
    const int here = field.hero->row * field.width + field.hero->column;
    visited[static_cast<size_t>(here)] = 1;
    stand.Observe(field);
    seenRooms.insert(RoomOf(field, here));
    MarkDanger(field);
    Steer(field);
    Shoot(field);
}

int ScriptedPlayer::TurnCell(const BattleField& field) const
{
    const PackMan& h = *field.hero;
    const int here = h.row * field.width + h.column;
    const double v = h.motion.velocity;
    const double o = h.motion.offset;
    // Past the centre of his cell he can turn no sooner than at the next.
    if (v == 0 || o == 0 || (o > 0) != (v > 0))
        return here;
    const bool horizontal = h.motion.axis == MotionAxis::Horizontal;
    const int step = v > 0 ? 1 : -1;
    const int column = h.column + (horizontal ? step : 0);
    const int row = h.row + (horizontal ? 0 : step);
    return field.Contains(column, row) ? row * field.width + column : here;
}

bool ScriptedPlayer::Passable(const BattleField& field, int cell, bool exitOpen, bool trapsOpen) const
{
    const int code = CodeAt(field, cell);
    const PackMan& h = *field.hero;
    const unsigned keys = (h.key1 ? 1u : 0u) | (h.key2 ? 2u : 0u) | (h.key3 ? 4u : 0u);
    if (LevelRoute::Blocks(code, keys) || code == CellCode::Bomb || code == CellCode::RemoteMine)
        return false;
    if (code == CellCode::Exit)
        return exitOpen;
    if (code == CellCode::Trap)
        return trapsOpen;
    return true;
}

int ScriptedPlayer::RoomOf(const BattleField& field, int cell) const
{
    const int column = cell % field.width;
    const int row = cell / field.width;
    return (row / RoomRows) * (field.width / RoomColumns + 1) + column / RoomColumns;
}

void ScriptedPlayer::MarkDanger(const BattleField& field)
{
    danger.assign(field.cells.size(), 0);
    auto mark = [&](int column, int row) {
        if (field.Contains(column, row))
            danger[static_cast<size_t>(row * field.width + column)] = 1;
    };
    // Along a way from a cell, up to reach cells or what stops a shot.
    auto line = [&](int column, int row, int way, int reach) {
        const Way& w = Ways[static_cast<size_t>(way)];
        for (int k = 0; k < reach; ++k) {
            column += w.dc;
            row += w.dr;
            if (!field.Contains(column, row) || StopsShots(CodeAt(field, row * field.width + column)))
                return;
            mark(column, row);
        }
    };
    for (const Enemy* m : field.monsters) {
        if (m->state == EnemyState::Dying)
            continue;
        mark(m->column, m->row);
        if (!m->active || m->baseSpeed == 0.0)
            continue;
        // It may turn at its next centre: every neighbour, and two cells on.
        for (const Way& w : Ways)
            mark(m->column + w.dc, m->row + w.dr);
        const int way = WayOf(m->motion);
        if (way >= 0)
            line(m->column, m->row, way, 2);
        if (Shoots(m->code) && m->leader == nullptr && way >= 0)
            line(m->column, m->row, way, 1 + static_cast<int>(m->bulletRange * BulletCellsPerMs));
    }
    for (const OMapObject* object : field.movers) {
        switch (object->code) {
        case CellCode::MonsterBullet: {
            mark(object->column, object->row);
            const int way = WayOf(object->motion);
            if (way >= 0)
                line(object->column, object->row, way, BulletAhead);
            break;
        }
        case CellCode::MonsterBomb: {
            const auto range = field.bombRanges.find(const_cast<OMapObject*>(object));
            const int reach = range == field.bombRanges.end() ? 2 : range->second;
            mark(object->column, object->row);
            for (int way = 0; way < 4; ++way)
                line(object->column, object->row, way, reach);
            break;
        }
        case CellCode::MonsterFlame:
        case CellCode::HeroFlame:
            mark(object->column, object->row);
            break;
        default:
            break;
        }
    }
}

std::vector<int> ScriptedPlayer::Distances(const BattleField& field, int from, bool exitOpen, bool trapsOpen,
                                           bool safe) const
{
    std::vector<int> distance(field.cells.size(), -1);
    std::deque<int> queue;
    distance[static_cast<size_t>(from)] = 0;
    queue.push_back(from);
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        // The exit ends the level: the way goes into it, never through it.
        if (at != from && CodeAt(field, at) == CellCode::Exit)
            continue;
        const int column = at % field.width;
        const int row = at / field.width;
        for (const Way& way : Ways) {
            const int c = column + way.dc;
            const int r = row + way.dr;
            if (!field.Contains(c, r))
                continue;
            const int next = r * field.width + c;
            if (distance[static_cast<size_t>(next)] >= 0 || !Passable(field, next, exitOpen, trapsOpen) ||
                (safe && danger[static_cast<size_t>(next)]))
                continue;
            distance[static_cast<size_t>(next)] = distance[static_cast<size_t>(at)] + 1;
            queue.push_back(next);
        }
    }
    return distance;
}

bool ScriptedPlayer::Wanted(const BattleField& field, int cell, Aim aim) const
{
    switch (aim) {
    case Aim::Collect:
        return IsPickUp(CodeAt(field, cell)) && !reached.count(cell) && seenRooms.count(RoomOf(field, cell));
    case Aim::Explore:
        return !seenRooms.count(RoomOf(field, cell)) && CodeAt(field, cell) != CellCode::Exit;
    case Aim::Roam:
        return !visited[static_cast<size_t>(cell)] && CodeAt(field, cell) != CellCode::Exit;
    case Aim::Exit:
        return CodeAt(field, cell) == CellCode::Exit;
    }
    return false;
}

int ScriptedPlayer::Target(const BattleField& field, const std::vector<int>& distance, Aim aim) const
{
    int best = -1;
    for (size_t cell = 0; cell < distance.size(); ++cell) {
        if (distance[cell] < 0 || !Wanted(field, static_cast<int>(cell), aim))
            continue;
        if (best < 0 || distance[cell] < distance[static_cast<size_t>(best)])
            best = static_cast<int>(cell);
    }
    return best;
}

void ScriptedPlayer::Steer(BattleField& field)
{
    const PackMan& h = *field.hero;
    const int here = h.row * field.width + h.column;
    if (reached.count(here) == 0 && IsPickUp(CodeAt(field, here)))
        reached.insert(here);
    const int from = TurnCell(field);
    const int tick = field.tickCount;

    std::vector<Aim> aims;
    if (tick < collectTicks)
        aims.push_back(Aim::Collect);
    if (tick < minimumTicks) {
        aims.push_back(Aim::Explore);
        aims.push_back(Aim::Roam);
    }
    aims.push_back(Aim::Exit);
    // A key beyond the collecting time may still be needed for the exit,
    // and may lie where he has not been.
    aims.push_back(Aim::Collect);
    aims.push_back(Aim::Explore);
    aims.push_back(Aim::Roam);

    int target = -1;
    bool trapsOpen = false;
    bool exitOpen = false;
    bool safe = true;
    for (int pass = 0; pass < 4 && target < 0; ++pass) {
        safe = pass < 2;
        trapsOpen = pass % 2 == 1;
        for (Aim aim : aims) {
            exitOpen = aim == Aim::Exit;
            const std::vector<int> distance = Distances(field, from, exitOpen, trapsOpen, safe);
            target = Target(field, distance, aim);
            if (target >= 0)
                break;
        }
        // No safe way on: wait somewhere safe rather than walk into harm,
        // and after a while wait farther off.
        if (target < 0 && pass == 1 && !danger[static_cast<size_t>(from)]) {
            if (retreat == from || (retreat >= 0 && danger[static_cast<size_t>(retreat)]))
                retreat = -1;
            if (retreat < 0 && stand.CurrentTicks() >= RestlessSteps)
                retreat = Retreat(field, from);
            if (retreat >= 0 && WalkTo(field, from, retreat, false, false, true))
                return;
            retreat = -1;
            StepAside(field, from);
            return;
        }
    }
    retreat = -1;
    if (target < 0 || target == from)
        return;
    WalkTo(field, from, target, exitOpen, trapsOpen, safe);
}

int ScriptedPlayer::Retreat(const BattleField& field, int from) const
{
    const std::vector<int> distance = Distances(field, from, false, false, true);
    int best = -1;
    int bestScore = -1;
    for (int cell = 0; cell < static_cast<int>(distance.size()); ++cell) {
        const int d = distance[static_cast<size_t>(cell)];
        // Two cells on at least, so that he leaves the one he stood in.
        if (d < 2 || d > RetreatReach || CodeAt(field, cell) == CellCode::Exit)
            continue;
        const int score = NearestMonster(field, cell % field.width, cell / field.width);
        if (score > bestScore || (score == bestScore && d < distance[static_cast<size_t>(best)])) {
            best = cell;
            bestScore = score;
        }
    }
    return best;
}

int ScriptedPlayer::NearestMonster(const BattleField& field, int column, int row) const
{
    int nearest = 1 << 20;
    for (const Enemy* m : field.monsters)
        if (m->state != EnemyState::Dying)
            nearest = std::min(nearest, std::abs(m->column - column) + std::abs(m->row - row));
    return nearest;
}

bool ScriptedPlayer::WalkTo(BattleField& field, int from, int target, bool exitOpen, bool trapsOpen, bool safe)
{
    // Downhill on the distances from the target, back to where he turns.
    const std::vector<int> toTarget = Distances(field, target, exitOpen, trapsOpen, safe);
    const int column = from % field.width;
    const int row = from / field.width;
    int best = -1;
    int bestDistance = -1;
    for (int way = 0; way < 4; ++way) {
        const int c = column + Ways[static_cast<size_t>(way)].dc;
        const int r = row + Ways[static_cast<size_t>(way)].dr;
        if (!field.Contains(c, r))
            continue;
        const int d = toTarget[static_cast<size_t>(r * field.width + c)];
        if (d >= 0 && (best < 0 || d < bestDistance)) {
            best = way;
            bestDistance = d;
        }
    }
    if (best < 0)
        return false;
    Head(field, best);
    return true;
}

void ScriptedPlayer::StepAside(BattleField& field, int from)
{
    const int column = from % field.width;
    const int row = from / field.width;
    auto nearestMonster = [&](int c, int r) { return NearestMonster(field, c, r); };
    // Facing a wall he stands still; else he steps to a safe neighbour.
    int best = -1;
    int bestScore = -1;
    int wall = -1;
    for (int way = 0; way < 4; ++way) {
        const int c = column + Ways[static_cast<size_t>(way)].dc;
        const int r = row + Ways[static_cast<size_t>(way)].dr;
        if (!field.Contains(c, r))
            continue;
        const int cell = r * field.width + c;
        if (!Passable(field, cell, false, false)) {
            if (wall < 0)
                wall = way;
            continue;
        }
        if (danger[static_cast<size_t>(cell)])
            continue;
        const int score = nearestMonster(c, r);
        if (score > bestScore) {
            best = way;
            bestScore = score;
        }
    }
    if (wall >= 0 && nearestMonster(column, row) >= bestScore)
        best = wall;
    if (best >= 0)
        Head(field, best);
}

void ScriptedPlayer::Head(BattleField& field, int way)
{
    const Way& w = Ways[static_cast<size_t>(way)];
    const Motion& request = field.hero->request;
    const bool asked = request.axis == w.axis && request.velocity * w.sign > 0;
    if (!asked)
        Press(field, w.key);
}

void ScriptedPlayer::Shoot(BattleField& field)
{
    const PackMan& h = *field.hero;
    if (h.fireCooldown >= 1 || h.ammo < 1 || !h.clip)
        return;
    const int facing = h.clip->sequence % 5;
    if (facing == 0)
        return;
    const Way& way = Ways[static_cast<size_t>(WayOfFacing[static_cast<size_t>(facing)])];
    int column = h.column;
    int row = h.row;
    for (int k = 0; k < ShotReach; ++k) {
        column += way.dc;
        row += way.dr;
        if (!field.Contains(column, row) || StopsShots(CodeAt(field, row * field.width + column)))
            return;
        for (const Enemy* m : field.monsters) {
            if (m->column == column && m->row == row && m->code != CellCode::MonsterNest &&
                m->state != EnemyState::Dying) {
                Press(field, KeySpace);
                return;
            }
        }
    }
}

void ScriptedPlayer::Press(BattleField& field, int key)
{
    field.OnKeyDown(key, 0);
    field.OnKeyUp(key, 0);
}
