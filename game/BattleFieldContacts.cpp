// Who may pass whom, what contacts do, and damage.
#include "game/BattleField.h"

#include <algorithm>

#include "engine/clip/OClip.h"
#include "engine/screen/OEngine.h"
#include "uikit/GameSoundId.h"
#include "uikit/UiSounds.h"
#include "game/AClipNum.h"
#include "game/CellCode.h"
#include "game/HitPoints.h"
#include "game/SaturatingMath.h"
#include "game/WeaponTable.h"

namespace {

// Projectile states: flying, and stopped (a hit, or a rocket or grenade
// that went off).
constexpr int InFlight = 2;
constexpr int Stopped = 1;
// Door states besides 0, closed.
constexpr int DoorOpening = 1;
// A door in this state can still open: IsPassable tests the hero's key before it looks at the
// lock.
constexpr int DoorLocked = 2;
// A wall at this damage shows its last picture; a breakable one breaks.
constexpr int MostDamage = 3;
// The effect lamp's sequence while an effect runs.
constexpr int LampOn = 1;
// The tile of the hero's blood.
constexpr int BloodTile = 62;

// The three door codes must stay consecutive. IsPassable also relies on this when it turns a door
// code into a key index by subtracting Door1.
bool IsDoor(int code) { return code >= CellCode::Door1 && code <= CellCode::Door3; }

// These are the three kinds that take damage. Doors are left out because they stop shots but are
// never worn down by them.
bool IsWallCode(int code)
{
    return code == CellCode::SolidWall || code == CellCode::BreakableWall || code == CellCode::ReinforcedWall;
}

bool IsFlame(int code) { return code == CellCode::HeroFlame || code == CellCode::MonsterFlame; }

// A flame hurts only in the step after its making: its first update starts
// its timer from -1.
bool IsFresh(const OMapObject* flame) { return flame->timer == -1; }

// A dying monster keeps its code and stays on the map for a while, so the contact rules have to
// test for this state as well as for the code.
bool IsDying(const OMapObject* monster) { return monster->state == EnemyState::Dying; }

}  // namespace

void BattleField::PlayGameSound(int id)
{
    UiSounds.Play(id, true);
}

// The object stays valid for the rest of the contact handling. The list is not checked for
// duplicates, which is why Detonate and the bomb rule in OnOverlap change an object's state before
// queueing it: a second contact in the same step then does nothing.
void BattleField::Queue(OMapObject* object)
{
    pendingRemovals.push_back(object);
}

void BattleField::StartEffect(int ms)
{
    // The newest effect replaces the time left instead of adding to it. A freeze of 5000 taken
    // while a speed-up of 15000 runs sets the lamp's timer to 5000, while the hero's own
    // speedTimer is left alone.
    effectTimer = ms;
    if (effectIndicator)
        effectIndicator->SetFrame(0, LampOn);
}

// For the hero this is more than a question: asking about a door can start it opening or mark it
// as locked, with a sound. Code that only wants to know whether a cell can be entered should not
// call it with the hero.
bool BattleField::IsPassable(OMapObject* mover, OMapObject* other)
{
    const int code = other->code;
    const bool blocksAll = code == CellCode::SolidWall || code == CellCode::BreakableWall || code == CellCode::Bomb ||
                           code == CellCode::ReinforcedWall || code == CellCode::RemoteMine;
    if (IsMonsterCode(mover->code) || mover->code == CellCode::SeekerMine)
        return !(blocksAll || IsDoor(code));
    // Shots, beams and flames may enter everything. What walls and doors do to them is settled in
    // ProjectileTouches and OnOverlap.
    if (mover != hero)
        return true;
    if (blocksAll)
        return false;
    if (!IsDoor(code))
        return true;

    // The order must match Door1, Door2, Door3. The IsDoor test above guarantees an index from 0
    // to 2.
    const uint8_t held[3] = {hero->key1, hero->key2, hero->key3};
    const bool hasKey = held[code - CellCode::Door1] != 0;
    // An opening door is left alone, so asking again in later steps neither restarts its 500 ms
    // nor repeats the sound. A door marked as locked does open here once the hero has the key.
    if (hasKey && other->state != DoorOpening) {
        other->state = DoorOpening;
        other->timer = 500;
        PlayGameSound(GameSoundId::DoorOpens);
    } else if (other->state != DoorLocked && !hasKey) {
        // Once per blink period: the locked door is asked again every step.
        other->state = DoorLocked;
        other->timer = 1000;
        PlayGameSound(GameSoundId::DoorLocked);
    }
    // The hero waits before the door until the opened door is gone.
    return false;
}

