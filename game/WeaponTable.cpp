/*
 * Looks up weapon rules: primary weapons index a constant table by their enum value, so its rows
 * must keep the enum's order, while secondary costs come from a switch.
 */
#include "game/WeaponTable.h"

#include <cstddef>
#include <iterator>

#include "game/CellCode.h"
#include "uikit/GameSoundId.h"

namespace {

// By PrimaryWeapon.
constexpr PrimaryWeaponRule Primary[4] = {
    {CellCode::HeroBullet, 1, 15, GameSoundId::BulletFired},
    {CellCode::Rocket, 5, 10, GameSoundId::RocketFired},
    {CellCode::LaserBeam, 4, 0, GameSoundId::LaserFired},
    {CellCode::Grenade, 5, 7, -1},
};

}  // namespace

const PrimaryWeaponRule* PrimaryWeaponRuleOf(PrimaryWeapon weapon)
{
    const auto index = static_cast<size_t>(weapon);
    // A value of 4 or more gives null instead of reading past the table.
    return index < std::size(Primary) ? &Primary[index] : nullptr;
}

int SecondaryWeaponCost(SecondaryWeapon weapon)
{
    switch (weapon) {
    case SecondaryWeapon::Bombs: return 2;
    case SecondaryWeapon::RemoteMines:
    case SecondaryWeapon::SeekerMines: return 5;
    default: return 0;
    }
}
