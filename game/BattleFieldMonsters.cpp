// The monsters: their making and tuning, activation, decisions, shots,
// bombs and births, and the distance map they chase along.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/GameStep.h"
#include "engine/base/Random.h"
#include "engine/clip/OClip.h"
#include "uikit/GameSoundId.h"
#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/RandomRange.h"
#include "game/WeaponTable.h"

namespace {

// What a type keeps whatever the difficulty: the bounds of the time between
// two wander decisions, and its depth.
struct MonsterType {
    // Milliseconds: Wander draws moveTimer between the two, and UpdateMonsters takes GameStepMs
    // off it each step.
    int wanderTimeMin;
    int wanderTimeMax;
    double depth;
};

// By type index: Monster1 .. Monster8, then the nest.
constexpr MonsterType kTypes[DifficultyTable::Types] = {
    {1000, 2000, -40.0}, {1000, 2000, -40.0}, {1000, 2000, -40.0}, {500, 1500, -40.0}, {500, 1000, -40.0},
    {500, 1000, -40.0},  {0, 500, -40.0},     {500, 1000, -40.0},  {0, 0, -10.0},
};

// Clamps to the int range, so extreme table values or a large aggressiveness give the nearest
// limit rather than wrapping.
int Saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A third of the pair's span per step of aggressiveness above 1 (integer
// division first), from the slow end for periods and the short end for
// ranges; aggressiveness 0 lies one step beyond the slow end.
int TowardsShort(int min, int max, int aggressiveness)
{
    // Widened before the subtraction so the span of two ints cannot overflow. With min 1000 and
    // max 2000 the step is 333: aggressiveness 1 gives 2000, 4 gives 1001 and 0 gives 2333.
    const long long step = (static_cast<long long>(max) - min) / 3;
    return Saturate(max - step * (aggressiveness - 1));
}

int TowardsLong(int min, int max, int aggressiveness)
{
    // With min 2 and max 8 the step is 2: aggressiveness 1 gives 2, 4 gives 8 and 0 gives 0.
    const long long step = (static_cast<long long>(max) - min) / 3;
    return Saturate(min + step * (aggressiveness - 1));
}

// Starts a countdown at a random point of its period, so that monsters with equal periods do not
// all act in the same step.
int RandomTimer(int period)
{
    return static_cast<int>(RandomRange(0, period));
}

// Demo files keep velocities with six decimals: a speed that reads back
// as itself replays the same motion.
double SixDecimals(double speed)
{
    return std::round(speed * 1e6) / 1e6;
}

// A chain stops growing at this many members, its head included.
constexpr int ChainLength = 10;
// The distance-map value of a cell monsters may not enter.
constexpr int Forbidden = -2;

// The neighbour cell at (dc, dr) paired with the motion that leads there; sign is positive towards
// higher columns and rows.
struct Step {
    int dc;
    int dr;
    MotionAxis axis;
    double sign;
};

// The four moves in the order the monsters try them: right, left, down, up.
constexpr Step Steps[4] = {
    {1, 0, MotionAxis::Horizontal, 1.0},
    {-1, 0, MotionAxis::Horizontal, -1.0},
    {0, 1, MotionAxis::Vertical, 1.0},
    {0, -1, MotionAxis::Vertical, -1.0},
};

bool DropsBombs(int code)
{
    return code == CellCode::Monster4 || code == CellCode::Monster6 || code == CellCode::Monster7 ||
           code == CellCode::Monster8;
}

// The range test relies on the codes Monster4 to Monster8 being consecutive.
bool Breeds(int code)
{
    return code == CellCode::Monster2 || (code >= CellCode::Monster4 && code <= CellCode::Monster8) ||
           code == CellCode::MonsterNest;
}

}  // namespace

Enemy* BattleField::CreateEnemy(int code)
{
    // A negative index falls back to type 0, so it never reaches the table lookups below.
    const int type = std::max(MonsterTypeIndex(code), 0);
    auto* m = new Enemy();
    m->code = code;
    m->health = difficulty.monsterHealth[static_cast<size_t>(type)];
    m->wanderTimeMin = kTypes[type].wanderTimeMin;
    m->wanderTimeMax = kTypes[type].wanderTimeMax;
    m->depth = kTypes[type].depth;
    m->hitWidth = 40;
    m->hitHeight = 40;
    m->growing = 1;
    return m;
}

