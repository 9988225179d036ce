#pragma once

// The hits of the contact rules, in points. A hit of n points is worth
// n x PointWorth of health or armour (BattleField::DamageHero and
// BattleField::DamageEnemy).
namespace HitPoints {
inline constexpr int PointWorth = 10;
// On a monster.
inline constexpr int HeroBullet = 1;
inline constexpr int LaserBeam = 2;
// A flame hurts the hero and the monsters alike.
inline constexpr int Flame = 5;
// On the hero.
inline constexpr int MonsterBullet = 4;
inline constexpr int ActiveTrap = 10;
// The hero and a monster that touch both take it.
inline constexpr int Touch = 20;

constexpr int Worth(int points) { return points * PointWorth; }
}  // namespace HitPoints
