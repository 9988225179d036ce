#pragma once

#include "tools/demos/StepStretch.h"

class BattleField;

// The longest stretch of steps in which the hero stays in one room and the
// score does not change: a hero who goes round a room, neither picking
// anything up nor killing, gets nowhere as much as one who stands.
class RoomStretch {
public:
    // One step's room of the hero (the page he is on) and score; a field
    // without a hero (between lives) adds to the stretch it is in.
    void Observe(const BattleField& field);
    void Observe(int room, int score);

    // The stretch counts the steps after the one that began it.
    int LongestTicks() const { return steps.Longest(); }
    double LongestSeconds() const { return steps.Longest() * 0.030; }

private:
    StepStretch steps;
    int room = 0;   // of the last step
    int score = 0;
};