// Reads the monster's code and aggressiveness, so both must be set first: GrowChain and
// BreedMonster call CopyTraits before this.
void BattleField::ApplyDifficulty(Enemy* m)
{
    const size_t k = static_cast<size_t>(std::max(MonsterTypeIndex(m->code), 0));
    const int a = m->aggressiveness;
    const DifficultyTable& d = difficulty;
    m->bulletPeriod = TowardsShort(d.bulletPeriodMin[k], d.bulletPeriodMax[k], a);
    m->bulletTimer = RandomTimer(m->bulletPeriod);
    m->bulletRange = TowardsLong(d.bulletRangeMin[k], d.bulletRangeMax[k], a);
    m->birthPeriod = TowardsShort(d.bornPeriodMin[k], d.bornPeriodMax[k], a);
    m->birthTimer = RandomTimer(m->birthPeriod);
    m->bombPeriod = TowardsShort(d.bombPeriodMin[k], d.bombPeriodMax[k], a);
    m->bombTimer = RandomTimer(m->bombPeriod);
    m->bombRange = TowardsLong(d.bombRangeMin[k], d.bombRangeMax[k], a);
    m->baseRange = TowardsLong(d.baseRangeMin[k], d.baseRangeMax[k], a);
    // Speed 0 does more than hold the monster still: UpdateMonsters also withholds shots and bombs
    // from it.
    if (a < 1) {
        m->baseSpeed = 0.0;
    } else {
        const double min = d.baseSpeedMin[k];
        const double max = d.baseSpeedMax[k];
        // Floating-point thirds here, so aggressiveness 4 lands on the maximum: with min 2 and max
        // 5, aggressiveness 1 gives 2, 3 gives 4 and 4 gives 5.
        m->baseSpeed = SixDecimals(min + (a - 1) * (1.0 / 3) * (max - min));
    }
}

void BattleField::CopyTraits(Enemy* parent, Enemy* child)
{
    child->column = parent->column;
    child->row = parent->row;
    child->active = parent->active;
    child->aggressiveness = parent->aggressiveness;
    child->intellect = parent->intellect;
}

// Monsters other than nests stay active once woken, even after the page changes; a nest goes back
// to sleep as soon as its page is left.
void BattleField::ActivateRoomMonsters()
{
    for (Enemy* m : monsters) {
        if (InPage(m, page) && m->aggressiveness >= 1)
            m->active = 1;
        else if (m->code == CellCode::MonsterNest && !InPage(m, page))
            m->active = 0;
    }
}

