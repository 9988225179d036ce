// The timed objects of the map: how each lives, fades and goes.
#include "engine/clip/OClip.h"
#include "game/BattleField.h"
#include "game/CellCode.h"

namespace {

// State numbers have a meaning only together with the object's code: 1 is a halted bullet here,
// but an opening door or an active trap further down.
constexpr int Stopped = 1;
constexpr int InFlight = 2;
constexpr int Fading = 3;
constexpr int Ticking = 0;
// Flames show eight sequences of 50 ms each.
constexpr int FlameSequences = 8;
// The transparency of a locked door's dim half of a blink.
constexpr int LockedDoorDim = 150;

// Level 0 is fully visible and 255 fully transparent; fractions are cut off.
void SetAlpha(OMapObject* object, double level)
{
    if (object->clip)
        object->clip->SetTransparency(static_cast<int>(level));
}

}  // namespace

// Advances one object by ms, with timer and state read according to its code. Countdowns run
// wherever the object is; only changes to its look depend on the page or view.
void BattleField::UpdateObject(OMapObject* object, int ms)
{
    const bool inView = InViewWithMargin(object);
    const bool onPage = InPage(object, page);
    const bool nearPage = InPageWithMargin(object, page);
    int& timer = object->timer;
    int& state = object->state;
    // Only queues the object, so the code after a call may still use its pointer.
    auto remove = [&] { Queue(object); };

    switch (object->code) {
    case CellCode::HeroBullet:
    case CellCode::MonsterBullet:
    case CellCode::LaserBeam:
        // FirePrimary gives a beam a timer of 0, so the first update only changes its state and
        // the next one removes it.
        if (object->code == CellCode::LaserBeam && state == InFlight) {
            state = Stopped;  // shown for one step
        } else if (state == Stopped) {
            timer -= ms;
            if (object->code == CellCode::MonsterBullet) {
                if (inView)
                    SetAlpha(object, 255 - 255.0 * timer / 300);
            } else if (inView && object->clip) {
                object->clip->SetFrameDelay(1, -1);
            }
            if (timer < 1)
                remove();
        } else if (state == Fading && object->code != CellCode::LaserBeam) {
            // Fades over 300 ms: the level is 0 at timer 300, 127 at 150 and 255 at 0.
            timer -= ms;
            if (inView)
                SetAlpha(object, 255 - 255.0 * timer / 300);
            if (timer < 1)
                remove();
        } else if (state == InFlight) {
            // Out of range: the bullet halts and fades.
            timer -= ms;
            if (timer < 1) {
                // The request is cleared as well, so no course still asked for sets the bullet
                // moving again.
                object->motion.velocity = 0;
                object->request.velocity = 0;
                timer = 300;
                state = Fading;
            }
        }
        break;
    case CellCode::Grenade:
        if (state == InFlight) {
            timer -= ms;
            if (timer < 1) {
                // Marked first, so that no contact sets it off again.
                state = Stopped;
                Explode(object->column, object->row);
                remove();
            }
        }
        break;
    case CellCode::BreakableWall:
    case CellCode::ReinforcedWall:
        if (state > 2) {
            // Fades from 0 to 150 over the last 300 ms, so the wall is still partly visible when
            // it goes.
            timer -= ms;
            if (onPage)
                SetAlpha(object, 150 - 150.0 * timer / 300);
            if (timer < 1)
                remove();
        }
        break;
    case CellCode::Monster1:
    case CellCode::Monster2:
    case CellCode::Monster3:
    case CellCode::Monster4:
    case CellCode::Monster5:
    case CellCode::Monster6:
    case CellCode::Monster7:
    case CellCode::Monster8:
        if (state == EnemyState::Dying) {
            // The factor 0.002 is 1/500: the fade takes 500 ms and stands half way at timer 250.
            timer -= ms;
            if (nearPage)
                SetAlpha(object, 255 - 255 * timer * 0.002);
            if (timer < 1) {
                remove();
                RemoveMonster(object);
            }
        } else if (state == EnemyState::Appearing) {
            // The factor 0.0002 below is 1/5000 and matches the timer BreedMonster sets; change
            // the two together.
            timer -= ms;
            if (onPage)
                SetAlpha(object, 255 * timer * 0.0002);
            if (timer < 1) {
                state = EnemyState::Alive;
                // The last step can carry the timer below zero and the level with it, so full
                // visibility is set outright.
                if (onPage)
                    SetAlpha(object, 0);
            }
        }
        break;
    case CellCode::MonsterBomb:
        if (state == 1) {
            // MonsterDropBomb starts this at 1000, which the factor 0.001 turns into a fade from
            // 255 to 0.
            timer -= ms;
            if (onPage)
                SetAlpha(object, 255 * timer * 0.001);
            if (timer < 1) {
                state = 2;
                if (onPage)
                    SetAlpha(object, 0);
            }
        } else if (state == 2) {
            timer -= ms;
            if (timer < 1) {
                state = 3;  // gone off
                ExplodeEnemyBomb(object);
                remove();
                // Must follow ExplodeEnemyBomb, which reads the bomb's range from this map and
                // takes 0 if it finds none.
                bombRanges.erase(object);
            }
        }
        break;
    case CellCode::HeroFlame:
    case CellCode::MonsterFlame:
        // Counts up, unlike the other timers: 120 shows sequence 2, and at 400 the flame goes.
        timer += ms;
        if (timer / 50 < FlameSequences) {
            if (nearPage && object->clip)
                object->clip->SetFrame(0, timer / 50);
        } else {
            remove();
        }
        break;
    case CellCode::Hero:
        if (object == hero) {
            UpdateHero(ms);
            UpdateHeroTimers(ms);
        }
        break;
    case CellCode::Bomb:
        // A flame may have set it off earlier in this step.
        if (state == Ticking) {
            timer -= ms;
            if (timer < 1) {
                // No longer Ticking, so another update cannot explode the bomb a second time.
                state = 1;
                Explode(object->column, object->row);
                remove();
            }
        }
        break;
    case CellCode::Door1:
    case CellCode::Door2:
    case CellCode::Door3:
        if (state == 1) {
            timer -= ms;
            if (onPage)
                SetAlpha(object, 255 - 255 * timer * 0.002);
            if (timer < 1)
                remove();
        } else if (state == 2) {
            // Above 500 the hundreds decide: 750 gives 7, odd, so the door is dim; 650 gives 6,
            // even, so it shows in full.
            timer -= ms;
            // Blinks every 100 ms, then shows for its last half second. It
            // only dims: a door that vanished would look open.
            if (onPage)
                SetAlpha(object, timer <= 500 || (timer / 100) % 2 == 0 ? 0 : LockedDoorDim);
            if (timer < 1) {
                state = 0;
                timer = 0;
                if (onPage)
                    SetAlpha(object, 0);
            }
        }
        break;
    case CellCode::Trap:
        if (state != 0 && state != 1)
            break;
        timer -= ms;
        if (timer < 0) {
            const bool active = state != 1;
            // Here active is the state being entered: 500 ms active, then 3000 ms at rest, and
            // round again.
            timer = active ? 500 : 3000;
            state = active ? 1 : 0;
            object->depth = active ? -50.0 : -10.0;
            if (onPage && object->clip) {
                object->clip->SetFrame(0, state);
                // The clip follows the new depth only on the current page; the object keeps the
                // value in either case.
                object->clip->z = object->depth;
            }
        }
        break;
    default:
        break;
    }
}
