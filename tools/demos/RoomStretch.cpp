#include "tools/demos/RoomStretch.h"

#include <algorithm>

#include "game/BattleField.h"

void RoomStretch::Observe(const BattleField& field)
{
    if (!field.hero) {
        if (started)
            longest = std::max(longest, ++current);
        return;
    }
    Observe(field.PageOf(field.hero), field.score);
}

void RoomStretch::Observe(int roomNow, int scoreNow)
{
    if (!started || roomNow != room || scoreNow != score) {
        started = true;
        room = roomNow;
        score = scoreNow;
        current = 0;
    } else {
        ++current;  // the stretch counts the steps after the one that began it
    }
    longest = std::max(longest, current);
}