// Runs each monster through one step in a fixed order: timers, chain, course, birth, shot, bomb.
// Followers only trail their leader; they make no decisions of their own.
void BattleField::UpdateMonsters()
{
    if (!hero)
        return;
    // Held as long long, like the range below, because a saturated range added to a column could
    // overflow an int.
    const long long heroColumn = hero->column;
    const long long heroRow = hero->row;
    const bool playback = mode == DemoMode::Playback;
    const bool record = mode == DemoMode::Record;
    // Births and chain growth append while we walk: the members made in
    // this pass wait for the next one, and indexes stay valid where
    // iterators would not.
    const size_t count = monsters.size();
    for (size_t n = 0; n < count && n < monsters.size(); ++n) {
        Enemy* m = monsters[n];
        // Recording and playback name a monster by this index, so the order of the list has to be
        // the same in both runs.
        const int i = static_cast<int>(n);
        if (!m->active || m->state != EnemyState::Alive)
            continue;
        // Monster8 ignores the freeze. For the others the skip comes before the timers, so their
        // countdowns stand still as well.
        if (freezeTimer >= 1 && m->code != CellCode::Monster8)
            continue;
        const bool follower = m->leader != nullptr;

        if (!follower) {
            for (int* timer : {&m->moveTimer, &m->bulletTimer, &m->bombTimer}) {
                if (*timer > 0)
                    *timer -= GameStepMs;
            }
        }

        // Adds at most one member per step. Only a head gets here, since every later member has a
        // leader.
        if (m->code == CellCode::Monster8 && !follower && m->growing)
            GrowChain(m);

        if (follower)
            TrailLeader(m);

        if (m->code != CellCode::MonsterNest) {
            // The range is a square around the monster, measured in cells: at column 10 with range
            // 3, columns 7 to 13 count. A negative range matches nothing.
            const long long r = m->baseRange;
            const bool inRange = heroColumn >= m->column - r && heroColumn <= m->column + r &&
                                 heroRow >= m->row - r && heroRow <= m->row + r;
            // Ends a detour that Chase began, once its time has run out; until then the monster
            // keeps to it even with the hero near.
            if (inRange && m->moveTimer < 1)
                m->wandering = 0;
            // In playback the decision comes from the recording; the
            // monster's own timers and flags no longer match the recording's.
            if (playback) {
                if (!follower)
                    PlayCourse(i);
            } else if (!follower && (inRange ? m->wandering == 0 : m->moveTimer < 1)) {
                // Within range the chase is looked at again on each step; out of range a new
                // course waits for moveTimer.
                if (inRange)
                    Chase(m);
                else
                    Wander(m);
                if (record)
                    RecordCourse(i);
            }
        }

        // Outside the movement block above, because a nest breeds too although it never moves.
        if (m->aggressiveness > 0 && !follower) {
            if (m->birthTimer > 0)
                m->birthTimer -= GameStepMs;
            if (playback) {
                PlayBirth(i);
            } else if (m->birthTimer < 1) {
                BreedMonster(i);
                // Runs after every attempt, including those where BreedMonster returned without
                // making a child.
                if (record)
                    RecordBirth(i);
            }
        }

        const bool moves = m->baseSpeed != 0.0;
        if (m->code >= CellCode::Monster3 && m->code <= CellCode::Monster8 && moves && m->bulletTimer < 1) {
            // Reloaded even when no shot follows, as for a follower or in playback.
            m->bulletTimer = m->bulletPeriod;
            if (!follower && !playback) {
                MonsterFire(m, m->bulletRange);
                if (record)
                    RecordFire(i, m->bulletRange);
            }
        }
        // Asked on every step, whatever bulletTimer says: in playback the recording sets the
        // moment of the shot.
        if (playback && !follower)
            PlayFire(i);

        if (DropsBombs(m->code) && moves && m->bombTimer < 1) {
            m->bombTimer = m->bombPeriod;
            if (!follower && !playback) {
                MonsterDropBomb(m, m->bombRange);
                if (record)
                    RecordBomb(i, m->bombRange);
            }
        }
        if (playback && !follower)
            PlayBomb(i);
    }
}

// Walks the follower links from the head to the tail and hangs one new Monster8 there, in the
// tail's cell.
void BattleField::GrowChain(Enemy* head)
{
    int members = 1;
    Enemy* tail = head;
    while (tail->follower && members < ChainLength) {
        tail = tail->follower;
        ++members;
    }
    // At full length the flag is cleared on every member, which ends the calls from
    // UpdateMonsters.
    if (members >= ChainLength) {
        Enemy* e = head;
        for (int k = 0; e && k < ChainLength; ++k, e = e->follower)
            e->growing = 0;
        return;
    }
    Enemy* added = CreateEnemy(CellCode::Monster8);
    CopyTraits(tail, added);
    ApplyDifficulty(added);
    monsters.push_back(added);
    tail->follower = added;
    added->leader = tail;
    // The first follower gets -39 and the ninth -31, so no two members of a chain share a depth.
    added->depth = -40.0 + members;
    AddMoving(added);
}

void BattleField::TrailLeader(Enemy* m)
{
    const Enemy* leader = m->leader;
    // Pixel position: the cell's origin plus the offset along the current axis. With cells 40
    // wide, column 3 and a horizontal offset of -5 give x = 115.
    auto position = [this](const Enemy* e, double& x, double& y) {
        x = static_cast<double>(e->column) * cellWidth;
        y = static_cast<double>(e->row) * cellHeight;
        if (e->motion.axis == MotionAxis::Horizontal)
            x += e->motion.offset;
        else
            y += e->motion.offset;
    };
    double lx, ly, mx, my;
    position(leader, lx, ly);
    position(m, mx, my);
    const double dx = lx - mx;
    const double dy = ly - my;
    // Compares squares to spare the root: 900 is 30 pixels. A follower that near asks for speed 0
    // and so waits until the leader has drawn ahead.
    const bool close = dx * dx + dy * dy <= 900.0;
    m->request = Motion{leader->motion.axis, close ? 0.0 : leader->motion.velocity, leader->motion.offset};
}

