/*
 * Builds a synthetic level and returns it as config text. A grid of rooms is filled from a
 * fixed-seed generator, monsters are put on cells still holding 1, and each gets settings stored
 * under its own coordinates. The seed is constant, so repeated calls give the same text and
 * timings stay comparable.
 */
#include "bench/LevelText.h"

#include <cstdio>
#include <random>
#include <vector>

#include "engine/config/OConfig.h"

std::string LargeLevelText()
{
    const int roomsX = 10, roomsY = 10;
    const int width = roomsX * 15 + 1, height = roomsY * 11 + 1;
    std::mt19937 random(2024);
    std::vector<int> map(static_cast<size_t>(width * height), 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int& cell = map[static_cast<size_t>(y * width + x)];
            bool border = x % 15 == 0 || y % 11 == 0;
            bool outer = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Openings pierce inner borders only: cell (7, 11) stays 1, while (7, 0) lies on the
            // outer edge and becomes 0.
            bool opening = !outer && (x % 15 == 7 || y % 11 == 5);
            if (border && !opening)
                cell = 0;
            else if (!border && random() % 6 == 0)
                cell = static_cast<int>(2 + random() % 25);  // walls, goodies, keys, doors
        }
    }

    OConfig level;
    char cellKey[32];
    for (int monster = 0; monster < 100; ++monster) {
        int x, y;
        // Draws again until the cell still holds 1, so no two monsters share a cell or a settings
        // key. The ranges, x 1..149 and y 1..109, keep them off the outer edge.
        do {
            x = static_cast<int>(1 + random() % static_cast<unsigned>(width - 2));
            y = static_cast<int>(1 + random() % static_cast<unsigned>(height - 2));
        } while (map[static_cast<size_t>(y * width + x)] != 1);
        map[static_cast<size_t>(y * width + x)] = monster % 10 == 9 ? 46 : static_cast<int>(27 + monster % 8);
        std::snprintf(cellKey, sizeof cellKey, "%06d_%06d", x, y);
        level.SetInt((std::string("aggressiveness.") + cellKey).c_str(), monster % 5);
        level.SetInt((std::string("intellect.") + cellKey).c_str(), monster % 10);
    }
    level.SetIntList("level.map", map.data(), static_cast<int>(map.size()), ',');
    level.SetInt("level.width", width);
    level.SetString("level.theme", "cboard");
    level.SetString("level.ownername", "Bench Builder");
    level.SetString("editor.set", "custom");
    level.SetInt("editor.num", 12);
    return level.SaveToText();
}
