#pragma once

#include <set>
#include <vector>

#include "tools/demos/DemoPlayer.h"
#include "tools/demos/StillStretch.h"

// Plays a level as a demo's player: before every step it looks at the
// field and presses the keys a player would, through the field's own key
// input (a press and its release). The hero picks up what he has seen (the
// rooms he has been in), nearest first, keys included, so the doors open
// for him; while the demo is still short he heads for the rooms he has not
// seen; then he walks to the exit. He shoots at a monster ahead of him in
// line. He keeps out of harm's way: a monster's cell and the cells it may
// take next, a shooter's line of fire, bullets' ways and bombs' blasts;
// when no safe way leads on he steps back and waits, and when the wait
// drags on he walks off to a safe cell a few cells away, the farthest from
// the monsters, so that he never stands about for long. Traps are crossed
// only where no way round them exists.
class ScriptedPlayer : public DemoPlayer {
public:
    // The hero collects until the field's tick reaches collectTicks and
    // heads for the exit not before minimumTicks.
    ScriptedPlayer(int collectTicks, int minimumTicks);

    void Drive(BattleField& field) override;

private:
    enum class Aim { Collect, Explore, Roam, Exit };

    // The cell where the hero next passes a centre, and so may turn.
    int TurnCell(const BattleField& field) const;
    bool Passable(const BattleField& field, int cell, bool exitOpen, bool trapsOpen) const;
    // Breadth-first distances from the cell (-1 unreached); with safe set,
    // the cells in harm's way are left out.
    std::vector<int> Distances(const BattleField& field, int from, bool exitOpen, bool trapsOpen, bool safe) const;
    // The nearest cell the aim wants, or -1.
    int Target(const BattleField& field, const std::vector<int>& distance, Aim aim) const;
    bool Wanted(const BattleField& field, int cell, Aim aim) const;
    // Marks the cells a touch or a shot may kill the hero in this step.
    void MarkDanger(const BattleField& field);
    int RoomOf(const BattleField& field, int cell) const;
    void Steer(BattleField& field);
    // Downhill on the distances from target towards it; false when no
    // neighbour of from leads there.
    bool WalkTo(BattleField& field, int from, int target, bool exitOpen, bool trapsOpen, bool safe);
    // A safe cell a few steps off, the farthest from the monsters, or -1.
    int Retreat(const BattleField& field, int from) const;
    // Steps from the cell to the nearest living monster.
    int NearestMonster(const BattleField& field, int column, int row) const;
    // Towards a neighbour of from that is safe, farthest from the monsters.
    void StepAside(BattleField& field, int from);
    void Head(BattleField& field, int way);
    void Shoot(BattleField& field);
    void Press(BattleField& field, int key);

    int collectTicks;
    int minimumTicks;
    std::set<int> reached;       // target cells the hero has stood in
    std::vector<char> visited;   // cells the hero has stood in
    std::set<int> seenRooms;     // rooms he has been in (a room shows whole)
    std::vector<char> danger;    // cells in harm's way this step
    StillStretch stand;          // how long he has stood about
    int retreat = -1;            // the cell he walks off to while waiting
};
