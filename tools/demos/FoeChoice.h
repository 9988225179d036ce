#pragma once

class BattleField;
class Enemy;
class PlayerView;

// Which monster the scripted player fights, as a person would choose: one
// that bars his way on, when his ammunition can kill it; else, with
// ammunition to spare, one close by in his room, or, while he is asked to
// hunt, the nearest he can walk to; never a chain of worms unless it bars
// his way (it would take all he has). A fight that drags on, or that he
// cannot take up, is given up for a while.
class FoeChoice {
public:
    // Lets go of the foe and of the spared monster once either is dying or
    // gone: a monster born later may take its place in memory. Called every
    // step, the hero alive or not, so that none is taken for another.
    void Observe(const BattleField& field);
    // The foe of the last step while it lives, or null.
    const Enemy* Current(const BattleField& field);
    // This step's foe, or null: guard is the monster that bars his way on
    // (null: none does); with hunting he may go after one.
    const Enemy* Choose(const PlayerView& view, const Enemy* guard, bool hunting);
    // The foe bars his way on: he waits for it if need be.
    bool Bars() const { return bars; }
    // He cannot fight the foe: it is spared for a while.
    void GiveUp(int tick);

private:
    const Enemy* Near(const PlayerView& view) const;
    const Enemy* Hunted(const PlayerView& view) const;

    const Enemy* foe = nullptr;
    int since = 0;  // the step the fight began
    bool bars = false;
    const Enemy* spared = nullptr;
    int sparedUntil = 0;
};
