#pragma once

#include <string>
#include <vector>

#include "tools/levels/LevelGrid.h"

// What keeps the standard set from repeating itself, level by level:
//
// - A room's layout is its inner walls: which of the cells inside its
//   border hold a solid, breakable or reinforced wall, and which kind
//   (items and openings aside). At most kSharedRooms rooms of the whole
//   set may have the layout of a room of another level.
// - Two levels of one size are alike by the walls they share over the
//   cells strictly inside the rooms (the outer ring and the lines between
//   rooms, which every level of the size has, left out): the cells that
//   hold a wall, of any kind, in both over the cells that hold one in
//   either. No two may share more than kMostAlike.
//
// Rooms are named by their column and row among the rooms, from 1, 1 at
// the top left.
class LevelVariety {
public:
    static constexpr int kSharedRooms = 10;
    static constexpr double kMostAlike = 0.5;

    struct Room {
        int level = 0;
        int column = 0;  // from 1
        int row = 0;     // from 1
    };
    struct Measure {
        // Each layout found in more than one level: its rooms, in the
        // order of the levels.
        std::vector<std::vector<Room>> recurring;
        int sharedRooms = 0;  // the rooms of every recurring layout
        // The most alike pair of one size (first < second), -1 without one.
        int first = -1;
        int second = -1;
        double alike = 0;
    };

    // Of the levels by number; alike pairs are found among those of one size.
    static Measure Of(const std::vector<LevelGrid>& levels);
    // How alike two levels are, 0 to 1; 0 for levels of different sizes.
    static double Alike(const LevelGrid& a, const LevelGrid& b);
    // One message for every recurring layout once more than sharedRooms
    // rooms recur, and one for every pair more alike than mostAlike.
    static std::vector<std::string> Check(const std::vector<LevelGrid>& levels, int sharedRooms = kSharedRooms,
                                          double mostAlike = kMostAlike);
    // "lev0003.txt room 2,1"
    static std::string Name(const Room& room);
};