// The obstacles are the same as for a monster in IsPassable, but tested by code alone and without
// side effects, so no mover is needed. Keep the two lists equal: otherwise the distance map would
// lead monsters to cells they cannot enter, or keep them from cells they can.
bool BattleField::IsPassableForCode(int code, OMapObject* other)
{
    if (!IsMonsterCode(code))
        return true;
    const int c = other->code;
    return !(c == CellCode::SolidWall || c == CellCode::BreakableWall || c == CellCode::Bomb ||
             c == CellCode::ReinforcedWall || IsDoor(c) || c == CellCode::RemoteMine);
}

void BattleField::OnReachCenter(OMapObject* mover, OMapObject* cellObject)
{
    if (mover != hero || cellObject->code != CellCode::Exit)
        return;
    // The request is cleared along with the motion, so no direction asked for earlier is left over
    // once the level is finished.
    hero->motion = Motion{MotionAxis::Vertical, 0.0, 0.0};
    hero->request = hero->motion;
    levelFinished = 1;
}

// Every mover except the hero goes to ProjectileTouches, where only bullets, rockets and grenades
// have a rule. A monster touching a neighbour therefore has no effect here.
void BattleField::OnTouch(OMapObject* mover, OMapObject* neighbour)
{
    if (mover == hero)
        HeroTouches(neighbour);
    else
        ProjectileTouches(mover, neighbour);
}

void BattleField::HeroTouches(OMapObject* item)
{
    PackMan& h = *hero;
    switch (item->code) {
    case CellCode::Goodie: {
        Queue(item);
        h.ammo = SaturatingAdd(h.ammo, 1);
        const auto points = pointTable.find(CellCode::Goodie);
        const int gained = points == pointTable.end() ? 0 : points->second;
        score = SaturatingAdd(score, gained);
        levelPoints = SaturatingAdd(levelPoints, gained);
        ShowScore();
        ammoDisplay->SetValue(h.ammo, 0);
        break;
    }
    case CellCode::FreezePowerUp:
        // Set, not added: a second freeze taken while one is running starts the 5000 ms afresh.
        freezeTimer = 5000;
        Queue(item);
        PlayGameSound(GameSoundId::BigPickUp);
        StartEffect(5000);
        break;
    case CellCode::RangePowerUp:
        // The limit is tested before the increase, so the value can end above it: 1400 becomes
        // 1700 and then stays. The grenade's flight time grows only together with the bullet's.
        // The item is used up even when nothing grows.
        if (h.bulletFlyTimer < 1500) {
            h.bulletFlyTimer += 300;
            h.grenadeFlyTimer = SaturatingAdd(h.grenadeFlyTimer, 800);
        }
        Queue(item);
        PlayGameSound(GameSoundId::SmallPickUp);
        break;
    case CellCode::BlastPowerUp:
        // Same pattern as above: a range of 8 becomes 10 and 9 becomes 11, after which further
        // items are taken without effect.
        if (h.explosionRange < 10)
            h.explosionRange += 2;
        Queue(item);
        PlayGameSound(GameSoundId::SmallPickUp);
        break;
    case CellCode::SmallHealth:
    case CellCode::BigHealth:
        // A refused pick-up stays until the hero touches it again.
        if (AddHealth(item->code == CellCode::SmallHealth ? 10 : 50)) {
            Queue(item);
            ShowHealth();
            PlayGameSound(item->code == CellCode::SmallHealth ? GameSoundId::SmallPickUp : GameSoundId::PickUp);
        }
        break;
    case CellCode::SmallArmour:
    case CellCode::BigArmour:
        if (AddArmour(item->code == CellCode::SmallArmour ? 50 : 100)) {
            Queue(item);
            ShowArmour();
            PlayGameSound(item->code == CellCode::SmallArmour ? GameSoundId::SmallPickUp : GameSoundId::PickUp);
        }
        break;
    case CellCode::ExtraLife:
        Queue(item);
        h.lives = SaturatingAdd(h.lives, 1);
        ShowLives();
        PlayGameSound(GameSoundId::PickUp);
        break;
    case CellCode::MegaPack:
        Queue(item);
        // This goes past the cap of 100 that AddHealth and AddArmour keep. Until the values fall
        // below 100 again, ordinary health and armour items are refused and stay on the map.
        h.health = 200;
        h.armour = 200;
        ShowHealth();
        ShowArmour();
        PlayGameSound(GameSoundId::BigPickUp);
        break;
    case CellCode::InvulnerabilityPowerUp:
        Queue(item);
        h.invulnerableTimer = invulnerablePeriod;
        h.invulnerable = 1;
        UpdateHeroSprite();
        PlayGameSound(GameSoundId::BigPickUp);
        StartEffect(invulnerablePeriod);
        break;
    case CellCode::SpeedUp:
        Queue(item);
        PlayGameSound(GameSoundId::PickUp);
        h.speedFactor = 2;
        h.speedUp = 1;
        UpdateHeroSprite();
        h.speedTimer = 15000;
        StartEffect(15000);
        // A running hero speeds up at once; his next key press asks for
        // 2 x the speed through speedFactor.
        if (h.motion.velocity != 0)
            SetHeroSpeed(3 * heroSpeed);
        break;
    case CellCode::Key1:
    case CellCode::Key2:
    case CellCode::Key3:
        Queue(item);
        (item->code == CellCode::Key1 ? h.key1 : item->code == CellCode::Key2 ? h.key2 : h.key3) = 1;
        ShowKeys();
        PlayGameSound(GameSoundId::KeyTaken);
        break;
    default:
        break;
    }
}

