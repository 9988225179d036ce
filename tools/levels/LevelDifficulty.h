#pragma once

#include <string>

class OConfig;

// A level's difficulty as one figure, for ordering the standard set:
//   route     steps of the shortest walk to the exit, keys fetched
//             (traps may be crossed), one point per eight;
//   monsters  each by kind (Monster1 1 .. Monster7 5, Monster8 and the
//             nest 4) times (1 + aggressiveness) / 2 times
//             (1 + intellect / 10); a monster more than six cells' walk
//             from the route (doors open) counts half, a dormant one
//             (aggressiveness 0) a flat half point;
//   traps     three points for each trap on the route;
//   pick-ups  health, armour, lives, the mega pack, invulnerability and
//             freeze within walking reach (a secret's do not count) take
//             off half their worth (1 small, 2 big, 4 life or mega pack,
//             2 invulnerability or freeze).
// The figure is the rounded sum, at least 1.
struct LevelDifficulty {
    int figure = 0;
    int route = 0;         // steps
    double monsters = 0;
    int routeTraps = 0;
    double pickUps = 0;    // the worth taken off, before halving

    // From a level file's tree; all zero when its map does not read or
    // has no route to an exit.
    static LevelDifficulty Of(OConfig& level);
    // "difficulty F route=R monsters=M traps=T pickups=P"
    std::string Text() const;
};
