#include "tools/demos/ScriptedPlayer.h"

#include <algorithm>
#include <cstdlib>

#include "game/BattleField.h"
#include "game/CellCode.h"
#include "tools/demos/Fighter.h"
#include "tools/demos/FoeChoice.h"
#include "tools/demos/GridWay.h"
#include "tools/demos/HeroKeys.h"
#include "tools/demos/PlayerView.h"

namespace {

// Waiting for a way on longer than this many steps, he walks off to a safe
// cell farther away rather than stand about.
constexpr int RestlessSteps = 20;
// How far off that cell may lie, in steps of the way.
constexpr int RetreatReach = 8;
// A safe way longer than the straight one by more than this many steps
// goes round: he would rather fight what bars the straight one.
constexpr int Detour = 6;
// Below this he picks up goodies before anything else; else those a few
// steps off his way.
constexpr int ShortAmmo = 8;
constexpr int HandySteps = 3;
// Steps farther than the nearest safe cell that the refuge he runs to may
// lie before he gives it up.
constexpr int RefugeSlack = 4;

}  // namespace

ScriptedPlayer::ScriptedPlayer(int collectTicks, int minimumTicks)
    : collectTicks(collectTicks), minimumTicks(minimumTicks)
{
}

void ScriptedPlayer::Drive(BattleField& field)
{
    foes.Observe(field);
    keys.Observe(field);
    if (!field.hero || field.hero->state != PackManState::Alive)
        return;
    const PlayerView view(field);
    if (visited.size() != field.cells.size()) {
        visited.assign(field.cells.size(), 0);
        reached.assign(field.cells.size(), 0);
        seenRooms.assign(static_cast<size_t>(view.RoomOf(view.Cells() - 1) + 1), 0);
    }
    const int here = view.HeroCell();
    visited[static_cast<size_t>(here)] = 1;
    stand.Observe(field);
    seenRooms[static_cast<size_t>(view.RoomOf(here))] = 1;
    danger.Mark(view, foes.Current(field));
    if (Escape(field, view)) {
        Fighter::FireAhead(field, keys, view);
        return;
    }
    if (Fighter::BombBehind(field, keys, view, danger))
        return;
    Steer(field, view);
    Fighter::FireAhead(field, keys, view);
}

bool ScriptedPlayer::Seen(const PlayerView& view, int cell) const
{
    return seenRooms[static_cast<size_t>(view.RoomOf(cell))] != 0;
}

bool ScriptedPlayer::Wanted(const PlayerView& view, int cell, Aim aim) const
{
    const int code = view.CodeAt(cell);
    switch (aim) {
    case Aim::Collect:
        return IsPickUpCode(code) && !reached[static_cast<size_t>(cell)] && Seen(view, cell) &&
               !view.Refused(code);
    case Aim::Ammo:
    case Aim::Handy:
        return code == CellCode::Goodie && Seen(view, cell);
    case Aim::Keys:
        return (code == CellCode::Key1 || code == CellCode::Key2 || code == CellCode::Key3) && Seen(view, cell);
    case Aim::Explore:
        return !Seen(view, cell) && code != CellCode::Exit;
    case Aim::Roam:
        return !visited[static_cast<size_t>(cell)] && code != CellCode::Exit;
    case Aim::Exit:
        return code == CellCode::Exit;
    }
    return false;
}

ScriptedPlayer::Goal ScriptedPlayer::Find(const PlayerView& view, const std::vector<Aim>& aims,
                                          const std::vector<char>* avoid) const
{
    for (const bool trapsOpen : {false, true}) {
        Goal goal;
        goal.trapsOpen = trapsOpen;
        std::vector<int> order;
        goal.distance = view.Distances(view.HeroCell(), true, trapsOpen, avoid, &order);
        for (size_t a = 0; a < aims.size(); ++a) {
            for (int cell : order) {
                if (aims[a] == Aim::Handy && goal.distance[static_cast<size_t>(cell)] > HandySteps)
                    break;
                if (Wanted(view, cell, aims[a])) {
                    goal.cell = cell;
                    goal.aim = a;
                    return goal;
                }
            }
        }
    }
    return {};
}

const Enemy* ScriptedPlayer::GuardOn(const PlayerView& view, const Goal& goal) const
{
    // Back from the goal to where he turns, then the first harm on the way.
    std::vector<int> path;
    int at = goal.cell;
    while (at >= 0 && goal.distance[static_cast<size_t>(at)] > 0) {
        path.push_back(at);
        int back = -1;
        for (int way = 0; way < 4 && back < 0; ++way) {
            const int next = view.Next(at, way);
            if (next >= 0 && goal.distance[static_cast<size_t>(next)] == goal.distance[static_cast<size_t>(at)] - 1)
                back = next;
        }
        at = back;
    }
    for (auto cell = path.rbegin(); cell != path.rend(); ++cell)
        if (const Enemy* m = danger.By(*cell))
            return m;
    return nullptr;
}