void BattleField::ProjectileTouches(OMapObject* projectile, OMapObject* fixed)
{
    const int code = fixed->code;
    const bool wall = IsWallCode(code);
    // Other neighbours do not affect a shot by touch; monsters and the hero are met in OnOverlap.
    if (!wall && !IsDoor(code))
        return;
    switch (projectile->code) {
    case CellCode::HeroBullet:
        if (code == CellCode::SolidWall)
            DamageSolidWall(fixed, 1);
        else if (code == CellCode::BreakableWall)
            DamageBreakableWall(fixed, 1);
        else if (code == CellCode::ReinforcedWall)
            DamageReinforcedWall(fixed, 1);
        StopProjectile(projectile);
        break;
    // A monster's bullet stops at all walls and doors but does not damage a reinforced wall. An
    // intact solid wall reaches its last picture after two of them: 0, 2, then 3 by the cap.
    case CellCode::MonsterBullet:
        if (code == CellCode::SolidWall)
            DamageSolidWall(fixed, 2);
        else if (code == CellCode::BreakableWall)
            DamageBreakableWall(fixed, 1);
        StopProjectile(projectile);
        break;
    case CellCode::Rocket:
    // The shot itself does no damage to the wall; it only goes off, and the explosion does the
    // rest.
    case CellCode::Grenade:
        Detonate(projectile);
        break;
    default:
        break;
    }
}

void BattleField::Detonate(OMapObject* shot)
{
    // Once: a shot can meet a wall and a monster, or several chain members,
    // in one step, or meet one as its flight time ends.
    if (shot->state != InFlight)
        return;
    // Marked before the explosion is made, so that the test above already holds for whatever the
    // explosion brings about.
    shot->state = Stopped;
    // A rocket has a fixed blast range, while a grenade uses the hero's explosionRange and so
    // gains from blast power-ups.
    if (shot->code == CellCode::Rocket)
        ExplodeRange(shot->column, shot->row, WeaponTable::RocketBlastRange);
    else
        Explode(shot->column, shot->row);
    Queue(shot);
}

void BattleField::OnUntouch(OMapObject* mover, OMapObject* neighbour)
{
    if (mover != hero || neighbour->code != CellCode::PassageMarker)
        return;
    // The marker's state names the motion it waits for: 0 negative vertical, 1 positive
    // horizontal, 2 positive vertical, 3 negative horizontal. A standing hero matches none of
    // them.
    const int s = neighbour->state;
    const Motion& m = hero->motion;
    const bool vertical = m.axis == MotionAxis::Vertical;
    const bool leaves = (s == 0 && vertical && m.velocity < 0) || (s == 1 && !vertical && m.velocity > 0) ||
                        (s == 2 && vertical && m.velocity > 0) || (s == 3 && !vertical && m.velocity < 0);
    if (leaves)
        neighbour->state = s + 4;
}

