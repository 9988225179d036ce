/*
 * Passes steps to the scripted player once tickCount reaches until.
 */
#include "tests/tools/WaitingPlayer.h"

#include "game/BattleField.h"

void WaitingPlayer::Drive(BattleField& field)
{
    if (field.tickCount >= until)
        scripted.Drive(field);
}
