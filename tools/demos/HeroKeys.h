#pragma once

#include <vector>

#include "game/FieldKeys.h"
#include "tools/demos/KeyRhythm.h"

class BattleField;
class PlayerView;

// The keys a player presses on the field, each a press and its release
// through the field's own key input, as a person at the keyboard: in the
// rhythm of a person's hands (KeyRhythm), so that a press it does not
// allow is left out.
class HeroKeys {
public:
    // The field's own keys.
    static constexpr int Space = FieldKeys::Space;
    static constexpr int Alt = FieldKeys::Alt;
    static constexpr int Left = FieldKeys::Left;
    static constexpr int Up = FieldKeys::Up;
    static constexpr int Right = FieldKeys::Right;
    static constexpr int Down = FieldKeys::Down;
    static constexpr int Bullets = FieldKeys::KeyOf(PrimaryWeapon::Bullets);
    static constexpr int Rockets = FieldKeys::KeyOf(PrimaryWeapon::Rockets);
    static constexpr int Grenades = FieldKeys::KeyOf(PrimaryWeapon::Grenades);
    static constexpr int Laser = FieldKeys::KeyOf(PrimaryWeapon::Laser);
    static constexpr int Bombs = FieldKeys::KeyOf(SecondaryWeapon::Bombs);
    static constexpr int RemoteMines = FieldKeys::KeyOf(SecondaryWeapon::RemoteMines);
    static constexpr int SeekerMines = FieldKeys::KeyOf(SecondaryWeapon::SeekerMines);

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
