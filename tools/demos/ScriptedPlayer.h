#pragma once

#include <vector>

#include "tools/demos/DangerMap.h"
#include "tools/demos/DemoPlayer.h"
#include "tools/demos/FoeChoice.h"
#include "tools/demos/HeroKeys.h"
#include "tools/demos/StillStretch.h"

class Enemy;
class PlayerView;

// Plays a level as a demo's player: before every step it looks at the
// field and presses the keys a player would, through the field's own key
// input (a press and its release). The hero picks up what he has seen (the
// rooms he has been in), nearest first, keys included, so the doors open
// for him; while the demo is still short he heads for the rooms he has not
// seen; then he walks to the exit. He keeps out of harm's way (DangerMap)
// and gets out of it when it comes to him. A monster that guards his way
// on, or comes near, he fights with what he carries (Fighter): only when
// he cannot does he go round, or step back and wait, and when the wait
// drags on he walks off to a safe cell a few cells away, the farthest
// from the monsters, so that he never stands about for long. Traps are
// crossed only where no way round them exists.
class ScriptedPlayer : public DemoPlayer {
public:
    // The hero collects until the field's tick reaches collectTicks and
    // heads for the exit not before minimumTicks.
    ScriptedPlayer(int collectTicks, int minimumTicks);

    void Drive(BattleField& field) override;

private:
    // Ammo: goodies; Handy: goodies a few steps off; Keys: keys only.
    enum class Aim { Ammo, Handy, Collect, Keys, Explore, Roam, Exit };
    // Where an aim leads: its cell and how it was searched.
    struct Goal {
        int cell = -1;
        size_t aim = 0;  // index into the aims of the step
        bool trapsOpen = false;
        std::vector<int> distance;  // from the hero's cell
    };

    bool Seen(const PlayerView& view, int cell) const;
    bool Wanted(const PlayerView& view, int cell, Aim aim) const;
    // The first aim with a cell the search reaches, nearest first.
    Goal Find(const PlayerView& view, const std::vector<Aim>& aims, const std::vector<char>* avoid) const;
    // The monster whose harm lies first on the way to the goal, or null.
    const Enemy* GuardOn(const PlayerView& view, const Goal& goal) const;
    bool Escape(BattleField& field, const PlayerView& view);
    void Steer(BattleField& field, const PlayerView& view);
    // A safe cell a few steps off, the farthest from the monsters, or -1.
    int Retreat(const PlayerView& view) const;
    // Towards a neighbour of from that is safe, farthest from the monsters.
    void StepAside(BattleField& field, const PlayerView& view, int from);

    int collectTicks;
    int minimumTicks;
    std::vector<char> reached;   // pick-up cells the hero has stood in
    std::vector<char> visited;   // cells the hero has stood in
    std::vector<char> seenRooms; // rooms he has been in (a room shows whole)
    DangerMap danger;            // this step's
    StillStretch stand;          // how long he has stood about
    int retreat = -1;            // the cell he walks off to while waiting
    int refuge = -1;             // the safe cell he runs to out of harm's way
    FoeChoice foes;              // the monster he fights
    HeroKeys keys;               // his hands
};