// The rules run from top to bottom and the first that settles the pair returns, so their order
// matters. A hero meeting a monster matches nothing in the hero block and falls through to the
// monster switch at the end.
void BattleField::OnOverlap(OMapObject* mover, OMapObject* other)
{
    const int a = mover->code;
    const int b = other->code;
    // The first of the pair with the code, or null; rules that hold in
    // either order look their members up with it.
    auto either = [&](auto test) -> OMapObject* {
        if (test(mover))
            return mover;
        if (test(other))
            return other;
        return nullptr;
    };
    auto partner = [&](const OMapObject* one) { return one == mover ? other : mover; };
    auto ofCode = [](int code) { return [code](const OMapObject* o) { return o->code == code; }; };
    auto isMonster = [this](const OMapObject* o) { return IsMonsterCode(o->code); };
    auto isHero = [this](const OMapObject* o) { return o == hero; };

    if (a == CellCode::Monster8 && b == CellCode::Monster8)
        return;

    // Movers on fixed objects: flames and beams on walls and doors.
    if (IsFlame(a) && (b == CellCode::SolidWall || b == CellCode::BreakableWall)) {
        // A flame lies on the wall for several steps, and without the freshness test it would hit
        // in each. Damage of 5 exceeds the top state of 3, so one flame takes even an intact wall
        // to its last state.
        if (IsFresh(mover))
            b == CellCode::SolidWall ? DamageSolidWall(other, 5) : DamageBreakableWall(other, 5);
        return;
    }
    // Only the hero's flames count here; a monster's flame on a reinforced wall matches no rule
    // and does nothing.
    if (a == CellCode::HeroFlame && b == CellCode::ReinforcedWall) {
        if (IsFresh(mover))
            DamageReinforcedWall(other, 5);
        return;
    }
    if (a == CellCode::LaserBeam && IsWallCode(b)) {
        // A stopped beam remains for a time and can overlap the same wall again; only the first
        // contact does damage.
        if (mover->state != Stopped) {
            if (b == CellCode::SolidWall)
                DamageSolidWall(other, 2);
            else if (b == CellCode::BreakableWall)
                DamageBreakableWall(other, 2);
            else
                DamageReinforcedWall(other, 2);
            StopProjectile(mover);
        }
        return;
    }
    if (a == CellCode::LaserBeam && IsDoor(b)) {
        if (mover->state != Stopped)
            StopProjectile(mover);
        return;
    }

    if (OMapObject* bomb = either(ofCode(CellCode::Bomb)); bomb && partner(bomb)->code == CellCode::HeroFlame) {
        // One bomb sets off the next: its own flames reach it a step later.
        if (bomb->state == 0) {
            // Several flames can reach one bomb in a step. Leaving state 0 before exploding lets
            // only the first set it off.
            bomb->state = 1;
            Explode(bomb->column, bomb->row);
            Queue(bomb);
        }
        return;
    }

    if (OMapObject* h = either(isHero)) {
        OMapObject* o = partner(h);
        if (IsFlame(o->code)) {
            if (!hero->invulnerable && IsFresh(o))
                DamageHero(HitPoints::Flame);
            return;
        }
        if (o->code == CellCode::MonsterBullet) {
            // The bullet is spent on an invulnerable hero too, only without damage. Once stopped
            // it hurts nobody.
            if (o->state != Stopped) {
                if (!hero->invulnerable)
                    DamageHero(HitPoints::MonsterBullet);
                StopProjectile(o);
            }
            return;
        }
        if (h == mover && o->code == CellCode::Trap) {
            // Nothing here changes the trap, so an active one hurts again at each overlap that is
            // reported.
            if (o->state == 1 && !hero->invulnerable)
                DamageHero(HitPoints::ActiveTrap);
            return;
        }
    }

    OMapObject* monster = either(isMonster);
    if (!monster)
        return;
    OMapObject* o = partner(monster);
    switch (o->code) {
    case CellCode::HeroBullet:
        // Shots pass through a dying monster. Stopping the bullet first means it cannot hit a
        // second monster in the same step.
        if (!IsDying(monster) && o->state == InFlight) {
            StopProjectile(o);
            DamageEnemy(HitPoints::HeroBullet, monster);
        }
        break;
    case CellCode::Hero:
        if (o == hero && !IsDying(monster)) {
            if (!hero->invulnerable)
                DamageHero(HitPoints::Touch);
            // The monster is hurt even when the hero is invulnerable, so he can kill by running
            // into it. Like the trap, this repeats for as long as the overlap is reported.
            DamageEnemy(HitPoints::Touch, monster);
        }
        break;
    case CellCode::LaserBeam:
        if (!IsDying(monster) && o->state == InFlight) {
            StopProjectile(o);
            DamageEnemy(HitPoints::LaserBeam, monster);
        }
        break;
    case CellCode::Rocket:
    case CellCode::Grenade:
        if (!IsDying(monster))
            Detonate(o);
        break;
    case CellCode::SeekerMine:
        // There is no test for dying here, so a dying monster sets the mine off as well.
        o->timer = 0;  // it goes off at its next update
        break;
    case CellCode::HeroFlame:
        if (IsFresh(o) && !IsDying(monster))
            DamageEnemy(HitPoints::Flame, monster);
        break;
    default:
        break;
    }
}

