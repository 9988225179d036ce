#pragma once

#include "tools/demos/KeyBurst.h"
#include "tools/demos/RoomStretch.h"
#include "tools/demos/StillStretch.h"

class BattleField;

// What a take, a playback or a playtest game measures of the hero, seen
// after every step: how long he stands (StillStretch), how long he stays
// in one room without scoring (RoomStretch), his deaths, the most keys
// pressed within a third of a second (KeyBurst) and the health and armour
// he lost while a flame of his own lay within a cell of him.
class HeroWatch {
public:
    void Observe(const BattleField& field);

    const StillStretch& Still() const { return still; }
    const RoomStretch& Room() const { return room; }
    const KeyBurst& Keys() const { return keys; }
    // Health and armour lost with a flame of his own in his cell or one
    // beside it, across or along.
    int OwnFlameHarm() const { return ownFlameHarm; }
    // The step of the first such loss; -1 none.
    int OwnFlameHarmTick() const { return ownFlameHarmTick; }
    // Lives lost: every death costs one.
    int Deaths() const { return deaths; }
    // Where he first died; -1 never.
    int FirstDeathColumn() const { return firstDeathColumn; }
    int FirstDeathRow() const { return firstDeathRow; }

private:
    StillStretch still;
    RoomStretch room;
    KeyBurst keys;
    bool dying = false;
    int health = -1;  // and armour, after the last step; -1 no hero
    int armour = 0;
    int ownFlameHarm = 0;
    int ownFlameHarmTick = -1;
    int deaths = 0;
    int firstDeathColumn = -1;
    int firstDeathRow = -1;
};
