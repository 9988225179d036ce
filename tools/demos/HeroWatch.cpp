/*
 * Measures the hero by comparing each step with the one before, so it has to be called once per
 * step. Losses come from the drop in health and armour together, and deaths from the change into
 * the dying state.
 */
#include "tools/demos/HeroWatch.h"

#include <cstdlib>

#include "game/BattleField.h"
#include "game/CellCode.h"
#include "game/PackMan.h"

namespace {

// Diagonal neighbours count as well as his own cell.
bool OwnFlameBeside(const BattleField& field)
{
    const PackMan& h = *field.hero;
    for (const OMapObject* object : field.movers)
        if (object->code == CellCode::HeroFlame && std::abs(object->column - h.column) <= 1 &&
            std::abs(object->row - h.row) <= 1)
            return true;
    return false;
}

}  // namespace

void HeroWatch::Observe(const BattleField& field)
{
    still.Observe(field);
    room.Observe(field);
    keys.Observe(field);
    if (field.hero) {
        // From 80 health and 20 armour to 70 and 15 the loss is 15; a negative health means there
        // is no earlier step to compare with.
        const int lost = health < 0 ? 0 : health + armour - field.hero->health - field.hero->armour;
        if (lost > 0 && OwnFlameBeside(field)) {
            if (ownFlameHarm == 0)
                ownFlameHarmTick = field.tickCount;
            ownFlameHarm += lost;
        }
        health = field.hero->health;
        armour = field.hero->armour;
    } else {
        health = -1;
    }
    const bool nowDying = field.hero && field.hero->state == PackManState::Dying;
    // Dying can last several steps, and only its first adds a death.
    if (nowDying && !dying) {
        if (deaths == 0) {
            firstDeathColumn = field.hero->column;
            firstDeathRow = field.hero->row;
        }
        ++deaths;
    }
    dying = nowDying;
}
