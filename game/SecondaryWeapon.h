#pragma once

#include <cstdint>

// The hero's weapon used with Alt (PackMan::secondaryWeapon).
enum class SecondaryWeapon : uint8_t {
    Bombs = 0,
    RemoteMines = 1,
    SeekerMines = 2,
    RemoteMinesArmed = 3,  // the next use sets off every laid remote mine
};
