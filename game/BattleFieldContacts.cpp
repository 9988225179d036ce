// Who may pass whom, what contacts do, and damage.
#include "game/BattleField.h"

#include <algorithm>

#include "game/CellCode.h"

bool BattleField::IsPassable(OMapObject*, OMapObject*)
{
    return true;
}

bool BattleField::IsPassableForCode(int, OMapObject*)
{
    return true;
}

void BattleField::OnReachCenter(OMapObject*, OMapObject*) {}
void BattleField::OnTouch(OMapObject*, OMapObject*) {}
void BattleField::OnUntouch(OMapObject*, OMapObject*) {}
void BattleField::OnOverlap(OMapObject*, OMapObject*) {}
void BattleField::DamageHero(int) {}
void BattleField::DamageEnemy(int, OMapObject*) {}
void BattleField::DamageSolidWall(OMapObject*, int) {}
void BattleField::DamageBreakableWall(OMapObject*, int) {}
void BattleField::DamageReinforcedWall(OMapObject*, int) {}
void BattleField::StopProjectile(OMapObject*) {}

bool BattleField::AddHealth(int)
{
    return false;
}

bool BattleField::AddArmour(int)
{
    return false;
}

void BattleField::RemoveMonster(OMapObject* monster)
{
    const auto found = std::find(monsters.begin(), monsters.end(), monster);
    if (found != monsters.end())
        monsters.erase(found);
}

bool BattleField::IsExplosionBlocker(OMapObject* object)
{
    return object && IsExplosionBlockerCode(object->code);
}

bool BattleField::IsExplosionBlockerCode(int code)
{
    return code == CellCode::SolidWall || code == CellCode::BreakableWall || code == CellCode::ReinforcedWall ||
           (code >= CellCode::Door1 && code <= CellCode::Door3);
}

bool BattleField::IsMonsterCode(int code)
{
    return code >= CellCode::Monster1 && code <= CellCode::Monster8;
}
