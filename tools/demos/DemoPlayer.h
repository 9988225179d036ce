#pragma once

class BattleField;

// Who plays a recorded level: before every step it looks at the field and
// presses keys through the field's own key input.
class DemoPlayer {
public:
    virtual ~DemoPlayer() = default;
    virtual void Drive(BattleField& field) = 0;
};
