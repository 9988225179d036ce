/*
 * Turns wishes for a way or a weapon into key presses the rhythm permits. Walk finds the way, Head
 * decides whether an arrow is due, and Press and PressBoth ask the rhythm before Send records the
 * press and passes it to the field. Observe must run first, as the wait before a turn back counts
 * from the last change of way it saw.
 */
#include "tools/demos/HeroKeys.h"

#include "game/BattleField.h"
#include "tools/demos/GridWay.h"
#include "tools/demos/PlayerView.h"

void HeroKeys::Observe(const BattleField& field)
{
    if (field.hero)
        rhythm.Goes(field.tickCount, GridWay::OfMotion(field.hero->motion));
}

void HeroKeys::Send(BattleField& field, int key)
{
    rhythm.Pressed(field.tickCount);
    field.OnKeyDown(key, 0);
    field.OnKeyUp(key, 0);
}

bool HeroKeys::Press(BattleField& field, int key)
{
    if (!rhythm.Allows(field.tickCount, 1))
        return false;
    Send(field, key);
    return true;
}

bool HeroKeys::PressBoth(BattleField& field, int first, int second)
{
    // Room for both is asked at once, so the first key is not sent without the second.
    if (!rhythm.Allows(field.tickCount, first ? 2 : 1))
        return false;
    if (first)
        Send(field, first);
    Send(field, second);
    return true;
}

bool HeroKeys::Head(BattleField& field, int way, bool urgent)
{
    const GridWay& w = GridWay::Of(way);
    const Motion& request = field.hero->request;
    // Going left, velocity and sign are both negative, so the product is positive when the request
    // already points that way.
    if (request.axis == w.axis && request.velocity * w.sign > 0)
        return true;
    const bool turnsBack = GridWay::OfMotion(field.hero->motion) == GridWay::Opposite(way);
    if (turnsBack && !urgent && !rhythm.WayKept(field.tickCount))
        return false;
    return Press(field, w.key);
}

bool HeroKeys::Walk(BattleField& field, const PlayerView& view, const std::vector<int>& fromHero, int target,
                    const std::vector<char>* heavy, bool urgent)
{
    int way = -1;
    if (!view.WayTo(fromHero, target, way, heavy))
        return false;
    if (way >= 0)
        Head(field, way, urgent);
    // True means the target can be reached, even if the arrow was left out or none was needed.
    return true;
}
