#pragma once

#include <array>

class OConfig;

// The per-type difficulty lists of the main configuration; entry k is for
// monster type k (MonsterTypeIndex: Monster1..Monster8, then the nest).
struct DifficultyTable {
    static constexpr int Types = 9;
    static constexpr int ListCount = 15;
    using Ints = std::array<int, Types>;
    using Doubles = std::array<double, Types>;

    Ints monsterHealth{};
    Ints bulletPeriodMin{};
    Ints bulletPeriodMax{};
    Ints bulletRangeMin{};   // a bullet's flight time, ms
    Ints bulletRangeMax{};
    Ints bombPeriodMin{};
    Ints bombPeriodMax{};
    Ints bombRangeMin{};     // cells
    Ints bombRangeMax{};
    Ints bornPeriodMin{};
    Ints bornPeriodMax{};
    Doubles baseSpeedMin{};  // pixels per step
    Doubles baseSpeedMax{};
    Ints baseRangeMin{};     // cells
    Ints baseRangeMax{};

    // The main configuration's key of each list, in the order above.
    struct List {
        const char* key;
        bool doubles;
    };
    static const std::array<List, ListCount> Lists;

    // Reads every list (values separated by spaces). Entries beyond the
    // ninth are not kept; a short or missing list leaves 0 in the rest, but
    // the main configuration is checked to hold them all (IsPlayableMainConfig).
    void Read(OConfig& config);
};