bool ScriptedPlayer::Escape(BattleField& field, const PlayerView& view)
{
    const int here = view.HeroCell();
    const int from = view.TurnCell();
    if (danger.Safe(here) && danger.Safe(from)) {
        refuge = -1;
        return false;
    }
    // The nearest safe cell, past anything but a monster itself and the
    // blast of his own bombs, through as few cells in a monster's reach as
    // he can; out of that blast, when he stands in it, the shortest way.
    const bool inOwnBlast = danger.OwnBlast()[static_cast<size_t>(here)] || danger.OwnBlast()[static_cast<size_t>(from)];
    std::vector<char> avoid = danger.Occupied();
    std::vector<char> heavy = danger.Touched();
    for (size_t cell = 0; cell < avoid.size(); ++cell)
        if (danger.OwnBlast()[cell])
            (inOwnBlast ? heavy : avoid)[cell] = 1;
    std::vector<int> order;
    const std::vector<int> cost = view.Distances(here, false, false, &avoid, &order, &heavy);
    int best = -1;
    for (int cell : order)
        if (danger.Safe(cell) && (best < 0 || cost[static_cast<size_t>(cell)] < cost[static_cast<size_t>(best)]))
            best = cell;
    if (best < 0) {
        refuge = -1;
        return false;
    }
    // He keeps to the refuge he chose while it stays safe and not much
    // farther than the nearest: a person who runs does not turn at every
    // step as the monsters move.
    if (refuge >= 0 && danger.Safe(refuge) && cost[static_cast<size_t>(refuge)] >= 0 &&
        cost[static_cast<size_t>(refuge)] <= cost[static_cast<size_t>(best)] + RefugeSlack)
        best = refuge;
    refuge = best;
    retreat = -1;
    return keys.Walk(field, view, cost, best, &heavy, true);
}

void ScriptedPlayer::Steer(BattleField& field, const PlayerView& view)
{
    const int here = view.HeroCell();
    if (IsPickUpCode(view.CodeAt(here)))
        reached[static_cast<size_t>(here)] = 1;
    const int from = view.TurnCell();
    const int tick = field.tickCount;

    std::vector<Aim> aims;
    aims.push_back(field.hero->ammo < ShortAmmo ? Aim::Ammo : Aim::Handy);
    if (tick < collectTicks)
        aims.push_back(Aim::Collect);
    if (tick < minimumTicks) {
        aims.push_back(Aim::Explore);
        aims.push_back(Aim::Roam);
    }
    aims.push_back(Aim::Exit);
    // Beyond the collecting time a key may still be needed for the exit,
    // and may lie where he has not been.
    aims.push_back(tick < collectTicks ? Aim::Collect : Aim::Keys);
    aims.push_back(Aim::Explore);
    aims.push_back(Aim::Roam);

    // Where he would go if no monster were about, and where he safely may.
    const Goal bold = Find(view, aims, nullptr);
    const Goal safe = Find(view, aims, &danger.Unsafe());
    // A monster that bars the way on he fights rather than go round; while
    // the demo is still short, and nothing is left to pick up or see, he
    // hunts rather than roam.
    const bool goesRound =
        bold.cell >= 0 &&
        (safe.cell < 0 || safe.aim > bold.aim ||
         safe.distance[static_cast<size_t>(safe.cell)] > bold.distance[static_cast<size_t>(bold.cell)] + Detour);
    const bool hunting = tick < minimumTicks && (bold.cell < 0 || aims[bold.aim] == Aim::Roam);
    if (const Enemy* m = foes.Choose(view, goesRound ? GuardOn(view, bold) : nullptr, hunting)) {
        if (Fighter::Engage(field, keys, view, danger, *m, foes.Bars())) {
            retreat = -1;
            return;
        }
        foes.GiveUp(tick);
    }
    if (safe.cell >= 0) {
        retreat = -1;
        keys.Walk(field, view, safe.distance, safe.cell);
        return;
    }
    // No safe way on: wait somewhere safe rather than walk into harm, and
    // after a while wait farther off.
    if (danger.Safe(from)) {
        if (retreat == from || (retreat >= 0 && !danger.Safe(retreat)))
            retreat = -1;
        if (retreat < 0 && stand.CurrentTicks() >= RestlessSteps)
            retreat = Retreat(view);
        if (retreat >= 0 &&
            keys.Walk(field, view, view.Distances(view.HeroCell(), false, false, &danger.Unsafe()), retreat))
            return;
        retreat = -1;
        StepAside(field, view, from);
        return;
    }
    retreat = -1;
    if (bold.cell >= 0)
        keys.Walk(field, view, bold.distance, bold.cell);
}

int ScriptedPlayer::Retreat(const PlayerView& view) const
{
    const std::vector<int> distance = view.Distances(view.HeroCell(), false, false, &danger.Unsafe());
    int best = -1;
    int bestScore = -1;
    for (int cell = 0; cell < view.Cells(); ++cell) {
        const int d = distance[static_cast<size_t>(cell)];
        // Two cells on at least, so that he leaves the one he stood in.
        if (d < 2 || d > RetreatReach || view.CodeAt(cell) == CellCode::Exit)
            continue;
        const int score = view.NearestMonster(cell);
        if (score > bestScore || (score == bestScore && d < distance[static_cast<size_t>(best)])) {
            best = cell;
            bestScore = score;
        }
    }
    return best;
}

void ScriptedPlayer::StepAside(BattleField& field, const PlayerView& view, int from)
{
    // Facing a wall he stands still; else he steps to a safe neighbour.
    int best = -1;
    int bestScore = -1;
    int wall = -1;
    for (int way = 0; way < 4; ++way) {
        const int cell = view.Next(from, way);
        if (cell < 0)
            continue;
        if (!view.Walkable(cell, false, false)) {
            if (wall < 0)
                wall = way;
            continue;
        }
        if (!danger.Safe(cell))
            continue;
        const int score = view.NearestMonster(cell);
        if (score > bestScore) {
            best = way;
            bestScore = score;
        }
    }
    if (wall >= 0 && view.NearestMonster(from) >= bestScore)
        best = wall;
    if (best >= 0)
        keys.Head(field, best);
}
