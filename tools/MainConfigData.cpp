// The main configuration "zb2.cfg", enciphered with the main configuration
// key: the demo mode, the hero's settings, the monsters' difficulty table,
// the five themes' clip lists and the editor's palettes.
//
// Speeds are pixels per 30 ms step on 48-pixel cells; the hero runs at 4
// (a speed-up at most triples it, well within the game's limit of half a
// cell per step). A monster's speed goes from its minimum (aggressiveness
// 1) to its maximum (aggressiveness 4) in three equal steps; each pair
// differs by 1.5 or 3, so every speed reached is a multiple of a half and
// reads back exactly from the six decimals a demo file keeps. No monster
// is faster than the hero.
// Periods are milliseconds, the bomb and chase ranges cells, the bullet
// range its flight time in milliseconds (15 pixels a step: 300 ms is about
// three cells).

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/datafile/FileKeys.h"
#include "engine/config/OConfig.h"
#include "tools/core/DataSet.h"
#include "tools/core/FixedSeedCipher.h"
#include "tools/core/Producers.h"
#include "tools/core/TileSetLayout.h"

namespace {

// One entry per monster type: Monster1 .. Monster8, then the nest.
using PerType = std::array<int, 9>;
using PerTypeSpeed = std::array<double, 9>;

struct IntRow {
    const char* key;
    PerType values;
};

// Monster1 walks; 2 breeds; 3 shoots; 4 shoots, bombs, breeds; 5 shoots and
// breeds Monster1; 6 and 7 do everything; 8 grows a chain; the nest breeds.
constexpr IntRow kDifficulty[] = {
    {"monsterhealth", {20, 30, 30, 50, 40, 60, 80, 20, 100}},
    {"bulletperiodmin", {3000, 3000, 1800, 1500, 1500, 1200, 1000, 1500, 3000}},
    {"bulletperiodmax", {6000, 6000, 4800, 4200, 4200, 3900, 3400, 4200, 6000}},
    {"bulletrangemin", {300, 300, 300, 300, 300, 300, 360, 300, 300}},
    {"bulletrangemax", {600, 600, 660, 720, 660, 720, 780, 660, 600}},
    {"bombperiodmin", {5000, 5000, 5000, 4000, 5000, 3500, 3000, 4000, 5000}},
    {"bombperiodmax", {9000, 9000, 9000, 8500, 9000, 8000, 7500, 8500, 9000}},
    {"bombrangemin", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"bombrangemax", {2, 2, 2, 2, 2, 3, 3, 2, 2}},
    {"bornperiodmin", {10000, 8000, 10000, 10000, 8000, 10000, 9000, 15000, 5000}},
    {"bornperiodmax", {20000, 20000, 20000, 24000, 20000, 22000, 20000, 30000, 12000}},
    {"baserangemin", {2, 2, 2, 3, 3, 3, 4, 3, 3}},
    {"baserangemax", {5, 5, 6, 6, 6, 7, 7, 6, 3}},
};

constexpr PerTypeSpeed kSpeedMin = {1.0, 1.0, 1.0, 1.0, 1.5, 1.5, 2.0, 1.5, 0.0};
constexpr PerTypeSpeed kSpeedMax = {4.0, 2.5, 2.5, 2.5, 3.0, 3.0, 3.5, 3.0, 0.0};

// The editor's palettes. Landscape and monsters show one page of 3 x 3.
const std::vector<int> kLandscape = {0, 4, 14, 3, 18, 22, 23, 24, 25};
const std::vector<int> kGoodies = {2, 8, 9, 10, 11, 12, 13, 15, 16, 19, 20, 21, 41, 42, 43};
const std::vector<int> kEnemies = {27, 28, 29, 30, 31, 32, 33, 34, 46};

void SetList(OConfig& config, const char* key, std::span<const int> values)
{
    config.SetIntList(key, values.data(), static_cast<int>(values.size()), ' ');
}

}  // namespace

void ProduceMainConfig(DataSet& out)
{
    OConfig config;
    config.SetInt("demo", 0);
    config.SetInt("enemiesattime", 12);
    config.SetInt("pmspd", 4);
    config.SetInt("pmgodperiod", 5000);
    for (const IntRow& row : kDifficulty)
        SetList(config, row.key, row.values);
    config.SetDoubleList("basespeedmin", kSpeedMin.data(), static_cast<int>(kSpeedMin.size()), ' ');
    config.SetDoubleList("basespeedmax", kSpeedMax.data(), static_cast<int>(kSpeedMax.size()), ' ');
    for (size_t theme = 0; theme < TileSetLayout::kThemeNames.size(); ++theme) {
        std::vector<int> clips;
        for (int code = 0; code < TileSetLayout::kCellCodes; ++code)
            clips.push_back(TileSetLayout::TileOf(static_cast<int>(theme), code));
        SetList(config, (std::string(TileSetLayout::kThemeNames[theme]) + ".clips").c_str(), clips);
    }
    SetList(config, "landscape", kLandscape);
    SetList(config, "goodies", kGoodies);
    SetList(config, "enemies", kEnemies);
    out.Add("zb2.cfg", FixedSeedCipher::Container(config.SaveToText(), mainConfigKey));
}
