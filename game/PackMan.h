#pragma once

#include <cstdint>

#include "engine/map/OMapObject.h"

// The hero's states (OMapObject::state).
struct PackManState {
    enum : int {
        Alive = 0,
        Dying = 1,
        Appearing = 2,
    };
};

// The hero: plain data on a map object; all its behaviour lives in the play
// field. The values are a new hero's.
class PackMan : public OMapObject {
public:
    int firePeriod = 300;          // ms between two primary shots
    int fireCooldown = 0;          // ms to the next primary shot; counts down while Alive
    int invulnerableTimer = 0;     // ms of invulnerability left
    int speedTimer = 0;            // ms of speed-up left
    uint8_t invulnerable = 1;
    uint8_t speedUp = 0;
    uint8_t key1 = 0;
    uint8_t key2 = 0;
    uint8_t key3 = 0;
    int bulletFlyTimer = 300;      // flight time of a bullet, ms
    int rocketFlyTimer = 0;        // a rocket flies until a contact ends it
    int grenadeFlyTimer = 800;
    int explosionRange = 2;        // cells
    int health = 100;
    int armour = 0;
    uint8_t primaryWeapon = 0;     // PrimaryWeapon
    uint8_t secondaryWeapon = 0;   // SecondaryWeapon
    int ammo = 50;                 // shared by every weapon
    int lives = 3;
    int speedFactor = 1;           // multiplies the hero speed of a key press: 2 during speed-up
    int spriteSet = 0;             // 0 normal, 1 invulnerable, 2 speed-up

    PackMan() = default;
    ~PackMan() override;
};