void BattleField::Wander(Enemy* m)
{
    m->moveTimer = static_cast<int>(RandomRange(m->wanderTimeMin, m->wanderTimeMax));
    bool open[4];
    bool any = false;
    for (int d = 0; d < 4; ++d) {
        OMapObject* cell = CellAt(m->column + Steps[d].dc, m->row + Steps[d].dr);
        // A cell without an object counts as open; otherwise it must be no outer wall and passable
        // for this monster.
        open[d] = !cell || (!IsOuterWall(cell) && IsPassable(m, cell));
        any = any || open[d];
    }
    // The generator's low bits run through every value, so an open side
    // is always found.
    for (;;) {
        const int d = Random::Next() % 4;
        // Set before the side is tested, so a monster that leaves the loop without an open side
        // keeps the last direction drawn.
        m->request = Motion{Steps[d].axis, Steps[d].sign * m->baseSpeed, 0.0};
        if (open[d])
            break;
        if (m->baseSpeed == 0.0) {
            if (m->clip && InViewWithMargin(m))
                m->clip->SetFrame(0, 0);
            break;
        }
        // With all four sides closed no draw could succeed, and the loop would never end.
        if (!any)
            break;
    }
}

// Steps down the distance map: the hero's cell holds 1 and each cell further holds one more, so a
// neighbour with h - 1 is one step nearer. If no neighbour fits and no detour is drawn, the
// request stays as it was.
void BattleField::Chase(Enemy* m)
{
    const int h = DistanceAt(m->column, m->row);
    int around[4];
    for (int d = 0; d < 4; ++d)
        around[d] = DistanceAt(m->column + Steps[d].dc, m->row + Steps[d].dr);

    const double o = m->motion.offset;
    const double v = m->motion.velocity;
    const double next = o + v;
    // Turns are taken only at a cell's centre. At offset -10 and speed 4 the next offset is -6,
    // still short of it, so the course stands; at -3 the next is 1, and a decision is due.
    const bool sameSide = (o > 0 && next > 0) || (o < 0 && next < 0);
    if (o != 0 && sameSide)
        return;
    for (int d = 0; d < 4; ++d) {
        // Already on a shortest way: keeping it avoids a new draw against intellect and a switch
        // between equally short ways.
        const bool heading = m->motion.axis == Steps[d].axis && v * Steps[d].sign > 0;
        if (heading && around[d] == h - 1)
            return;
    }

    const int r = static_cast<int>(RandomRange(0, 100.0));
    // Intellect 70 keeps chasing on draws 0 to 69 and wanders from 70 up. When OnBlocked calls
    // with wandering already set, the draw is passed over and the nearer cell is taken.
    if (m->wandering == 0 && m->intellect <= r) {
        Wander(m);
        // Keeps UpdateMonsters from calling Chase again before the moveTimer set by Wander runs
        // out.
        m->wandering = 1;
        return;
    }
    for (int d = 0; d < 4; ++d) {
        if (around[d] == h - 1) {
            m->request = Motion{Steps[d].axis, Steps[d].sign * m->baseSpeed, 0.0};
            return;
        }
    }
}

