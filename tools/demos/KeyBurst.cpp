/*
 * Slides a window over the recorded key ticks and keeps the fullest count, reading each tick once.
 */
#include "tools/demos/KeyBurst.h"

#include "game/BattleField.h"

void KeyBurst::Observe(const BattleField& field)
{
    const std::vector<int>& ticks = field.demoEvents.keyTicks;
    for (; seen < ticks.size() && ticks[seen] < field.tickCount; ++seen)
        Press(ticks[seen]);
}

void KeyBurst::Press(int tick)
{
    recent.push_back(tick);
    // With a window of 10, a press at 20 drops one at 10 but keeps 11.
    while (recent.front() <= tick - window)
        recent.pop_front();
    if (static_cast<int>(recent.size()) > most) {
        most = static_cast<int>(recent.size());
        mostFrom = recent.front();
    }
}
