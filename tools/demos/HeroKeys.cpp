#include "tools/demos/HeroKeys.h"

#include "game/BattleField.h"
#include "tools/demos/GridWay.h"
#include "tools/demos/PlayerView.h"

void HeroKeys::Press(BattleField& field, int key)
{
    field.OnKeyDown(key, 0);
    field.OnKeyUp(key, 0);
}

void HeroKeys::Head(BattleField& field, int way)
{
    const GridWay& w = GridWay::Of(way);
    const Motion& request = field.hero->request;
    if (request.axis != w.axis || request.velocity * w.sign <= 0)
        Press(field, w.key);
}

bool HeroKeys::Walk(BattleField& field, const PlayerView& view, const std::vector<int>& fromHero, int target,
                    const std::vector<char>* heavy)
{
    int way = -1;
    if (!view.WayTo(fromHero, target, way, heavy))
        return false;
    if (way >= 0)
        Head(field, way);
    return true;
}
