// Shots, mines, explosions and the timed objects of the map.
#include "game/BattleField.h"

void BattleField::FirePrimary() {}
void BattleField::UseSecondary() {}
void BattleField::UpdateSeekerMines() {}
void BattleField::Explode(int, int) {}
void BattleField::ExplodeRange(int, int, int) {}
void BattleField::ExplodeEnemyBomb(OMapObject*) {}

void BattleField::UpdateObject(OMapObject* object, int ms)
{
    if (object == hero)
        UpdateHero(ms);
}
