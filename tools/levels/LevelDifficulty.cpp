/*
 * Rates a level from its configuration tree: the map becomes a grid, the shortest route from the
 * hero is found, and the monsters, traps and pick-ups are weighed against that route. The sums
 * gather in the result's own fields and are joined into the figure last. An early return leaves
 * the figure and route at 0, which LevelCurve::Check reports as too short a way.
 */
#include "tools/levels/LevelDifficulty.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/config/OConfig.h"
#include "game/CellCode.h"
#include "tools/levels/LevelGrid.h"
#include "tools/levels/LevelRoute.h"

namespace {

// By type index: Monster1 .. Monster8, then the nest.
constexpr std::array<double, 9> kKindWeight = {1, 2, 2, 3, 3, 4, 5, 4, 4};
constexpr int kNearRoute = 6;
constexpr double kDormant = 0.5;
constexpr int kStepsPerPoint = 8;
constexpr int kTrapPoints = 3;

// Codes that are no counted pick-up are worth 0, so Of can pass in every cell it reaches.
double PickUpWorth(int code)
{
    switch (code) {
    case CellCode::SmallHealth:
    case CellCode::SmallArmour:
        return 1;
    case CellCode::BigHealth:
    case CellCode::BigArmour:
    case CellCode::InvulnerabilityPowerUp:
    case CellCode::FreezePowerUp:
        return 2;
    case CellCode::ExtraLife:
    case CellCode::MegaPack:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

LevelDifficulty LevelDifficulty::Of(OConfig& level)
{
    LevelDifficulty d;
    LevelGrid grid;
    grid.codes = level.GetIntList("level.map", ',');
    grid.width = level.GetInt("level.width", 0);
    // The width is tested before the remainder is taken, which would otherwise divide by zero; a
    // map that does not fill whole rows is turned down.
    if (level.error || grid.width <= 0 || grid.codes.empty() || grid.codes.size() % static_cast<size_t>(grid.width))
        return d;
    grid.height = static_cast<int>(grid.codes.size() / static_cast<size_t>(grid.width));
    int hero = -1;
    for (size_t cell = 0; cell < grid.codes.size(); ++cell)
        if (grid.codes[cell] == CellCode::Hero)
            hero = static_cast<int>(cell);
    if (hero < 0)
        return d;
    const std::vector<int> route = LevelRoute::ShortestRoute(grid, hero % grid.width, hero / grid.width, false);
    if (route.empty())
        return d;
    // The route includes the hero's own cell, so its steps are one fewer than its cells.
    d.route = static_cast<int>(route.size()) - 1;
    for (int cell : route)
        if (grid.codes[static_cast<size_t>(cell)] == CellCode::Trap)
            ++d.routeTraps;
    // Measured from all cells of the route at once, so a monster's distance is to the nearest of
    // them.
    const std::vector<int> fromRoute = LevelRoute::Distances(grid, route, false);
    const std::vector<bool> onFoot = LevelRoute::Reached(grid, hero % grid.width, hero / grid.width, false);
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            const int code = grid.At(column, row);
            if (onFoot[static_cast<size_t>(row * grid.width + column)])
                d.pickUps += PickUpWorth(code);
            const int kind = MonsterTypeIndex(code);
            if (kind < 0)
                continue;
            const std::string key = CellKey(column, row);
            const int aggressiveness = level.GetInt(("aggressiveness." + key).c_str(), 0);
            const int intellect = level.GetInt(("intellect." + key).c_str(), 0);
            // This leaves before the weighting, so kind, intellect and distance make no difference
            // to a dormant monster.
            if (aggressiveness <= 0) {
                d.monsters += kDormant;
                continue;
            }
            // A kind of weight 2 with aggressiveness 2 and intellect 5 gives 2 * 3 / 2 * 1.5 =
            // 4.5.
            double worth = kKindWeight[static_cast<size_t>(kind)] * (1 + aggressiveness) / 2.0 * (1 + intellect / 10.0);
            const int away = fromRoute[static_cast<size_t>(row * grid.width + column)];
            // A negative distance marks a cell the search did not reach, which counts as far away:
            // the 4.5 becomes 2.25.
            if (away < 0 || away > kNearRoute)
                worth /= 2;
            d.monsters += worth;
        }
    }
    // The division keeps its fraction: 52 steps give 6.5, and with monsters 4.5, one trap and
    // pick-ups 3 the sum is 6.5 + 4.5 + 3 - 1.5 = 12.5, rounded to 13.
    const double sum = static_cast<double>(d.route) / kStepsPerPoint + d.monsters + kTrapPoints * d.routeTraps - d.pickUps / 2;
    // Many pick-ups can pull the sum below zero; the floor of 1 keeps a rated level apart from the
    // 0 of an unrated one.
    d.figure = std::max(1, static_cast<int>(std::lround(sum)));
    return d;
}

std::string LevelDifficulty::Text() const
{
    char text[128];
    std::snprintf(text, sizeof text, "difficulty %d route=%d monsters=%.1f traps=%d pickups=%.0f", figure, route,
                  monsters, routeTraps, pickUps);
    return text;
}
