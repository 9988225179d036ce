// Demo recording and playback.
#include <algorithm>
#include <vector>

#include "engine/config/OConfig.h"
#include "game/BattleField.h"

namespace {

// Half a cell per step: a faster monster could pass a centre unseen.
constexpr double FastestStep = 24.0;

// Applies, from the cursor on, the events stamped with this tick that name
// the monster; events of a passed tick are skipped, so a demo that does not
// match its level never holds a group up. apply sees the cursor still on
// the event.
template <class Apply>
void PlayDue(const std::vector<int>& ticks, const std::vector<int>& indexes, int& cursor, int tick, int index,
             Apply apply)
{
    const int count = static_cast<int>(std::min(ticks.size(), indexes.size()));
    while (cursor < count && ticks[static_cast<size_t>(cursor)] < tick)
        ++cursor;
    while (cursor < count && ticks[static_cast<size_t>(cursor)] == tick &&
           indexes[static_cast<size_t>(cursor)] == index) {
        apply(static_cast<size_t>(cursor));
        ++cursor;
    }
}

// A recorded request, or false when its axis is none of the two.
bool RecordedRequest(int course, double speed, double delta, Motion& request)
{
    if (course != static_cast<int>(MotionAxis::Vertical) && course != static_cast<int>(MotionAxis::Horizontal))
        return false;
    request.axis = static_cast<MotionAxis>(course);
    request.velocity = std::clamp(speed, -FastestStep, FastestStep);  // NaN stays NaN: refused below
    request.offset = delta;
    return request.velocity == request.velocity;
}

}  // namespace

void BattleField::RecordCourse(int) {}
void BattleField::RecordStopCourse(int) {}
void BattleField::RecordFire(int, int) {}
void BattleField::RecordBomb(int, int) {}
void BattleField::RecordBirth(int) {}

void BattleField::WriteRecording()
{
    if (demoConfig)
        demoEvents.Write(*demoConfig);
}

void BattleField::PlayKeys()
{
    const int count = static_cast<int>(std::min(demoEvents.keys.size(), demoEvents.keyTicks.size()));
    // Keys are not tied to a monster: every key of this tick, in order.
    while (keysCursor < count && demoEvents.keyTicks[static_cast<size_t>(keysCursor)] < tickCount)
        ++keysCursor;
    while (keysCursor < count && demoEvents.keyTicks[static_cast<size_t>(keysCursor)] == tickCount) {
        const int key = demoEvents.keys[static_cast<size_t>(keysCursor)];
        ++keysCursor;
        OnKeyDown(key, 0);
    }
}

void BattleField::PlayCourse(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    PlayDue(demoEvents.eTick, demoEvents.eIndex, eCursor, tickCount, index, [&](size_t j) {
        Motion request;
        if (j < demoEvents.eDelta.size() &&
            RecordedRequest(demoEvents.eCourse[j], demoEvents.eSpeed[j], demoEvents.eDelta[j], request))
            monsters[static_cast<size_t>(index)]->request = request;
    });
}

void BattleField::PlayStopCourse(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    PlayDue(demoEvents.stopeTick, demoEvents.stopeIndex, stopeCursor, tickCount, index, [&](size_t j) {
        Motion request;
        if (j < demoEvents.stopeDelta.size() &&
            RecordedRequest(demoEvents.stopeCourse[j], demoEvents.stopeSpeed[j], demoEvents.stopeDelta[j], request))
            monsters[static_cast<size_t>(index)]->request = request;
    });
}

void BattleField::PlayFire(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    PlayDue(demoEvents.bTick, demoEvents.bIndex, bCursor, tickCount, index, [&](size_t j) {
        if (j < demoEvents.bTimer.size())
            MonsterFire(monsters[static_cast<size_t>(index)], demoEvents.bTimer[j]);
    });
}

void BattleField::PlayBomb(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    PlayDue(demoEvents.bombTick, demoEvents.bombIndex, bombCursor, tickCount, index, [&](size_t j) {
        if (j < demoEvents.bombTimer.size())
            MonsterDropBomb(monsters[static_cast<size_t>(index)], demoEvents.bombTimer[j]);
    });
}

void BattleField::PlayBirth(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    // BreedMonster takes the child's code from "ntype" at nCursor.
    PlayDue(demoEvents.nTick, demoEvents.nIndex, nCursor, tickCount, index, [&](size_t) { BreedMonster(index); });
}
