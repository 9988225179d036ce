#pragma once

#include "tools/demos/RoomStretch.h"
#include "tools/demos/StillStretch.h"

class BattleField;

// What a take, a playback or a playtest game measures of the hero, seen
// after every step: how long he stands (StillStretch), how long he stays
// in one room without scoring (RoomStretch), and his deaths.
class HeroWatch {
public:
    void Observe(const BattleField& field);

    const StillStretch& Still() const { return still; }
    const RoomStretch& Room() const { return room; }
    // Lives lost: every death costs one.
    int Deaths() const { return deaths; }
    // Where he first died; -1 never.
    int FirstDeathColumn() const { return firstDeathColumn; }
    int FirstDeathRow() const { return firstDeathRow; }

private:
    StillStretch still;
    RoomStretch room;
    bool dying = false;
    int deaths = 0;
    int firstDeathColumn = -1;
    int firstDeathRow = -1;
};
