#include "game/MainConfigCheck.h"

#include <cmath>
#include <vector>

#include "engine/config/OConfig.h"
#include "game/DifficultyTable.h"

namespace {

// Half a cell: the step finds a centre only if a mover passes it within one
// cell change.
constexpr double FastestStep = 24.0;

bool WithinStep(double speed)
{
    return std::fabs(speed) <= FastestStep;  // false for NaN too
}

}  // namespace

bool IsPlayableMainConfig(OConfig& config)
{
    for (const DifficultyTable::List& list : DifficultyTable::Lists) {
        if (list.doubles) {
            const std::vector<double> values = config.GetDoubleList(list.key, ' ');
            if (values.size() < DifficultyTable::Types)
                return false;
            for (int k = 0; k < DifficultyTable::Types; ++k) {
                if (!WithinStep(values[static_cast<size_t>(k)]))
                    return false;
            }
        } else if (config.GetIntList(list.key, ' ').size() < DifficultyTable::Types) {
            return false;
        }
    }
    // Speed-up triples the hero's speed at once (a running hero picking it up).
    return WithinStep(3 * config.GetDouble("pmspd", 0.0));
}
