#pragma once

#include "platform/VirtualKeys.h"
#include "game/PrimaryWeapon.h"
#include "game/SecondaryWeapon.h"

// The keys the play field handles (virtual-key codes) and the weapons they
// choose: read by the field's key handler and by whatever presses keys on it.
namespace FieldKeys {
inline constexpr int Space = VK_SPACE;  // fires the primary weapon
inline constexpr int Alt = VK_MENU;     // uses the secondary weapon
inline constexpr int Left = VK_LEFT;
inline constexpr int Up = VK_UP;
inline constexpr int Right = VK_RIGHT;
inline constexpr int Down = VK_DOWN;
inline constexpr int F2 = VK_F1 + 1;  // ends a level being recorded or played back

// The keys 1 to 4 and the primary weapon each chooses. A choice's place is
// also the sequence its indicator shows.
struct PrimaryChoice {
    int key;
    PrimaryWeapon weapon;
};
inline constexpr PrimaryChoice PrimaryChoices[4] = {
    {'1', PrimaryWeapon::Bullets},
    {'2', PrimaryWeapon::Rockets},
    {'3', PrimaryWeapon::Grenades},
    {'4', PrimaryWeapon::Laser},
};

// Q, W and E choose the secondary weapon of their place (Bombs,
// RemoteMines, SeekerMines), which is also the sequence its indicator shows.
inline constexpr int SecondaryKeys[3] = {'Q', 'W', 'E'};

// The place of a key or a weapon among the choices; -1 for none.
constexpr int PrimaryPlaceOfKey(int key)
{
    for (int i = 0; i < 4; ++i)
        if (PrimaryChoices[i].key == key)
            return i;
    return -1;
}
constexpr int PrimaryPlaceOf(PrimaryWeapon weapon)
{
    for (int i = 0; i < 4; ++i)
        if (PrimaryChoices[i].weapon == weapon)
            return i;
    return -1;
}
constexpr int SecondaryPlaceOfKey(int key)
{
    for (int i = 0; i < 3; ++i)
        if (SecondaryKeys[i] == key)
            return i;
    return -1;
}

// The key that chooses the weapon; 0 for none (RemoteMinesArmed is set off,
// never chosen).
constexpr int KeyOf(PrimaryWeapon weapon)
{
    const int place = PrimaryPlaceOf(weapon);
    return place < 0 ? 0 : PrimaryChoices[place].key;
}
constexpr int KeyOf(SecondaryWeapon weapon)
{
    const int place = static_cast<int>(weapon);
    return place < 3 ? SecondaryKeys[place] : 0;
}
}  // namespace FieldKeys
