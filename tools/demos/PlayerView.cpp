/*
 * Takes a snapshot of the field for one decision: what lies in each cell, which monster stands
 * there and what the hero can walk on. Distances spreads costs from a cell over that ground, and
 * WayTo traces them back from a target to the way he should turn next, allowing for where he is
 * between two cells. The hero's position and motion are read live from the field, so a view should
 * not outlive the step it was built for.
 */
#include "tools/demos/PlayerView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/GameStep.h"
#include "engine/clip/OClip.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tools/demos/GridWay.h"
#include "tools/levels/LevelRoute.h"

namespace {

// The way of each facing of the hero's sprite (1 left, 2 right, 3 up, 4 down).
constexpr int WayOfFacing[5] = {-1, 1, 0, 3, 2};

}  // namespace

PlayerView::PlayerView(const BattleField& field)
    : field(field),
      width(field.width),
      height(field.height),
      codes(field.cells.size()),
      ground(field.cells.size()),
      monsterIn(field.cells.size(), nullptr)
{
    // The hero is read without a check: a view needs a field that has one.
    const PackMan& h = *field.hero;
    const unsigned keys = (h.key1 ? 1u : 0u) | (h.key2 ? 2u : 0u) | (h.key3 ? 4u : 0u);
    for (size_t cell = 0; cell < field.cells.size(); ++cell) {
        const int code = field.cells[cell] ? field.cells[cell]->code : CellCode::Floor;
        codes[cell] = code;
        // The first match wins, so a door's code gets as far as Ground::Door only when Blocks lets
        // it through with the keys he holds.
        ground[cell] = LevelRoute::Blocks(code, keys) ? Ground::Blocked
                       : code == CellCode::Exit        ? Ground::Exit
                       : code == CellCode::Trap        ? Ground::Trap
                       : StopsShots(code)              ? Ground::Door  // an opening door
                                                       : Ground::Free;
    }
    for (const Enemy* m : field.monsters)
        if (m->state != EnemyState::Dying && m->code != CellCode::MonsterNest && field.Contains(m->column, m->row)) {
            // When several monsters share a cell, the first in the field's list keeps it.
            const Enemy*& in = monsterIn[static_cast<size_t>(m->row * width + m->column)];
            if (!in)
                in = m;
        }
    // Bombs and mines lie in the way of the hero and the monsters alike.
    for (const OMapObject* object : field.movers)
        if ((object->code == CellCode::Bomb || object->code == CellCode::RemoteMine) &&
            field.Contains(object->column, object->row))
            ground[static_cast<size_t>(object->row * width + object->column)] = Ground::Laid;
}

int PlayerView::RoomOf(int cell) const
{
    // From one wall line to the next, as the field pages its rooms; the
    // right and bottom outer walls count as rooms of their own.
    const int columns = field.innerColumns + 1;
    const int rows = field.innerRows + 1;
    // The added 1 leaves a number for the outer wall's own room. With a width of 41 and 10 columns
    // and rows to a room, column 23 in row 12 gives 1 * 5 + 2 = 7; without it, column 40 of the
    // top row would share number 4 with the first room below.
    return (Row(cell) / rows) * (field.width / columns + 1) + Column(cell) / columns;
}

int PlayerView::HeroCell() const { return field.hero->row * field.width + field.hero->column; }

// The cell at whose centre a turn asked for now can take hold. Going right at offset -3 he still
// has his own centre ahead, so it is his cell; at offset 3 it is the next one.
int PlayerView::TurnCell() const
{
    const PackMan& h = *field.hero;
    const double v = h.motion.velocity;
    const double o = h.motion.offset;
    // Past the centre of his cell he can turn no sooner than at the next.
    if (v == 0 || o == 0 || (o > 0) != (v > 0))
        return HeroCell();
    const int next = Next(HeroCell(), GridWay::OfMotion(h.motion));
    return next >= 0 ? next : HeroCell();
}

int PlayerView::FacingWay() const
{
    const PackMan& h = *field.hero;
    // The remainder by 5 is the facing: sequence 7 gives 2, which is right, way 0. A remainder of
    // 0 has no way.
    return h.clip ? WayOfFacing[h.clip->sequence % 5] : -1;
}

bool PlayerView::Walkable(int cell, bool exitOpen, bool trapsOpen) const
{
    switch (ground[static_cast<size_t>(cell)]) {
    case Ground::Free:
    case Ground::Door:
        return true;
    case Ground::Exit:
        return exitOpen;
    case Ground::Trap:
        return trapsOpen;
    default:
        return false;
    }
}

// Unlike the hero, a monster is held back by an opening door but not by the exit or a trap.
bool PlayerView::MonsterMayEnter(int cell) const
{
    const Ground g = ground[static_cast<size_t>(cell)];
    return g == Ground::Free || g == Ground::Exit || g == Ground::Trap;
}

