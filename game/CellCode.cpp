/*
 * Answers what a cell code is by indexing one constant table with the code itself, and turns cell
 * positions into text keys and back. The fixed test and the row lookup both pass the range check
 * first, so a code outside the table never reaches it. Pick-up kinds and monster indexes come from
 * the codes alone, without the table.
 */
#include "game/CellCode.h"

#include <cstdio>

namespace {

using K = CellKind;

// Row order must follow the enum in CellCode, as no row stores its code: Trap is 25, so it is the
// 26th row. A row left out would shift the later ones and leave a zeroed row with a null name at
// the end.
constexpr CellCodeInfo kTable[CellCode::Count] = {
    {"SolidWall", K::Fixed, 48, -10.0, true},
    {"Floor", K::None, 48, 0.0, true},
    {"Goodie", K::Fixed, 20, -30.0, true},
    {"Hero", K::Moving, 35, -40.0, true},
    {"BreakableWall", K::Fixed, 48, -10.0, true},
    {"HeroFlame", K::Moving, 30, -50.0, false},
    {"Bomb", K::Moving, 48, -30.0, false},
    {"PassageMarker", K::Marker, 48, -20.0, false},
    {"ExtraLife", K::Fixed, 20, -30.0, true},
    {"SmallHealth", K::Fixed, 20, -30.0, true},
    {"BigHealth", K::Fixed, 20, -30.0, true},
    {"SmallArmour", K::Fixed, 20, -30.0, true},
    {"BigArmour", K::Fixed, 20, -30.0, true},
    {"MegaPack", K::Fixed, 20, -30.0, true},
    {"ReinforcedWall", K::Fixed, 48, -10.0, true},
    {"InvulnerabilityPowerUp", K::Fixed, 20, -30.0, true},
    {"SpeedUp", K::Fixed, 20, -30.0, true},
    {"StartPad", K::Fixed, 48, -10.0, false},
    {"Exit", K::Fixed, 48, -10.0, true},
    {"Key1", K::Fixed, 20, -30.0, true},
    {"Key2", K::Fixed, 20, -30.0, true},
    {"Key3", K::Fixed, 20, -30.0, true},
    {"Door1", K::Fixed, 48, 0.0, true},
    {"Door2", K::Fixed, 48, 0.0, true},
    {"Door3", K::Fixed, 48, 0.0, true},
    {"Trap", K::Fixed, 48, -10.0, true},
    {"HeroBullet", K::Moving, 15, -50.0, false},
    {"Monster1", K::Moving, 35, -40.0, true},
    {"Monster2", K::Moving, 35, -40.0, true},
    {"Monster3", K::Moving, 35, -40.0, true},
    {"Monster4", K::Moving, 35, -40.0, true},
    {"Monster5", K::Moving, 35, -40.0, true},
    {"Monster6", K::Moving, 35, -40.0, true},
    {"Monster7", K::Moving, 35, -40.0, true},
    {"Monster8", K::Moving, 35, -40.0, true},
    {"MonsterBullet", K::Moving, 15, -50.0, false},
    {"MonsterBomb", K::Moving, 30, -30.0, false},
    {"MonsterFlame", K::Moving, 30, -50.0, false},
    {"Rocket", K::Moving, 30, -50.0, false},
    {"Grenade", K::Moving, 30, -50.0, false},
    {"LaserBeam", K::Moving, 15, -50.0, false},
    {"RangePowerUp", K::Fixed, 20, -30.0, true},
    {"BlastPowerUp", K::Fixed, 20, -30.0, true},
    {"FreezePowerUp", K::Fixed, 20, -30.0, true},
    {"RemoteMine", K::Moving, 30, -30.0, false},
    {"SeekerMine", K::Moving, 30, -30.0, false},
    {"MonsterNest", K::Moving, 35, -10.0, true},
};

}  // namespace

const CellCodeInfo* CellCodeInfoOf(int code)
{
    return IsCellCode(code) ? &kTable[code] : nullptr;
}

bool IsCellCode(int code)
{
    return code >= 0 && code < CellCode::Count;
}

bool IsFixedCellCode(int code)
{
    return IsCellCode(code) && kTable[code].kind == CellKind::Fixed;
}

// Decides by exclusion, not by the row's kind, so PassageMarker counts as moving although its kind
// is Marker.
bool IsMovingCellCode(int code)
{
    return code != CellCode::Floor && !IsFixedCellCode(code);
}

PickUpKind PickUpKindOf(int code)
{
    switch (code) {
    case CellCode::Goodie:
        return PickUpKind::Goodie;
    case CellCode::ExtraLife:
    case CellCode::SmallHealth:
    case CellCode::BigHealth:
    case CellCode::SmallArmour:
    case CellCode::BigArmour:
    case CellCode::MegaPack:
    case CellCode::InvulnerabilityPowerUp:
    case CellCode::SpeedUp:
        return PickUpKind::Supply;
    case CellCode::Key1:
    case CellCode::Key2:
    case CellCode::Key3:
        return PickUpKind::Key;
    case CellCode::RangePowerUp:
    case CellCode::BlastPowerUp:
    case CellCode::FreezePowerUp:
        return PickUpKind::PowerUp;
    default:
        return PickUpKind::None;
    }
}

int MonsterTypeIndex(int code)
{
    // The subtraction relies on Monster1 to Monster8 being consecutive: Monster3 gives 29 - 27 =
    // 2. The nest's code lies apart at 46, so its 8 is set by hand.
    if (code >= CellCode::Monster1 && code <= CellCode::Monster8)
        return code - CellCode::Monster1;
    return code == CellCode::MonsterNest ? 8 : -1;
}

std::string CellKey(int column, int row)
{
    char key[32];
    // Six digits are a minimum width: 3 and 12 give "000003_000012", but a number of seven digits
    // makes a longer key, which ParseCellKey rejects.
    std::snprintf(key, sizeof key, "%06d_%06d", column, row);
    return key;
}

bool ParseCellKey(const std::string& key, int& column, int& row)
{
    if (key.size() != 13 || key[6] != '_')
        return false;
    int values[2] = {0, 0};
    for (int part = 0; part < 2; ++part) {
        for (int i = 0; i < 6; ++i) {
            // The second number starts at index 7, past the underscore at 6. A minus sign fails
            // the digit test, so negative positions never parse.
            char c = key[static_cast<size_t>(part * 7 + i)];
            if (c < '0' || c > '9')
                return false;
            values[part] = values[part] * 10 + (c - '0');
        }
    }
    // Written only once both halves have parsed, so a rejected key leaves the caller's values
    // untouched.
    column = values[0];
    row = values[1];
    return true;
}
