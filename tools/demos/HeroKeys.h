#pragma once

#include <vector>

#include "tools/demos/KeyRhythm.h"

class BattleField;
class PlayerView;

// The keys a player presses on the field, each a press and its release
// through the field's own key input, as a person at the keyboard: in the
// rhythm of a person's hands (KeyRhythm), so that a press it does not
// allow is left out.
class HeroKeys {
public:
    // Virtual-key codes.
    static constexpr int Space = 32;
    static constexpr int Alt = 18;
    static constexpr int Left = 37;
    static constexpr int Up = 38;
    static constexpr int Right = 39;
    static constexpr int Down = 40;
    static constexpr int Bullets = 49;   // 1
    static constexpr int Rockets = 50;   // 2
    static constexpr int Grenades = 51;  // 3
    static constexpr int Laser = 52;     // 4
    static constexpr int Bombs = 81;     // Q
    static constexpr int RemoteMines = 87;  // W
    static constexpr int SeekerMines = 69;  // E

    // Before the step's first press: the way the hero goes now.
    void Observe(const BattleField& field);

    // False, and nothing pressed, when the rhythm does not allow it.
    bool Press(BattleField& field, int key);
    // The first key (0: none) and then the second, or neither.
    bool PressBoth(BattleField& field, int first, int second);
    // The arrow of the way (a GridWay), unless the hero is asked to go
    // there already; a turn back on the way he goes waits until he has
    // kept it a while, unless urgent (he gets out of harm's way). False
    // when the arrow was due but left out.
    bool Head(BattleField& field, int way, bool urgent = false);
    // The way to the target on distances from the hero's cell
    // (PlayerView::WayTo); false when it is out of reach.
    bool Walk(BattleField& field, const PlayerView& view, const std::vector<int>& fromHero, int target,
              const std::vector<char>* heavy = nullptr, bool urgent = false);

private:
    void Send(BattleField& field, int key);

    KeyRhythm rhythm;
};
