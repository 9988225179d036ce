/*
 * Fills the difficulty table from the main configuration. Lists gives the key and value type of
 * each list, and Read uses a list's place there to find the member that receives it.
 */
#include "game/DifficultyTable.h"

#include <algorithm>
#include <vector>

#include "engine/config/OConfig.h"

const std::array<DifficultyTable::List, DifficultyTable::ListCount> DifficultyTable::Lists = {{
    {"monsterhealth", false},
    {"bulletperiodmin", false},
    {"bulletperiodmax", false},
    {"bulletrangemin", false},
    {"bulletrangemax", false},
    {"bombperiodmin", false},
    {"bombperiodmax", false},
    {"bombrangemin", false},
    {"bombrangemax", false},
    {"bornperiodmin", false},
    {"bornperiodmax", false},
    {"basespeedmin", true},
    {"basespeedmax", true},
    {"baserangemin", false},
    {"baserangemax", false},
}};

namespace {

// Clearing first keeps values of an earlier read from surviving a shorter list. With 4 values,
// entries 4 to 8 become 0; with 11, the last two are dropped.
template <class T>
void Fill(std::array<T, DifficultyTable::Types>& row, const std::vector<T>& values)
{
    row.fill(T{});
    std::copy_n(values.begin(), std::min(values.size(), row.size()), row.begin());
}

}  // namespace

void DifficultyTable::Read(OConfig& config)
{
    // Both pointer arrays run parallel to Lists: a place is null in one exactly where the other is
    // set, and the doubles flag must agree, or a null pointer is dereferenced.
    Ints* ints[] = {&monsterHealth, &bulletPeriodMin, &bulletPeriodMax, &bulletRangeMin, &bulletRangeMax,
                    &bombPeriodMin, &bombPeriodMax, &bombRangeMin, &bombRangeMax, &bornPeriodMin,
                    &bornPeriodMax, nullptr, nullptr, &baseRangeMin, &baseRangeMax};
    Doubles* doubles[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, &baseSpeedMin, &baseSpeedMax, nullptr, nullptr};
    for (size_t i = 0; i < Lists.size(); ++i) {
        if (Lists[i].doubles)
            Fill(*doubles[i], config.GetDoubleList(Lists[i].key, ' '));
        else
            Fill(*ints[i], config.GetIntList(Lists[i].key, ' '));
    }
}
