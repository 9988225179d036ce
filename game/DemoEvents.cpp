/*
 * Moves the events of a demo between the DemoEvents arrays and a configuration, one text list per
 * array. ForEachGroup holds the single table of keys and arrays, and Read and Write each pass it a
 * lambda that handles one group at a time. A key or array changed there therefore changes for both
 * directions at once.
 */
#include "game/DemoEvents.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "engine/config/OConfig.h"

namespace {

// One array of a group, by its key.
struct Column {
    // Exactly one of ints and doubles is set, and it points into the DemoEvents being walked, so a
    // column must not outlive it.
    const char* key;
    std::vector<int>* ints;
    std::vector<double>* doubles;
    size_t Size() const { return ints ? ints->size() : doubles->size(); }
    void Resize(size_t n) const
    {
        if (ints)
            ints->resize(n);
        else
            doubles->resize(n);
    }
};

Column I(const char* key, std::vector<int>& v) { return {key, &v, nullptr}; }
Column D(const char* key, std::vector<double>& v) { return {key, nullptr, &v}; }

// The order of the calls and of the columns in them is the order in which Write sets the keys.
template <class Events, class Fn>
void ForEachGroup(Events& e, Fn fn)
{
    fn({I("keys", e.keys), I("keyticks", e.keyTicks)});
    fn({I("etick", e.eTick), I("eindex", e.eIndex), I("ecourse", e.eCourse), D("espd", e.eSpeed),
        D("edelta", e.eDelta)});
    fn({I("stopetick", e.stopeTick), I("stopeindex", e.stopeIndex), I("stopecourse", e.stopeCourse),
        D("stopespd", e.stopeSpeed), D("stopedelta", e.stopeDelta)});
    fn({I("btick", e.bTick), I("bindex", e.bIndex), I("btimer", e.bTimer)});
    fn({I("bombtick", e.bombTick), I("bombindex", e.bombIndex), I("bombtimer", e.bombTimer)});
    fn({I("ntick", e.nTick), I("nindex", e.nIndex), I("ntype", e.nType)});
    fn({I("tindex", e.tIndex), I("ttimer", e.tTimer), I("tstate", e.tState)});
}

}  // namespace

void DemoEvents::Read(OConfig& config)
{
    ForEachGroup(*this, [&config](std::initializer_list<Column> group) {
        // Starts above any real size, so the first column always lowers it.
        size_t shortest = SIZE_MAX;
        for (const Column& column : group) {
            if (column.ints)
                *column.ints = config.GetIntList(column.key, ' ');
            else
                *column.doubles = config.GetDoubleList(column.key, ' ');
            shortest = std::min(shortest, column.Size());
        }
        // Cutting has to wait until the whole group is read: with sizes 5, 3 and 4, the shortest
        // is known only after the second column, and all three end at 3.
        for (const Column& column : group)
            column.Resize(shortest);
    });
}

void DemoEvents::Write(OConfig& config) const
{
    // ForEachGroup hands out writable columns; Write only reads them.
    auto& events = const_cast<DemoEvents&>(*this);
    ForEachGroup(events, [&config](std::initializer_list<Column> group) {
        // The first column sets the count, and the minimum below keeps a shorter column from being
        // read past its end.
        const size_t count = group.begin()->Size();
        for (const Column& column : group) {
            const int n = static_cast<int>(std::min(count, column.Size()));
            if (column.ints)
                config.SetIntList(column.key, column.ints->data(), n, ' ');
            else
                config.SetDoubleList(column.key, column.doubles->data(), n, ' ');
        }
    });
}