namespace {

// Hits are given in points of ten. Below the armour, armour and health
// share the hit; otherwise the armour is used up and the rest goes to the
// health.
void TakeHit(int points, int& health, int& armour)
{
    // Widened before multiplying so that a large hit cannot overflow. With d = 30, armour 50 and
    // health 100, each loses 15, leaving 35 and 85.
    const long long d = static_cast<long long>(points) * HitPoints::PointWorth;
    if (d < armour) {
        armour = SaturatingAdd(armour, -(d / 2));
        health = SaturatingAdd(health, -(d / 2));
    } else {
        // With d = 30, armour 20 and health 100, the armour takes 20 and the health drops to 90. A
        // hit equal to the armour uses it up and leaves the health as it was.
        health = SaturatingAdd(health, -(d - armour));
        armour = 0;
    }
}

}  // namespace

void BattleField::DamageHero(int points)
{
    // Further hits on a dying hero are ignored, so the death below starts once and its 1000 ms are
    // not restarted.
    if (!hero || hero->state == PackManState::Dying)
        return;
    TakeHit(points, hero->health, hero->armour);
    if (hero->health <= 0) {
        PlayGameSound(GameSoundId::HeroDies);
        hero->health = 0;
        hero->state = PackManState::Dying;
        hero->timer = 1000;
        hero->motion.velocity = 0;
        hero->request.velocity = 0;
        // The blood is only decoration: if a clip, the screen or the tile is not there, the hero
        // dies just the same without it.
        if (bloodEffect && hero->clip && engine && tileClips &&
            BloodTile < static_cast<int>(tileClips->size())) {
            auto* blood = new OClip((*tileClips)[BloodTile]);
            blood->x = hero->clip->x - 76;
            blood->y = hero->clip->y - 76;
            blood->z = -100000;
            engine->AddClip(blood);
            // The screen refuses an empty clip and would never delete it.
            if (std::find(engine->clips.begin(), engine->clips.end(), blood) == engine->clips.end())
                delete blood;
        }
    }
    ShowHealth();
    ShowArmour();
}

void BattleField::DamageEnemy(int points, OMapObject* monster)
{
    // Only the first of several hits in one step kills: later rules see it
    // dying, and so does this test.
    if (!monster || !IsMonsterCode(monster->code) || IsDying(monster))
        return;
    // The cast relies on every object with a monster code being an Enemy, so the code test above
    // has to come first.
    auto* m = static_cast<Enemy*>(monster);
    TakeHit(points, m->health, m->armour);
    if (m->health > 0)
        return;

    // Worked out before the links are cut below; afterwards every Monster8 would look like a lone
    // one.
    const bool lone = m->code == CellCode::Monster8 && !m->leader && !m->follower;
    PlayGameSound(lone ? GameSoundId::LoneChainDies : GameSoundId::MonsterDies);
    const auto entry = pointTable.find(m->code);
    const int gained = entry == pointTable.end() ? 0 : entry->second;
    score = SaturatingAdd(score, gained);
    levelPoints = SaturatingAdd(levelPoints, gained);
    ShowScore();
    kills = SaturatingAdd(kills, 1);
    m->health = 0;
    // Score and kill are counted when the dying begins. The monster is neither queued nor taken
    // out of monsters here, so the indices of the others do not shift yet.
    m->state = EnemyState::Dying;
    m->timer = 500;
    m->motion.velocity = 0;
    m->request.velocity = 0;

    // The chain is cut around it: its follower becomes a head.
    if (m->leader)
        m->leader->follower = nullptr;
    // Remembered before the link is cleared. If the middle one of three dies, the first becomes
    // the tail of its own chain and the third a head.
    Enemy* follower = m->follower;
    m->leader = nullptr;
    m->follower = nullptr;
    if (follower) {
        follower->leader = nullptr;
        // Called last, when the follower already counts as a head: it has no leader's motion to
        // trail any more.
        OnTurn(follower);
    }
}

