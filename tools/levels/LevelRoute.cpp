#include "tools/levels/LevelRoute.h"

#include <deque>
#include <vector>

namespace {

constexpr unsigned kKeySets = 8;

unsigned KeyBit(int code)
{
    switch (code) {
    case CellCode::Key1:
    case CellCode::Door1:
        return 1;
    case CellCode::Key2:
    case CellCode::Door2:
        return 2;
    case CellCode::Key3:
    case CellCode::Door3:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

bool LevelRoute::Blocks(int code, unsigned keys)
{
    switch (code) {
    case CellCode::SolidWall:
    case CellCode::BreakableWall:
    case CellCode::ReinforcedWall:
        return true;
    case CellCode::Door1:
    case CellCode::Door2:
    case CellCode::Door3:
        return (keys & KeyBit(code)) == 0;
    default:
        return false;
    }
}

bool LevelRoute::ExitReachable(const LevelGrid& grid, int startColumn, int startRow)
{
    if (!grid.Inside(startColumn, startRow))
        return false;
    struct State {
        int column;
        int row;
        unsigned keys;
    };
    std::vector<bool> seen(grid.codes.size() * kKeySets, false);
    auto index = [&](const State& s) { return (static_cast<size_t>(s.row) * grid.width + s.column) * kKeySets + s.keys; };
    std::deque<State> queue;
    const State start{startColumn, startRow, 0};
    seen[index(start)] = true;
    queue.push_back(start);
    constexpr int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
        const State at = queue.front();
        queue.pop_front();
        if (grid.At(at.column, at.row) == CellCode::Exit)
            return true;
        for (const auto& step : steps) {
            State next{at.column + step[0], at.row + step[1], at.keys};
            if (!grid.Inside(next.column, next.row))
                continue;
            const int code = grid.At(next.column, next.row);
            if (Blocks(code, next.keys))
                continue;
            if (code == CellCode::Key1 || code == CellCode::Key2 || code == CellCode::Key3)
                next.keys |= KeyBit(code);
            if (seen[index(next)])
                continue;
            seen[index(next)] = true;
            queue.push_back(next);
        }
    }
    return false;
}