// Gives the cost from one cell to the others, -1 where there is no way. The start itself is not
// tested, so he can walk off a bomb or out of a cell to avoid. order, if given, receives the cells
// reached, nearest first; avoid and heavy hold one entry per cell.
std::vector<int> PlayerView::Distances(int from, bool exitOpen, bool trapsOpen, const std::vector<char>* avoid,
                                       std::vector<int>* order, const std::vector<char>* heavy) const
{
    std::vector<int> distance(codes.size(), -1);
    std::vector<int> own;
    std::vector<int>& reached = order ? *order : own;
    reached.clear();
    auto enters = [&](int next) {
        return next >= 0 && Walkable(next, exitOpen, trapsOpen) && !(avoid && (*avoid)[static_cast<size_t>(next)]);
    };
    distance[static_cast<size_t>(from)] = 0;
    if (!heavy) {
        // Breadth-first: the cells reached are the queue.
        reached.reserve(codes.size());
        reached.push_back(from);
        for (size_t head = 0; head < reached.size(); ++head) {
            const int at = reached[head];
            // The exit can be reached but not walked through, unless the search starts on it.
            if (at != from && ground[static_cast<size_t>(at)] == Ground::Exit)
                continue;
            const int d = distance[static_cast<size_t>(at)] + 1;
            for (int way = 0; way < 4; ++way) {
                const int next = Next(at, way);
                if (!enters(next) || distance[static_cast<size_t>(next)] >= 0)
                    continue;
                // With equal steps the first visit is the shortest, so a cell is set once.
                distance[static_cast<size_t>(next)] = d;
                reached.push_back(next);
            }
        }
        return distance;
    }
    // Steps of 1 or HeavyStep: a queue for each cost, the cheapest first.
    std::vector<std::vector<int>> queues(1, std::vector<int>{from});
    std::vector<char> done(codes.size(), 0);
    // The queues grow while they are read, so cells are fetched by index and copied; a reference
    // into them could dangle after a resize.
    for (size_t cost = 0; cost < queues.size(); ++cost) {
        for (size_t head = 0; head < queues[cost].size(); ++head) {
            const int at = queues[cost][head];
            // A cell may wait in two queues: first put in at 9 and later at 5, it is settled at 5
            // and skipped at 9.
            if (done[static_cast<size_t>(at)])
                continue;
            done[static_cast<size_t>(at)] = 1;
            reached.push_back(at);
            if (at != from && ground[static_cast<size_t>(at)] == Ground::Exit)
                continue;
            for (int way = 0; way < 4; ++way) {
                const int next = Next(at, way);
                if (!enters(next) || done[static_cast<size_t>(next)])
                    continue;
                const int d = static_cast<int>(cost) + StepInto(next, heavy);
                int& known = distance[static_cast<size_t>(next)];
                // Only a strictly cheaper way replaces a known one; -1 means none is known yet.
                if (known >= 0 && known <= d)
                    continue;
                known = d;
                if (queues.size() <= static_cast<size_t>(d))
                    queues.resize(static_cast<size_t>(d) + 1);
                queues[static_cast<size_t>(d)].push_back(next);
            }
        }
    }
    return distance;
}

// The cost belongs to the cell entered, not the one left. WayTo subtracts the same amount when it
// traces a way back, so both must be given the same heavy cells.
int PlayerView::StepInto(int cell, const std::vector<char>* heavy)
{
    return heavy && (*heavy)[static_cast<size_t>(cell)] ? HeavyStep : 1;
}

// Expects distances measured from the hero's cell. True with way at -1 means the target is in
// reach and no new arrow is needed; false means it is out of reach or the distances lead nowhere.
bool PlayerView::WayTo(const std::vector<int>& fromHero, int target, int& way, const std::vector<char>* heavy) const
{
    way = -1;
    if (target < 0 || fromHero[static_cast<size_t>(target)] < 0)
        return false;
    const int here = HeroCell();
    const int from = TurnCell();
    // Once past his centre he can still reverse at once; this is that way, or -1 when he can turn
    // where he is.
    const int back = from == here ? -1 : GridWay::Opposite(GridWay::OfMotion(field.hero->motion));
    if (target == here) {
        way = back;
        return true;
    }
    // Back from the target to the first two cells after his own.
    int first = target;
    int second = -1;
    // True for a neighbour whose distance is the cost of a single step, so the way enters it
    // straight from his cell.
    auto besideHere = [&](int cell) {
        for (int w = 0; w < 4; ++w)
            if (Next(here, w) == cell)
                return fromHero[static_cast<size_t>(cell)] == StepInto(cell, heavy);
        return false;
    };
    while (!besideHere(first)) {
        // The cell before must be cheaper by exactly the cost of entering this one. Without heavy
        // cells a target at 3 leads to 2 and then 1, which leaves first at distance 1 and second
        // at 2.
        const int before = fromHero[static_cast<size_t>(first)] - StepInto(first, heavy);
        int previous = -1;
        // Stops at the first match, so ties fall in the order of the ways: right, left, down, up.
        for (int w = 0; w < 4 && previous < 0; ++w) {
            // The exit ends the level: a way ends there, never passes it.
            const int next = Next(first, w);
            if (next >= 0 && next != here && ground[static_cast<size_t>(next)] != Ground::Exit &&
                fromHero[static_cast<size_t>(next)] == before)
                previous = next;
        }
        if (previous < 0)
            return false;
        second = first;
        first = previous;
    }
    auto between = [&](int a, int b) {
        for (int w = 0; w < 4; ++w)
            if (Next(a, w) == b)
                return w;
        return -1;
    };
    // Three cases: he can turn here, towards first; he is already bound for first, so he turns
    // there towards second, or just goes on if it is the target; or he is heading elsewhere and
    // must turn back.
    if (from == here)
        way = between(here, first);
    else if (first == from)
        way = second >= 0 ? between(from, second) : -1;
    else
        way = back;
    // A match here also proves that he is moving, which GoesOnPastDoor needs to look up his way
    // and divide by his speed.
    if (way >= 0 && way == GridWay::Opposite(GridWay::OfMotion(field.hero->motion)) && GoesOnPastDoor(first, second))
        way = -1;
    return true;
}

