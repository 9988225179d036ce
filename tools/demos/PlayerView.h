#pragma once

#include <cstddef>
#include <vector>

class BattleField;
class Enemy;

// What the scripted player reads off the field: what a cell holds, where
// the hero may walk, the ways between cells and the monsters. Cells are
// indices row * width + column.
class PlayerView {
public:
    explicit PlayerView(const BattleField& field);

    const BattleField& Field() const { return field; }
    int Width() const { return width; }
    int Cells() const { return static_cast<int>(codes.size()); }
    int Column(int cell) const { return cell % width; }
    int Row(int cell) const { return cell / width; }
    // The cell of column, row, or -1 off the grid.
    int Cell(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < width && row < height ? row * width + column : -1;
    }
    // The neighbour the way (a GridWay: right, left, down, up) leads to, or
    // -1 off the grid.
    int Next(int cell, int way) const
    {
        const int column = cell % width;
        switch (way) {
        case 0: return column + 1 < width ? cell + 1 : -1;
        case 1: return column > 0 ? cell - 1 : -1;
        case 2: return cell + width < width * height ? cell + width : -1;
        default: return cell >= width ? cell - width : -1;
        }
    }
    int CodeAt(int cell) const { return codes[static_cast<std::size_t>(cell)]; }
    int RoomOf(int cell) const;

    int HeroCell() const;
    // The cell where the hero next passes a centre, and so may turn.
    int TurnCell() const;
    // The way the hero faces (a GridWay), or -1 before he first moves.
    int FacingWay() const;

    // May the hero go into the cell: doors only with their key, the exit
    // and traps only when asked, never where a bomb or a mine lies.
    bool Walkable(int cell, bool exitOpen, bool trapsOpen) const;
    // May a monster go into the cell: no wall, door, bomb or mine there.
    bool MonsterMayEnter(int cell) const;
    // Steps from the cell (-1 unreached) over walkable cells that avoid
    // does not mark (null: none marked); a step into a cell heavy marks
    // counts HeavyStep. The way goes into the exit, never through it.
    // order, when given, gets the cells reached, nearest first.
    std::vector<int> Distances(int from, bool exitOpen, bool trapsOpen, const std::vector<char>* avoid,
                               std::vector<int>* order = nullptr, const std::vector<char>* heavy = nullptr) const;
    static constexpr int HeavyStep = 6;
    // The arrow for the way to the target on distances from the hero's
    // cell (Distances from HeroCell): on through the cell he heads for, or
    // back to the centre of his own cell first when the way does not lead
    // on (though not while a door on the way still opens behind him:
    // he turns back in time to be there once it is gone). False when the
    // target is out of reach; way is the GridWay to press, -1 when he goes
    // on as he is. heavy: as the distances were searched.
    bool WayTo(const std::vector<int>& fromHero, int target, int& way,
               const std::vector<char>* heavy = nullptr) const;

    // Monsters that live: not dying, nests left out (they take no harm).
    std::vector<const Enemy*> Monsters() const;
    // The living monster (nests left out) in the cell, or null.
    const Enemy* MonsterIn(int cell) const;
    // Steps from the cell to the nearest living monster (by column and row).
    int NearestMonster(int cell) const;

    // A health or armour pick-up the hero, full of it, would not take.
    bool Refused(int code) const;
    // Stops a shot, and an explosion's arm (walls and doors).
    static bool StopsShots(int code);
    static bool Shoots(int code);

private:
    static int StepInto(int cell, const std::vector<char>* heavy);
    // The hero has gone past the cell before a door on his way (first and
    // second: the cells after his own) while the door opens: turned back
    // now, he would only pass it again, so he goes on a little.
    bool GoesOnPastDoor(int first, int second) const;
    // What a cell is to walk on.
    enum class Ground : char { Free, Blocked, Door, Exit, Trap, Laid };

    const BattleField& field;
    int width;
    int height;
    std::vector<int> codes;    // of the fixed object of each cell
    std::vector<Ground> ground;
    std::vector<const Enemy*> monsterIn;  // the first living monster of each cell
};
