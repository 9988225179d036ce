#pragma once

#include <cstdint>

// The hero's weapon fired with Space (PackMan::primaryWeapon).
enum class PrimaryWeapon : uint8_t {
    Bullets = 0,
    Rockets = 1,
    Laser = 2,
    Grenades = 3,
};
