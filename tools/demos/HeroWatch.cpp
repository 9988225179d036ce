#include "tools/demos/HeroWatch.h"

#include "game/BattleField.h"
#include "game/PackMan.h"

void HeroWatch::Observe(const BattleField& field)
{
    still.Observe(field);
    room.Observe(field);
    const bool nowDying = field.hero && field.hero->state == PackManState::Dying;
    if (nowDying && !dying) {
        if (deaths == 0) {
            firstDeathColumn = field.hero->column;
            firstDeathRow = field.hero->row;
        }
        ++deaths;
    }
    dying = nowDying;
}
