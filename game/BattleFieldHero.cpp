// The hero: keys, the per-step update and the sprite.
#include "game/BattleField.h"

#include <algorithm>

#include "engine/clip/OClip.h"
#include "game/FieldKeys.h"
#include "game/SaturatingMath.h"

namespace {

// Compared for equality in OnKeyDown, so Control held together with another modifier does not
// start a single step.
constexpr int ModifierControlAlone = 2;

// Half a cell per step: a faster mover could pass a centre unseen.
constexpr double FastestStep = 24.0;

double SignOf(double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; }

}  // namespace

// The limit applies after the multiplication, so no speed factor can carry the hero past 24 per
// step in either direction.
double BattleField::HeroVelocity(double multiple) const
{
    return std::clamp(heroSpeed * multiple, -FastestStep, FastestStep);
}

// Changes the pace but not the direction: each velocity keeps its sign, so -6 with a speed of 12
// becomes -12. A zero stays zero, so a standing hero or a requested stop is not set moving. Needs
// an existing hero.
void BattleField::SetHeroSpeed(double speed)
{
    const double v = std::clamp(speed, -FastestStep, FastestStep);
    hero->motion.velocity = SignOf(hero->motion.velocity) * v;
    hero->request.velocity = SignOf(hero->request.velocity) * v;
}

int BattleField::HeroFacing() const
{
    if (!hero || !hero->clip)
        return 0;
    // Sequences come in sets of five: 0 has no direction, then left, right, up, down. The
    // remainder drops the set, so 12 gives 2, right.
    return hero->clip->sequence % 5;
}

void BattleField::OnKeyDown(int key, int modifiers)
{
    // Every key, before it is handled; modifiers are not kept.
    if (mode == DemoMode::Record) {
        // Both lists grow together, since PlayKeys pairs them by position. This comes before the
        // hero check, so keys pressed without a hero are recorded too.
        demoEvents.keys.push_back(key);
        demoEvents.keyTicks.push_back(tickCount);
    }
    if (!hero)
        return;

    switch (key) {
    case FieldKeys::F2:
        if (mode == DemoMode::Record || mode == DemoMode::Playback)
            levelFinished = 1;
        break;
    case FieldKeys::Left:
    case FieldKeys::Up:
    case FieldKeys::Right:
    case FieldKeys::Down:
        if (hero->state != PackManState::Dying && hero->state != PackManState::Appearing) {
            const bool horizontal = key == FieldKeys::Left || key == FieldKeys::Right;
            const double sign = key == FieldKeys::Left || key == FieldKeys::Up ? -1.0 : 1.0;
            // Only the request changes here; the current motion is left alone, except by the
            // Control branch below.
            hero->request = Motion{horizontal ? MotionAxis::Horizontal : MotionAxis::Vertical,
                                   sign * HeroVelocity(hero->speedFactor), 0.0};
        }
        break;
    case FieldKeys::Space:
        FirePrimary();
        break;
    case FieldKeys::Alt:
        // A hero whose sprite has shown no direction yet cannot use the secondary weapon.
        if (HeroFacing() != 0)
            UseSecondary();
        break;
    default:
        // The primary table is searched first. A primary key stores the weapon found at its place,
        // a secondary key the place itself; both indicators show the place.
        if (const int k = FieldKeys::PrimaryPlaceOfKey(key); k >= 0) {
            hero->primaryWeapon = static_cast<uint8_t>(FieldKeys::PrimaryChoices[k].weapon);
            if (primaryIndicator)
                primaryIndicator->SetFrame(0, k);
        } else if (const int s = FieldKeys::SecondaryPlaceOfKey(key); s >= 0) {
            hero->secondaryWeapon = static_cast<uint8_t>(s);
            if (secondaryIndicator)
                secondaryIndicator->SetFrame(0, s);
        }
        break;
    }

    // Control alone moves the hero by single cells.
    if (modifiers == ModifierControlAlone) {
        // Squaring covers both signs: an offset within about 0.0003 of the centre counts as on it.
        const double offset = hero->motion.offset;
        if (offset * offset >= 1e-7) {
            // Between two centres: stop at the next one.
            hero->request = Motion{hero->motion.axis, 0.0, offset};
        } else {
            // The motion must be set before the sprite is updated, because UpdateHeroSprite reads
            // the direction from it.
            hero->motion = Motion{hero->request.axis, hero->request.velocity, 0.0};
            hero->request = hero->motion;
            UpdateHeroSprite();
            // A stop asked for now would be taken at this very centre, as
            // the step passes it on the way out: it is asked for once the
            // hero is under way (UpdateHero).
            singleStepPending = 1;
        }
    }
}

