#pragma once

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

    int LongestTicks() const { return longest; }
    double LongestSeconds() const { return longest * 0.030; }

private:
    bool started = false;
    int room = 0;
    int score = 0;
    int current = 0;
    int longest = 0;
};
