#pragma once

#include "tools/demos/DemoPlayer.h"
#include "tools/demos/ScriptedPlayer.h"

// Stands until a step, then leaves the keys to the scripted player (who
// heads straight for the exit).
class WaitingPlayer : public DemoPlayer {
public:
    explicit WaitingPlayer(int until) : until(until) {}
    void Drive(BattleField& field) override;

private:
    int until;
    ScriptedPlayer scripted{0, 0};
};