int BattleField::DistanceAt(int column, int row) const
{
    // Before the map is built every cell reads as Forbidden, so Chase finds no neighbour at h - 1.
    if (!Contains(column, row) || distanceMap.size() != cells.size())
        return Forbidden;
    return distanceMap[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
}

// Floods outward from the hero's cell, breadth first, so the first value a cell gets is its
// shortest distance. Afterwards 0 marks a cell that cannot be reached.
void BattleField::BuildDistanceMap()
{
    if (!hero || cells.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return;
    // Sized once; every rebuild reuses both buffers.
    if (distanceMap.size() != cells.size())
        distanceMap.assign(cells.size(), 0);
    if (distanceQueue.size() != 2 * cells.size())
        distanceQueue.assign(2 * cells.size(), 0);

    for (size_t k = 0; k < cells.size(); ++k) {
        OMapObject* object = cells[k];
        // One map serves all monsters, and it is judged by what Monster1 may enter.
        distanceMap[k] = !object || IsPassableForCode(CellCode::Monster1, object) ? 0 : Forbidden;
    }
    auto index = [this](int column, int row) {
        return static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
    };
    for (OMapObject* mover : movers) {
        if (Contains(mover->column, mover->row) && !IsPassableForCode(CellCode::Monster1, mover))
            distanceMap[index(mover->column, mover->row)] = Forbidden;
    }
    if (!Contains(hero->column, hero->row))
        return;

    // Each cell joins the queue once, when it gets its value: a plain array
    // of (column, row) pairs the size of the map holds the whole search.
    const int w = width;
    const int h = height;
    // Starts at 1 because 0 means not yet visited; it also overwrites a Forbidden mark on the
    // hero's own cell.
    distanceMap[index(hero->column, hero->row)] = 1;
    size_t head = 0;
    size_t tail = 0;
    distanceQueue[tail++] = hero->column;
    distanceQueue[tail++] = hero->row;
    while (head < tail) {
        const int column = distanceQueue[head++];
        const int row = distanceQueue[head++];
        const int k = row * w + column;
        const int next = distanceMap[static_cast<size_t>(k)] + 1;
        // Left, right, up, down; the grid's edge counts as a wall.
        auto visit = [&](bool inside, int at, int c, int r) {
            // The inside test must come first: at width 10, cell (0, 2) has k = 20, and k - 1 = 19
            // is the end of the row above, not a neighbour.
            if (inside && distanceMap[static_cast<size_t>(at)] == 0) {
                distanceMap[static_cast<size_t>(at)] = next;
                distanceQueue[tail++] = c;
                distanceQueue[tail++] = r;
            }
        };
        visit(column > 0, k - 1, column - 1, row);
        visit(column + 1 < w, k + 1, column + 1, row);
        visit(row > 0, k - w, column, row - 1);
        visit(row + 1 < h, k + w, column, row + 1);
    }
}

void BattleField::BreedMonster(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    Enemy* p = monsters[static_cast<size_t>(index)];
    // Reloaded before the checks, so a birth refused by the limit waits a whole period for its
    // next chance.
    p->birthTimer = p->birthPeriod;
    if (CountActiveMonsters() >= enemiesAtTime || !Breeds(p->code))
        return;

    // Monster2, Monster4 and Monster8 breed their own kind; the cases below choose for the others.
    int code = p->code;
    switch (p->code) {
    case CellCode::Monster5:
        code = CellCode::Monster1;
        break;
    case CellCode::Monster6:
        code = RandomRange(0, 10.0) >= 5.0 ? CellCode::Monster2 : CellCode::Monster1;
        break;
    case CellCode::Monster7:
        code = RandomRange(0, 10.0) >= 5.0 ? CellCode::Monster4 : CellCode::Monster3;
        break;
    case CellCode::MonsterNest: {
        PlayGameSound(GameSoundId::NestBreeds);
        const int n = static_cast<int>(RandomRange(0, 35.0));
        // Draws 0 to 34 fall in seven equal groups: 17 / 5 = 3 gives Monster4. The limit of 6
        // keeps a draw of 35 at Monster7.
        code = CellCode::Monster1 + std::min(n / 5, 6);
        break;
    }
    default:
        break;
    }
    if (mode == DemoMode::Playback && nCursor >= 0 && nCursor < static_cast<int>(demoEvents.nType.size())) {
        // A recorded code that names no walking monster keeps the drawn one.
        const int recorded = demoEvents.nType[static_cast<size_t>(nCursor)];
        if (recorded >= CellCode::Monster1 && recorded <= CellCode::Monster8)
            code = recorded;
    }

    Enemy* child = CreateEnemy(code);
    CopyTraits(p, child);
    ApplyDifficulty(child);
    // UpdateObject counts these five seconds down while the child fades in, then sets it Alive;
    // until then UpdateMonsters skips it.
    child->timer = 5000;
    child->state = EnemyState::Appearing;
    monsters.push_back(child);
    pendingAdditions.push_back(child);
}

void BattleField::MonsterFire(Enemy* m, int flyTime)
{
    // The shot flies the way the monster moves, so one that stands still has no direction to fire
    // in.
    if (std::fabs(m->motion.velocity) < 0.0001)
        return;
    OMapObject* bullet = CreateObject(CellCode::MonsterBullet);
    bullet->column = m->column;
    bullet->row = m->row;
    const bool horizontal = m->motion.axis == MotionAxis::Horizontal;
    const int mHalf = (horizontal ? m->hitWidth : m->hitHeight) / 2;
    const int bHalf = (horizontal ? bullet->hitWidth : bullet->hitHeight) / 2;
    const double o = m->motion.offset;
    // From the monster's leading edge.
    const double speed = WeaponTable::MonsterBulletSpeed;
    // Puts the bullet's front level with the monster's. With widths 40 and 10 and offset 0 it
    // starts at 15 to the right or -15 to the left.
    bullet->motion = m->motion.velocity < 0 ? Motion{m->motion.axis, -speed, o - mHalf + bHalf}
                                            : Motion{m->motion.axis, speed, o + mHalf - bHalf};
    bullet->request = bullet->motion;
    bullet->state = 2;
    // The bullet's range is a flight time in milliseconds, which UpdateObject counts down.
    bullet->timer = flyTime;
    pendingAdditions.push_back(bullet);
}

void BattleField::MonsterDropBomb(Enemy* m, int range)
{
    OMapObject* bomb = CreateObject(CellCode::MonsterBomb);
    bomb->column = m->column;
    bomb->row = m->row;
    bomb->state = 1;
    bomb->timer = 1000;
    // Kept beside the bomb, under its pointer, until ExplodeEnemyBomb looks it up; UpdateObject
    // then erases the entry.
    bombRanges[bomb] = range;
    pendingAdditions.push_back(bomb);
}

void BattleField::OnTurn(OMapObject* object)
{
    if (object == hero) {
        UpdateHeroSprite();
        return;
    }
    const int code = object->code;
    if (!(IsMonsterCode(code) || code == CellCode::SeekerMine) || !object->clip || !InViewWithMargin(object))
        return;
    OClip* clip = object->clip;
    const double v = object->motion.velocity;
    const bool moving = std::fabs(v) > 0.0001;
    if (code == CellCode::SeekerMine) {
        if (moving)
            clip->SetFrame(0, 1);
        return;
    }
    const auto* m = static_cast<const Enemy*>(object);
    // Frames 0 to 4 belong to a head or a lone monster, 5 to 9 to a follower; within each five
    // come standing, left, right, up and down.
    const int base = m->leader ? 5 : 0;
    const bool horizontal = object->motion.axis == MotionAxis::Horizontal;
    if (v < 0)
        clip->SetFrame(0, base + (horizontal ? 1 : 3));
    else if (v > 0)
        clip->SetFrame(0, base + (horizontal ? 2 : 4));
    else if (code == CellCode::Monster8 && m->growing)
        clip->SetFrame(0, base);
    if (code == CellCode::Monster1 && moving) {
        // A twentieth of its time to cross a cell.
        clip->SetFrameDelay(static_cast<int>(cellWidth / std::fabs(v) * GameStepMs * 0.05), -1);
        // Undoes the stop that OnBlocked puts on the clip.
        clip->stopped = 0;
    }
}

void BattleField::OnBlocked(OMapObject* object)
{
    if (!IsMonsterCode(object->code))
        return;
    // The index is needed for the recording, and a monster no longer in the list has no course to
    // choose.
    const auto found = std::find(monsters.begin(), monsters.end(), object);
    if (found == monsters.end())
        return;
    auto* m = static_cast<Enemy*>(object);
    const int i = static_cast<int>(found - monsters.begin());
    if (m->code == CellCode::Monster1 && m->clip && InViewWithMargin(m))
        m->clip->stopped = 1;
    // A follower gets its next request from TrailLeader, so it needs no way round the obstacle.
    if (m->leader)
        return;
    if (mode == DemoMode::Playback) {
        PlayStopCourse(i);
        return;
    }
    Chase(m);
    if (mode == DemoMode::Record)
        RecordStopCourse(i);
}
