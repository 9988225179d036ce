/*
 * Settles on one monster and holds on to it between steps. Choose keeps the running fight while it
 * is young and can be won; otherwise the old foe moves to the spared slot and a new one is sought:
 * first the guard, then a hunted monster, then one close by. Both slots hold bare pointers into
 * the field's monsters, so Observe has to clear them before they are read or compared.
 */
#include "tools/demos/FoeChoice.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/BattleField.h"
#include "game/HitPoints.h"
#include "tools/demos/PlayerView.h"

namespace {

// A monster this near (by column and row) in his room he fights.
constexpr int NearReach = 4;
// A fight that drags on longer is given up for a while.
constexpr int FightSteps = 400;
constexpr int GiveUpSteps = 300;
// The ammunition he keeps before he goes for a monster that does not bar
// his way: near him, or hunted.
constexpr int NearAmmo = 16;
constexpr int HuntAmmo = 20;
// What a bullet does to a monster's health: the least his ammunition does.
constexpr int BulletDamage = HitPoints::Worth(HitPoints::HeroBullet);

bool Chained(const Enemy& monster) { return monster.leader || monster.follower; }

bool Lives(const BattleField& field, const Enemy* monster)
{
    // The pointer is looked up by address first and read only when found, since a monster gone
    // from the list may no longer exist.
    return std::find(field.monsters.begin(), field.monsters.end(), monster) != field.monsters.end() &&
           monster->state != EnemyState::Dying;
}

bool CanKill(const BattleField& field, const Enemy& monster)
{
    // Counts the ammunition as plain bullets, so a monster whose health equals the total damage
    // still counts as killable.
    return field.hero->ammo * BulletDamage >= monster.health;
}

}  // namespace

void FoeChoice::Observe(const BattleField& field)
{
    if (foe && !Lives(field, foe))
        foe = nullptr;
    if (spared && !Lives(field, spared))
        spared = nullptr;
}

const Enemy* FoeChoice::Current(const BattleField& field)
{
    Observe(field);
    return foe;
}

const Enemy* FoeChoice::Choose(const PlayerView& view, const Enemy* guard, bool hunting)
{
    const BattleField& field = view.Field();
    const int tick = field.tickCount;
    // A fight begun at step 1000 is kept up to step 1399; at 1400 it is given up and the monster
    // spared until 1700.
    if (Current(field) && tick - since < FightSteps && CanKill(field, *foe))
        return foe;
    if (foe)
        GiveUp(tick);
    const Enemy* candidate = guard && CanKill(field, *guard) ? guard : nullptr;
    bars = candidate != nullptr;
    if (!candidate && hunting && field.hero->ammo >= HuntAmmo)
        candidate = Hunted(view);
    if (!candidate && field.hero->ammo >= NearAmmo)
        candidate = Near(view);
    // Only the one candidate is tested: when it is the spared monster, no second best is sought in
    // this step.
    if (candidate == spared && tick < sparedUntil)
        candidate = nullptr;
    if (candidate) {
        foe = candidate;
        since = tick;
    }
    return candidate;
}

void FoeChoice::GiveUp(int tick)
{
    spared = foe;
    sparedUntil = tick + GiveUpSteps;
    foe = nullptr;
}

const Enemy* FoeChoice::Near(const PlayerView& view) const
{
    const int here = view.HeroCell();
    const Enemy* nearest = nullptr;
    // One more than the reach, so that the strict comparison below still admits a monster exactly
    // 4 cells away; on a tie the earlier one in the list stays.
    int best = NearReach + 1;
    for (const Enemy* m : view.Monsters()) {
        const int apart = std::abs(m->column - view.Column(here)) + std::abs(m->row - view.Row(here));
        if (m->active && m->baseSpeed > 0 && apart < best && !Chained(*m) &&
            view.RoomOf(view.Cell(m->column, m->row)) == view.RoomOf(here)) {
            best = apart;
            nearest = m;
        }
    }
    return nearest;
}

const Enemy* FoeChoice::Hunted(const PlayerView& view) const
{
    // Walked with exit and traps closed, so a monster that can be reached only through them keeps
    // -1 and is passed over.
    const std::vector<int> distance = view.Distances(view.HeroCell(), false, false, nullptr);
    const Enemy* nearest = nullptr;
    int best = -1;
    for (const Enemy* m : view.Monsters()) {
        const int d = distance[static_cast<size_t>(view.Cell(m->column, m->row))];
        if (m->active && !Chained(*m) && d >= 0 && (best < 0 || d < best)) {
            best = d;
            nearest = m;
        }
    }
    return nearest;
}