namespace {

// Damage raises a wall's state up to 3, its picture following while shown;
// true when this damage brought it to 3.
bool RaiseDamage(OMapObject* wall, int damage)
{
    // A wall already at 3 reports false, so the callers start its timer and play its sound only
    // once, however many hits follow.
    if (wall->state >= MostDamage)
        return false;
    // Summed in a wider type and capped: state 2 with damage 2 gives 3, not 4, which keeps the
    // state a valid picture number.
    wall->state = static_cast<int>(std::min<long long>(static_cast<long long>(wall->state) + damage, MostDamage));
    if (wall->clip)
        wall->clip->SetFrame(0, wall->state);
    return wall->state == MostDamage;
}

}  // namespace

void BattleField::DamageSolidWall(OMapObject* wall, int damage)
{
    // The result is ignored on purpose of the rule: a solid wall shows its damage but never
    // breaks, and it keeps blocking because passing depends on its code alone.
    RaiseDamage(wall, damage);
}

void BattleField::DamageBreakableWall(OMapObject* wall, int damage)
{
    if (RaiseDamage(wall, damage))
        wall->timer = 300;  // it breaks (UpdateObject)
}

void BattleField::DamageReinforcedWall(OMapObject* wall, int damage)
{
    if (RaiseDamage(wall, damage)) {
        wall->timer = 300;
        PlayGameSound(GameSoundId::WallBreaks);
    }
}

// The projectile is not removed at once: it stays with a timer of 300, and the overlap rules
// recognise it as spent by its state. Rockets and grenades end in Detonate instead.
void BattleField::StopProjectile(OMapObject* projectile)
{
    projectile->motion.velocity = 0;
    projectile->request.velocity = 0;
    projectile->timer = 300;
    projectile->state = Stopped;
    const bool bullet = projectile->code == CellCode::HeroBullet || projectile->code == CellCode::MonsterBullet;
    if (bullet && projectile->clip && InViewWithMargin(projectile))
        projectile->clip->SetFrame(0, 1);
}

bool BattleField::AddHealth(int amount)
{
    // Refusing here also protects a value above 100 from a mega pack, which the cap below would
    // otherwise cut down.
    if (!hero || hero->health >= 100)
        return false;
    // At 95, a small item of 10 gives 100, and the surplus is lost.
    hero->health = std::min(SaturatingAdd(hero->health, amount), 100);
    return true;
}

bool BattleField::AddArmour(int amount)
{
    if (!hero || hero->armour >= 100)
        return false;
    hero->armour = std::min(SaturatingAdd(hero->armour, amount), 100);
    return true;
}

// Only the list entry goes; the object belongs to movers and is not deleted. Monsters behind it
// move down one index, and with it their demo number. An object that is not in the list is
// ignored.
void BattleField::RemoveMonster(OMapObject* monster)
{
    const auto found = std::find(monsters.begin(), monsters.end(), monster);
    if (found != monsters.end())
        monsters.erase(found);
}

bool BattleField::IsExplosionBlocker(OMapObject* object)
{
    return object && IsExplosionBlockerCode(object->code);
}

bool BattleField::IsExplosionBlockerCode(int code)
{
    // Bombs and mines stop walkers but not explosions, which is how one bomb's flames can reach
    // the next.
    return IsWallCode(code) || IsDoor(code);
}

bool BattleField::IsMonsterCode(int code)
{
    // Relies on the eight monster codes being consecutive, with no other code between them.
    return code >= CellCode::Monster1 && code <= CellCode::Monster8;
}
