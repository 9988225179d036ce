// Demo recording and playback.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "engine/config/OConfig.h"
#include "game/BattleField.h"
#include "game/CellCode.h"

namespace {

// Half a cell per step: a faster monster could pass a centre unseen.
constexpr double FastestStep = 24.0;

// The value a demo file carries for v: six decimals, read back. A recorded
// monster moves at this speed, so that its replay from the file's text
// moves exactly as it did.
double AsWritten(double v)
{
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text - 1, v, std::chars_format::fixed, 6);
    if (end.ec != std::errc())
        return v;
    *end.ptr = '\0';
    return std::strtod(text, nullptr);
}

// Applies, from the cursor on, the events stamped with this tick that name
// the monster; events of a passed tick are skipped, so a demo that does not
// match its level never holds a group up. The monsters' update records in
// the order of the monster numbers (ascending): there an event of this tick
// for a lower number names a monster that did not take its turn, and is
// skipped too. apply sees the cursor still on the event.
template <class Apply>
void PlayDue(const std::vector<int>& ticks, const std::vector<int>& indexes, int& cursor, int tick, int index,
             bool ascending, Apply apply)
{
    const int count = static_cast<int>(std::min(ticks.size(), indexes.size()));
    auto passed = [&](size_t j) {
        return ticks[j] < tick || (ascending && ticks[j] == tick && indexes[j] < index);
    };
    while (cursor < count && passed(static_cast<size_t>(cursor)))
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

void BattleField::RecordCourse(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    Motion& request = monsters[static_cast<size_t>(index)]->request;
    request.velocity = AsWritten(request.velocity);
    demoEvents.eTick.push_back(tickCount);
    demoEvents.eIndex.push_back(index);
    demoEvents.eCourse.push_back(static_cast<int>(request.axis));
    demoEvents.eSpeed.push_back(request.velocity);
    demoEvents.eDelta.push_back(request.offset);
}

void BattleField::RecordStopCourse(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    Motion& request = monsters[static_cast<size_t>(index)]->request;
    request.velocity = AsWritten(request.velocity);
    demoEvents.stopeTick.push_back(tickCount);
    demoEvents.stopeIndex.push_back(index);
    demoEvents.stopeCourse.push_back(static_cast<int>(request.axis));
    demoEvents.stopeSpeed.push_back(request.velocity);
    demoEvents.stopeDelta.push_back(request.offset);
}

void BattleField::RecordFire(int index, int flyTime)
{
    demoEvents.bTick.push_back(tickCount);
    demoEvents.bIndex.push_back(index);
    demoEvents.bTimer.push_back(flyTime);
}

void BattleField::RecordBomb(int index, int range)
{
    demoEvents.bombTick.push_back(tickCount);
    demoEvents.bombIndex.push_back(index);
    demoEvents.bombTimer.push_back(range);
}

void BattleField::RecordBirth(int index)
{
    demoEvents.nTick.push_back(tickCount);
    demoEvents.nIndex.push_back(index);
    demoEvents.nType.push_back(monsters.empty() ? 0 : monsters.back()->code);
}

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
    PlayDue(demoEvents.eTick, demoEvents.eIndex, eCursor, tickCount, index, true, [&](size_t j) {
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
    PlayDue(demoEvents.stopeTick, demoEvents.stopeIndex, stopeCursor, tickCount, index, false, [&](size_t j) {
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
    PlayDue(demoEvents.bTick, demoEvents.bIndex, bCursor, tickCount, index, true, [&](size_t j) {
        if (j < demoEvents.bTimer.size())
            MonsterFire(monsters[static_cast<size_t>(index)], demoEvents.bTimer[j]);
    });
}

void BattleField::PlayBomb(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    PlayDue(demoEvents.bombTick, demoEvents.bombIndex, bombCursor, tickCount, index, true, [&](size_t j) {
        if (j < demoEvents.bombTimer.size())
            MonsterDropBomb(monsters[static_cast<size_t>(index)], demoEvents.bombTimer[j]);
    });
}

void BattleField::PlayBirth(int index)
{
    if (index < 0 || index >= static_cast<int>(monsters.size()))
        return;
    // BreedMonster takes the child's code from "ntype" at nCursor. No birth
    // gives anything but a walking monster: another code is refused as
    // BreedMonster refuses, with the parent's timer started again. (A refused
    // birth may have recorded a nest's code; it is refused again all the same.)
    PlayDue(demoEvents.nTick, demoEvents.nIndex, nCursor, tickCount, index, true, [&](size_t j) {
        const int code = j < demoEvents.nType.size() ? demoEvents.nType[j] : -1;
        if (code >= CellCode::Monster1 && code <= CellCode::Monster8) {
            BreedMonster(index);
            return;
        }
        Enemy* parent = monsters[static_cast<size_t>(index)];
        parent->birthTimer = parent->birthPeriod;
    });
}
