#pragma once

#include <vector>

class BattleField;
class PlayerView;

// The keys a player presses on the field, each a press and its release
// through the field's own key input, as a person at the keyboard.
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

    static void Press(BattleField& field, int key);
    // The arrow of the way (a GridWay), unless the hero is asked to go
    // there already.
    static void Head(BattleField& field, int way);
    // The way to the target on distances from the hero's cell
    // (PlayerView::WayTo); false when it is out of reach.
    static bool Walk(BattleField& field, const PlayerView& view, const std::vector<int>& fromHero, int target,
                     const std::vector<char>* heavy = nullptr);
};