bool PlayerView::GoesOnPastDoor(int first, int second) const
{
    // The door that opens on his way, and the cell he goes into it from.
    auto opening = [&](int cell) {
        const OMapObject* door = cell >= 0 ? field.cells[static_cast<size_t>(cell)] : nullptr;
        return door && door->code >= CellCode::Door1 && door->code <= CellCode::Door3 && door->state == 1 ? door
                                                                                                          : nullptr;
    };
    // The nearer door is tried first; if it is second that is opening, he enters it from first,
    // not from his own cell.
    const OMapObject* door = opening(first);
    int before = HeroCell();
    if (!door) {
        door = opening(second);
        before = first;
    }
    if (!door)
        return false;
    // How far he has gone on past the centre of that cell.
    const PackMan& h = *field.hero;
    const int moving = GridWay::OfMotion(h.motion);
    const double cellPixels = h.motion.axis == MotionAxis::Horizontal ? field.cellWidth : field.cellHeight;
    double past = h.motion.offset * GridWay::Of(moving).sign;
    if (before != HeroCell()) {
        // He must have left that cell in the way he is moving now, otherwise the distance past its
        // centre means nothing.
        if (Next(before, moving) != HeroCell())
            return false;
        // His offset counts from his own cell's centre: with cells of 40, an offset of 15 short of
        // it is 25 past the centre before.
        past += cellPixels;
    }
    const double speed = std::abs(h.motion.velocity);
    // He turns back before the next centre, where the turn he asked for
    // would take him off the way; else once the door is gone by the time
    // he is back (it goes when its timer runs out, a game step at a time).
    const int doorSteps = door->timer / GameStepMs + 1;
    // With cells of 40, a speed of 4 and 12 gone past, the way back takes 3 steps: he goes on if
    // doorSteps is 3 or more, and turns back if it is 2.
    return past > 0 && past + 2 * speed < cellPixels && past / speed < doorSteps + 1;
}

std::vector<const Enemy*> PlayerView::Monsters() const
{
    std::vector<const Enemy*> living;
    for (const Enemy* m : field.monsters)
        if (m->state != EnemyState::Dying && m->code != CellCode::MonsterNest)
            living.push_back(m);
    return living;
}

const Enemy* PlayerView::MonsterIn(int cell) const { return monsterIn[static_cast<size_t>(cell)]; }

// Counts columns plus rows and ignores walls. Nests count here, unlike in Monsters; with no
// monster the result is the huge starting value.
int PlayerView::NearestMonster(int cell) const
{
    int nearest = 1 << 20;
    for (const Enemy* m : field.monsters)
        if (m->state != EnemyState::Dying)
            nearest = std::min(nearest, std::abs(m->column - Column(cell)) + std::abs(m->row - Row(cell)));
    return nearest;
}

// Only health and armour can be refused, once the matching value is at 100 or more.
bool PlayerView::Refused(int code) const
{
    const PackMan& h = *field.hero;
    switch (code) {
    case CellCode::SmallHealth:
    case CellCode::BigHealth:
        return h.health >= 100;
    case CellCode::SmallArmour:
    case CellCode::BigArmour:
        return h.armour >= 100;
    default:
        return false;
    }
}

bool PlayerView::StopsShots(int code)
{
    return code == CellCode::SolidWall || code == CellCode::BreakableWall || code == CellCode::ReinforcedWall ||
           code == CellCode::Door1 || code == CellCode::Door2 || code == CellCode::Door3;
}

bool PlayerView::Shoots(int code)
{
    // Relies on the codes from Monster3 to Monster8 lying in one unbroken range.
    return code >= CellCode::Monster3 && code <= CellCode::Monster8;
}
