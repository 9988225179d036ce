#pragma once

#include "game/PrimaryWeapon.h"
#include "game/SecondaryWeapon.h"

// What the shots of the field cost and how they fly, as the play field's
// rules use them.
struct PrimaryWeaponRule {
    int code;      // the CellCode of the shot
    int cost;      // in ammunition; also the ammunition it needs
    double speed;  // pixels per step (the laser's beam stands where it strikes)
    int sound;     // GameSoundId; -1 none
};

// Null for a value that names no weapon (a saved game may hold any in
// "packman.primweapon"): it fires nothing.
const PrimaryWeaponRule* PrimaryWeaponRuleOf(PrimaryWeapon weapon);
// What laying one costs, and needs; 0 for setting off the remote mines.
int SecondaryWeaponCost(SecondaryWeapon weapon);

namespace WeaponTable {
// A rocket goes off with a cross of this reach round where it strikes.
inline constexpr int RocketBlastRange = 1;
// A bomb of the hero's goes off after this many milliseconds.
inline constexpr int BombTimer = 2000;
// A monster's bullet flies this many pixels a step.
inline constexpr double MonsterBulletSpeed = 15.0;
}  // namespace WeaponTable
