/*
 * Tells the stretch counter at each step whether room and score are both those of the step before.
 */
#include "tools/demos/RoomStretch.h"

#include "game/BattleField.h"

void RoomStretch::Observe(const BattleField& field)
{
    if (!field.hero) {
        // room and score keep their values, so the next hero is compared with the last one.
        steps.Extend();
        return;
    }
    Observe(field.PageOf(field.hero), field.score);
}

void RoomStretch::Observe(int roomNow, int scoreNow)
{
    steps.Step(roomNow == room && scoreNow == score);
    room = roomNow;
    score = scoreNow;
}
