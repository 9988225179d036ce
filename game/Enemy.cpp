/*
 * Defines the destructor, which deletes neither follower nor leader.
 */
#include "game/Enemy.h"

Enemy::~Enemy() = default;