void BattleField::UpdateHeroSprite()
{
    if (!hero)
        return;
    // Invulnerability wins over speed-up when both are on. Moving up while invulnerable gives 5 *
    // 1 + 3 = 8.
    const int set = hero->invulnerable ? 1 : hero->speedUp ? 2 : 0;
    hero->spriteSet = set;
    OClip* clip = hero->clip;
    if (!clip)
        return;
    clip->stopped = 0;
    const Motion& m = hero->motion;
    int sequence;
    if (m.velocity == 0) {
        // The facing stays, the set changes.
        sequence = clip->sequence % 5 + 5 * set;
    } else if (m.axis == MotionAxis::Horizontal) {
        sequence = 5 * set + (m.velocity < 0 ? 1 : 2);
    } else {
        sequence = 5 * set + (m.velocity < 0 ? 3 : 4);
    }
    // Setting the same sequence again would put a running animation back to frame 0.
    if (clip->sequence != sequence)
        clip->SetFrame(0, sequence);
}

void BattleField::UpdateHero(int ms)
{
    if (!hero)
        return;
    PackMan& h = *hero;
    if (singleStepPending) {
        singleStepPending = 0;
        h.request = Motion{h.motion.axis, 0.0, 0.0};
    }

    // Only the fading depends on this; the timers and state changes below run even when the hero
    // is not on the page.
    const bool shown = InPage(hero, page) && h.clip;
    switch (h.state) {
    case PackManState::Alive:
        if (h.fireCooldown > 0)
            h.fireCooldown -= ms;
        break;
    case PackManState::Dying:
        h.timer -= ms;
        // Fades out as the timer runs down: 1000 gives 0, 250 gives 191. Appearing runs the same
        // scale backwards.
        if (shown)
            h.clip->SetTransparency(static_cast<int>(255 - 255 * h.timer * 0.001));
        // The test precedes the decrement, so a last life still brings the hero back. With none
        // left he stays in Dying.
        if (h.timer < 1 && h.lives != 0) {
            // Back in the same cell; the facing stays with the sprite.
            h.state = PackManState::Appearing;
            h.timer = 1000;
            h.health = 100;
            h.motion = Motion{MotionAxis::Horizontal, 0.0, 0.0};
            h.request = h.motion;
            // Set, like the zero motion above, before UpdateHeroSprite, which picks the set from
            // this flag and keeps the facing of a standing hero.
            h.invulnerable = 1;
            h.invulnerableTimer = invulnerablePeriod;
            UpdateHeroSprite();
            ShowHealth();
            ShowArmour();
            h.lives = SaturatingAdd(h.lives, -1);
            ShowLives();
            StartEffect(invulnerablePeriod);
        }
        break;
    case PackManState::Appearing:
        h.timer -= ms;
        if (shown)
            h.clip->SetTransparency(static_cast<int>(255 * h.timer * 0.001));
        if (h.timer < 1) {
            h.state = PackManState::Alive;
            h.invulnerable = 1;
            // The full period starts again here, whatever is left of the one given on rebirth.
            h.invulnerableTimer = invulnerablePeriod;
            if (shown)
                h.clip->SetTransparency(0);
        }
        break;
    default:
        break;
    }
}

// Runs down the two timed effects; the hero must exist. Each flag is cleared before
// UpdateHeroSprite, which reads both: if invulnerability ends during a speed-up, the sprite
// changes to the speed-up set.
void BattleField::UpdateHeroTimers(int ms)
{
    PackMan& h = *hero;
    if (h.invulnerable) {
        h.invulnerableTimer -= ms;
        if (h.invulnerableTimer < 1) {
            h.invulnerable = 0;
            UpdateHeroSprite();
        }
    }
    if (h.speedUp) {
        h.speedTimer -= ms;
        if (h.speedTimer < 1) {
            h.speedUp = 0;
            UpdateHeroSprite();
            // Later direction keys multiply by this factor, while a hero already moving is slowed
            // by SetHeroSpeed without turning.
            h.speedFactor = 1;
            if (h.motion.velocity != 0)
                SetHeroSpeed(heroSpeed);
        }
    }
}
