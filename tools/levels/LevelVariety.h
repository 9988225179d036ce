#pragma once

#include <string>
#include <vector>

#include "tools/levels/LevelGrid.h"

// What keeps the standard set from repeating itself, level by level:
//
// - A room's layout is its inner walls: which of the cells inside its
//   border hold a solid, breakable or reinforced wall, and which kind
//   (items and openings aside). At most sharedRooms rooms of the whole
//   set may have the layout of a room of another level.
// - Two rooms of different levels, each of at least kLargeRoom inner
//   walls (of any kind), are alike by the walls they share over the walls
//   in either, once the second is laid over the first in the way that
//   matches best: as it is or mirrored (left to right, top to bottom or
//   both) and moved by up to kShiftColumns columns and kShiftRows rows
//   (walls moved out of the room still count as its walls). A room moved
//   a cell or mirrored is the same room: no two may be alike at
//   roomsAlike or more.
// - Two levels of one size are alike by the walls they share over the
//   cells strictly inside the rooms (the outer ring and the lines between
//   rooms, which every level of the size has, left out): the cells that
//   hold a wall, of any kind, in both over the cells that hold one in
//   either. No two may share more than mostAlike.
// - Levels open in different ways: no place in a room (the hero's
//   column and row inside his room) is the start of more than
//   sameStartPlace levels, nor any room of the grid (by its column and
//   row of rooms) the start room of more than sameStartRoom.
// - The goodies follow each room's own shape rather than one frame: at
//   most framedGoodies of the set's goodies lie on the two rows inside a
//   room's top wall or the two inside its bottom wall.
//
// Rooms are named by their column and row among the rooms, from 1, 1 at
// the top left; a place in a room by its column and row from the room's
// top left border cell, so 1, 1 is the first cell inside.
class LevelVariety {
public:
    static constexpr int kLargeRoom = 20;
    static constexpr int kShiftColumns = 2;
    static constexpr int kShiftRows = 1;

    struct Limits {
        int sharedRooms = 10;
        double mostAlike = 0.5;
        double roomsAlike = 0.8;
        int sameStartPlace = 10;
        int sameStartRoom = 10;
        double framedGoodies = 0.5;
    };

    struct Room {
        int level = 0;
        int column = 0;  // from 1
        int row = 0;     // from 1
    };
    // How the second room of a pair lies best over the first.
    struct Overlay {
        double alike = 0;
        int columns = 0;  // moved right (less than 0: left)
        int rows = 0;     // moved down (less than 0: up)
        bool mirroredLeftRight = false;
        bool mirroredTopBottom = false;
    };
    struct AlikeRooms {
        Room first;
        Room second;
        Overlay overlay;
    };
    // The levels that share one start: a place in a room, or a room.
    struct SharedStart {
        int column = 0;
        int row = 0;
        std::vector<int> levels;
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
        // Every pair of large rooms of different levels, the most alike
        // first (by level and room where they tie).
        std::vector<AlikeRooms> alikeRooms;
        // The start places and start rooms, the most shared first.
        std::vector<SharedStart> startPlaces;
        std::vector<SharedStart> startRooms;
        // The set's goodies, and those on the two rows by a room's top or
        // bottom wall.
        int goodies = 0;
        int framedGoodies = 0;
        double FramedShare() const { return goodies == 0 ? 0 : static_cast<double>(framedGoodies) / goodies; }
    };

    // Of the levels by number; alike pairs are found among those of one size.
    static Measure Of(const std::vector<LevelGrid>& levels);
    // How alike two levels are, 0 to 1; 0 for levels of different sizes.
    static double Alike(const LevelGrid& a, const LevelGrid& b);
    // How alike room a of one level and room b of another are, 0 to 1,
    // whatever their walls' count.
    static Overlay RoomsAlike(const LevelGrid& a, int aColumn, int aRow, const LevelGrid& b, int bColumn, int bRow);
    // One message for every recurring layout once more than sharedRooms
    // rooms recur, one for every pair more alike than mostAlike, one for
    // every pair of rooms alike at roomsAlike or more, one for every start
    // shared beyond its limit and one when more than framedGoodies of the
    // goodies lie by the rooms' top and bottom walls.
    static std::vector<std::string> Check(const std::vector<LevelGrid>& levels, const Limits& limits);
    static std::vector<std::string> Check(const std::vector<LevelGrid>& levels);
    // "lev0003.txt room 2,1"
    static std::string Name(const Room& room);
    // Of a room's inner rows (1 to 10), the two inside its top wall and the
    // two inside its bottom wall.
    static bool ByTopOrBottomWall(int row);
    // "lev0003.txt room 2,1 and lev0007.txt room 1,1 share 0.93 of their
    // walls, the second moved 1 column left and mirrored left to right"
    static std::string Describe(const AlikeRooms& pair);
};
