#pragma once

class Enemy;
class PlayerView;

// Which of his primary weapons the hero fires from a cell along a way at a
// monster, as a person would choose: the laser or bullets down a line,
// rockets at a strong monster or a group farther off, a grenade round a
// corner or into a group, one at a time; never one whose blast would reach
// him, nor one the ammunition does not cover. He keeps the one he holds
// while it fits.
class WeaponChoice {
public:
    struct Shot {
        int key = 0;       // the weapon's key (1 to 4); 0: no shot fits
        int distance = 0;  // cells to where it strikes or goes off
    };

    static Shot Choose(const PlayerView& view, int from, int way, const Enemy& target);

    // The key of the weapon the hero holds.
    static int KeyOfHeld(const PlayerView& view);
};
