// The hero: keys, the per-step update and the sprite.
#include "game/BattleField.h"

void BattleField::OnKeyDown(int, int) {}
void BattleField::UpdateHero(int) {}
void BattleField::UpdateHeroSprite() {}
