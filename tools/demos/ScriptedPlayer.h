#pragma once

#include <set>
#include <vector>

class BattleField;

// Plays a level as a demo's player: before every step it looks at the
// field and presses the keys a player would, through the field's own key
// input (a press and its release). The hero picks up what lies within
// reach, nearest first, keys included, so the doors open for him; while
// the demo is still short he looks round the rooms he has not been in; then
// he walks to the exit. He shoots at a monster ahead of him in line. Traps
// are crossed only where no way round them exists.
class ScriptedPlayer {
public:
    // The hero collects until the field's tick reaches collectTicks and
    // heads for the exit not before minimumTicks.
    ScriptedPlayer(int collectTicks, int minimumTicks);

    void Drive(BattleField& field);

private:
    enum class Aim { Collect, Explore, Exit };

    // The cell where the hero next passes a centre, and so may turn.
    int TurnCell(const BattleField& field) const;
    bool Passable(const BattleField& field, int cell, bool exitOpen, bool trapsOpen) const;
    // Breadth-first distances from the cell (-1 unreached).
    std::vector<int> Distances(const BattleField& field, int from, bool exitOpen, bool trapsOpen) const;
    // The nearest cell the aim wants, or -1.
    int Target(const BattleField& field, const std::vector<int>& distance, Aim aim) const;
    bool Wanted(const BattleField& field, int cell, Aim aim) const;
    void Steer(BattleField& field);
    void Shoot(BattleField& field);
    void Press(BattleField& field, int key);

    int collectTicks;
    int minimumTicks;
    std::set<int> reached;       // target cells the hero has stood in
    std::vector<char> visited;   // cells the hero has stood in
};
