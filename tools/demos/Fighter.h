#pragma once

class BattleField;
class DangerMap;
class Enemy;
class HeroKeys;
class PlayerView;

// Fights one monster with what the hero carries: he walks to the nearest
// safe cell from which a weapon fits (WeaponChoice), turns to the monster,
// fires, and backs off while his weapon gets ready again. For a monster
// that follows him he lays a bomb behind him and walks on.
class Fighter {
public:
    // This step's keys against the target; false when he cannot fight it
    // from anywhere near (nothing fits, or no safe cell to fire from).
    // danger spares the target's line of fire: he means to shoot first.
    // With lieInWait, when no cell near has it in line, he waits against
    // a wall by a line it may soon cross (for a monster that bars his way).
    static bool Engage(BattleField& field, HeroKeys& keys, const PlayerView& view, const DangerMap& danger,
                       const Enemy& target, bool lieInWait);

    // Fires when he faces a monster that a weapon fits from where he is;
    // true when he fired.
    static bool FireAhead(BattleField& field, HeroKeys& keys, const PlayerView& view);

    // Lays a bomb where he stands for a monster that follows him close
    // behind, when a safe cell out of its blast lies a few steps on; true
    // when he laid one.
    static bool BombBehind(BattleField& field, HeroKeys& keys, const PlayerView& view, const DangerMap& danger);
};
