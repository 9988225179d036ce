#pragma once

#include "tools/demos/StepStretch.h"

class BattleField;

// The longest stretch of steps in which the hero gets nowhere: he stays
// within one cell of where the stretch began (a hero pacing inside a cell,
// or pressed against a wall, stands still as much as one who waits).
class StillStretch {
public:
    // One step's place of the hero on the field; a field without a hero
    // (between lives) adds to the stretch it is in.
    void Observe(const BattleField& field);
    // At x, y in cells.
    void Observe(double x, double y);

    // The stretch counts the steps after the one that began it.
    int LongestTicks() const { return steps.Longest(); }
    // The steps of the stretch the last place observed belongs to.
    int CurrentTicks() const { return steps.Current(); }
    // Of 30 ms steps.
    double LongestSeconds() const { return steps.Longest() * 0.030; }

private:
    StepStretch steps;
    double anchorX = 0;  // where the stretch began, in cells
    double anchorY = 0;
};
