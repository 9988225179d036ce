#pragma once

#include <string>

// The one vocabulary of map cells and map objects, shared by the level
// files, the play field, its rules and the level editor.
namespace CellCode {
enum : int {
    SolidWall = 0,
    Floor = 1,
    Goodie = 2,
    Hero = 3,
    BreakableWall = 4,
    HeroFlame = 5,
    Bomb = 6,
    PassageMarker = 7,
    ExtraLife = 8,
    SmallHealth = 9,
    BigHealth = 10,
    SmallArmour = 11,
    BigArmour = 12,
    MegaPack = 13,
    ReinforcedWall = 14,
    InvulnerabilityPowerUp = 15,
    SpeedUp = 16,
    StartPad = 17,
    Exit = 18,
    Key1 = 19,
    Key2 = 20,
    Key3 = 21,
    Door1 = 22,
    Door2 = 23,
    Door3 = 24,
    Trap = 25,
    HeroBullet = 26,
    Monster1 = 27,
    Monster2 = 28,
    Monster3 = 29,
    Monster4 = 30,
    Monster5 = 31,
    Monster6 = 32,
    Monster7 = 33,
    Monster8 = 34,
    MonsterBullet = 35,
    MonsterBomb = 36,
    MonsterFlame = 37,
    Rocket = 38,
    Grenade = 39,
    LaserBeam = 40,
    RangePowerUp = 41,
    BlastPowerUp = 42,
    FreezePowerUp = 43,
    RemoteMine = 44,
    SeekerMine = 45,
    MonsterNest = 46,
};
inline constexpr int Count = 47;
}  // namespace CellCode

// What a code of a level's map becomes: a fixed object in its cell, a moving
// object, nothing (floor), or the passage marker that only Load places.
enum class CellKind { None, Fixed, Moving, Marker };

struct CellCodeInfo {
    const char* name;
    CellKind kind;
    int hitBox;    // square hit box, pixels
    double depth;  // larger is further back
    bool inLevelFile;  // a level file may hold it (the others are made in play)
};

// The row of a code, or null outside 0..46.
const CellCodeInfo* CellCodeInfoOf(int code);
bool IsCellCode(int code);
bool IsFixedCellCode(int code);   // 0, 2, 4, 8 to 25, 41 to 43
bool IsMovingCellCode(int code);  // neither Floor nor fixed: 3, 5 to 7, 26 to 40, 44 to 46
// The pick-ups the hero takes by touching them, by how they show: the
// goodie, the supplies (life, health, armour, the mega pack,
// invulnerability and speed-up), the keys and the power-ups of range,
// blast and freeze.
enum class PickUpKind { None, Goodie, Supply, Key, PowerUp };
PickUpKind PickUpKindOf(int code);
inline bool IsPickUpCode(int code) { return PickUpKindOf(code) != PickUpKind::None; }
// Monster1 to Monster8 and the nest: the column of the difficulty table
// (code - 27, the nest 8); -1 for any other code.
int MonsterTypeIndex(int code);

// A cell as the text "%06d_%06d" of its column and row: the key of a
// monster's settings in a level file.
std::string CellKey(int column, int row);
// The column and row of a key that reads exactly like one; false otherwise.
bool ParseCellKey(const std::string& key, int& column, int& row);
