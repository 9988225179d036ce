#pragma once

#include <cstdint>

#include "engine/map/OMapObject.h"

// A monster's states (OMapObject::state).
struct EnemyState {
    enum : int {
        Alive = 0,
        Dying = 1,
        Appearing = 2,
    };
};

// A monster: plain data on a map object; the play field runs it. The values
// are those of a new monster before the field tunes it (CreateEnemy,
// ApplyDifficulty).
class Enemy : public OMapObject {
public:
    int health = 0;
    int armour = 0;
    int bulletPeriod = 0;      // ms between two shots
    int bulletTimer = 0;       // ms to the next shot
    int bulletRange = 0;       // flight time of its bullets, ms
    int bombPeriod = 0;        // ms between two bombs
    int bombRange = 0;         // reach of its bombs' explosions, cells
    int bombTimer = 0;
    int birthPeriod = 0;       // ms between two births
    int birthTimer = 0;
    uint8_t wandering = 0;     // Chase chose to wander
    uint8_t active = 0;        // takes part in the monsters' update
    int aggressiveness = 0;    // 0..4 from the level; 0 keeps it out of play
    int intellect = 0;         // percent chance to follow the distance map
    double baseSpeed = 0.0;    // pixels per step
    int baseRange = 0;         // half side, in cells, of the square in which it chases the hero
    int wanderTimeMin = 0;     // bounds of the time between two wander decisions, ms
    int wanderTimeMax = 0;
    int moveTimer = 0;         // ms to the next wander decision
    Enemy* follower = nullptr; // the member behind in a chain
    Enemy* leader = nullptr;   // the member ahead; null for a head and every other monster
    uint8_t growing = 1;       // a chain's head grows its chain while set

    Enemy() = default;
    ~Enemy() override;
};
