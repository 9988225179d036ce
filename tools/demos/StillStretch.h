#pragma once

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

    int LongestTicks() const { return longest; }
    // The steps of the stretch the last place observed belongs to.
    int CurrentTicks() const { return current; }
    // Of 30 ms steps.
    double LongestSeconds() const { return longest * 0.030; }

private:
    bool started = false;
    double anchorX = 0;
    double anchorY = 0;
    int current = 0;
    int longest = 0;
};
