// The monsters: their making and tuning, activation, decisions, shots,
// bombs and births, and the distance map they chase along.
#include <algorithm>
#include <climits>

#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/RandomRange.h"

namespace {

// What a type keeps whatever the difficulty: the bounds of the time between
// two wander decisions, and its depth.
struct MonsterType {
    int wanderTimeMin;
    int wanderTimeMax;
    double depth;
};

// By type index: Monster1 .. Monster8, then the nest.
constexpr MonsterType kTypes[DifficultyTable::Types] = {
    {1000, 2000, -40.0}, {1000, 2000, -40.0}, {1000, 2000, -40.0}, {500, 1500, -40.0}, {500, 1000, -40.0},
    {500, 1000, -40.0},  {0, 500, -40.0},     {500, 1000, -40.0},  {0, 0, -10.0},
};

int Saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A third of the pair's span per step of aggressiveness above 1 (integer
// division first), from the slow end for periods and the short end for
// ranges; aggressiveness 0 lies one step beyond the slow end.
int TowardsShort(int min, int max, int aggressiveness)
{
    const long long step = (static_cast<long long>(max) - min) / 3;
    return Saturate(max - step * (aggressiveness - 1));
}

int TowardsLong(int min, int max, int aggressiveness)
{
    const long long step = (static_cast<long long>(max) - min) / 3;
    return Saturate(min + step * (aggressiveness - 1));
}

int RandomTimer(int period)
{
    return static_cast<int>(RandomRange(0, period));
}

}  // namespace

Enemy* BattleField::CreateEnemy(int code)
{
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
    if (a < 1) {
        m->baseSpeed = 0.0;
    } else {
        const double min = d.baseSpeedMin[k];
        const double max = d.baseSpeedMax[k];
        m->baseSpeed = min + (a - 1) * (1.0 / 3) * (max - min);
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

void BattleField::ActivateRoomMonsters()
{
    for (Enemy* m : monsters) {
        if (InPage(m, page) && m->aggressiveness >= 1)
            m->active = 1;
        else if (m->code == CellCode::MonsterNest && !InPage(m, page))
            m->active = 0;
    }
}

void BattleField::UpdateMonsters() {}
void BattleField::Wander(Enemy*) {}
void BattleField::Chase(Enemy*) {}
void BattleField::BuildDistanceMap() {}
void BattleField::BreedMonster(int) {}
void BattleField::MonsterFire(Enemy*, int) {}
void BattleField::MonsterDropBomb(Enemy*, int) {}

void BattleField::OnTurn(OMapObject* object)
{
    if (object == hero)
        UpdateHeroSprite();
}

void BattleField::OnBlocked(OMapObject*) {}
