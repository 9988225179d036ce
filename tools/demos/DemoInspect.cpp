/*
 * Recognises a demo's configuration tree and prints a summary of it. Both jobs share one table of
 * event groups: LooksLikeDemo looks for any of its keys, while InspectDemo reads each group's
 * arrays, compares their lengths and takes the demo's length from the latest tick. A problem found
 * on the way is written to err and remembered in the result, but the listing still runs to its
 * end.
 */
#include "tools/demos/DemoInspect.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/base/GameStep.h"
#include "engine/config/OConfig.h"
#include "game/FieldKeys.h"

namespace {

struct Group {
    const char* name;
    std::vector<const char*> keys;  // the tick array first, when the group has one
    // When set, keys.front() is read as ticks; a group without it adds nothing to the demo's
    // length.
    bool ticked;
};

const std::array<Group, 7>& Groups()
{
    static const std::array<Group, 7> groups = {{
        {"keys", {"keyticks", "keys"}, true},
        {"e", {"etick", "eindex", "ecourse", "espd", "edelta"}, true},
        {"stop-e", {"stopetick", "stopeindex", "stopecourse", "stopespd", "stopedelta"}, true},
        {"b", {"btick", "bindex", "btimer"}, true},
        {"bomb", {"bombtick", "bombindex", "bombtimer"}, true},
        {"n", {"ntick", "nindex", "ntype"}, true},
        {"t", {"tindex", "ttimer", "tstate"}, false},
    }};
    return groups;
}

// The keys that choose a weapon (1 to 4, Q, W, E), each named by itself,
// and Alt, which lays or sets off what the hero carries.
struct WeaponKey {
    int code;
    std::string name;
};
// The order here is the order of the printed line. A key's code doubles as the character of its
// name, except for Alt, whose name is spelled out.
std::vector<WeaponKey> WeaponKeys()
{
    std::vector<WeaponKey> keys;
    for (const FieldKeys::PrimaryChoice& choice : FieldKeys::PrimaryChoices)
        keys.push_back({choice.key, std::string(1, static_cast<char>(choice.key))});
    for (int key : FieldKeys::SecondaryKeys)
        keys.push_back({key, std::string(1, static_cast<char>(key))});
    keys.push_back({FieldKeys::Alt, "Alt"});
    return keys;
}

}  // namespace

bool LooksLikeDemo(OConfig& config)
{
    if (config.entries.count("LevelName"))
        return true;
    for (const Group& group : Groups())
        for (const char* key : group.keys)
            if (config.entries.count(key))
                return true;
    return false;
}

bool InspectDemo(OConfig& demo, std::ostream& out, std::ostream& err)
{
    bool sound = true;
    const std::string level = demo.GetString("LevelName", "");
    // Tested before the lists are read, so that trouble with one of those is not reported as a
    // missing level.
    if (demo.error) {
        err << "error: the demo names no level (\"LevelName\")\n";
        sound = false;
    }
    // The field plays an event in the step whose tick equals it, up to the
    // last tick an int holds: the demo's length may be one more than that.
    long long ticks = 0;
    std::vector<std::pair<const char*, size_t>> counts;
    for (const Group& group : Groups()) {
        std::vector<size_t> lengths;
        for (const char* key : group.keys)
            lengths.push_back(demo.GetDoubleList(key, ' ').size());
        if (group.ticked) {
            // The ticks need not be sorted: 5, 40 and 12 give 41. Adding 1LL widens the sum, so
            // the largest int does not overflow.
            for (int tick : demo.GetIntList(group.keys.front(), ' '))
                ticks = std::max(ticks, tick + 1LL);
        }
        // Finds the first two neighbours that differ; finding none means that all lengths are
        // equal. Lengths 3, 3, 2 stop at the second 3.
        if (std::adjacent_find(lengths.begin(), lengths.end(), std::not_equal_to<>()) != lengths.end()) {
            err << "error: the arrays of group " << group.name << " differ in length:";
            for (size_t i = 0; i < lengths.size(); ++i)
                err << ' ' << group.keys[i] << '=' << lengths[i];
            err << '\n';
            sound = false;
        }
        // With unequal arrays the count is that of the first one.
        counts.emplace_back(group.name, lengths.front());
    }
    out << "demo level=" << level << " ticks=" << ticks << " seconds=" << DemoSeconds(ticks) << '\n';
    for (const auto& [name, count] : counts)
        out << "group " << name << " events=" << count << '\n';
    const std::vector<int> keys = demo.GetIntList("keys", ' ');
    out << "weapon keys";
    for (const WeaponKey& key : WeaponKeys())
        out << ' ' << key.name << '=' << std::count(keys.begin(), keys.end(), key.code);
    out << '\n';
    return sound;
}

std::string DemoSeconds(long long ticks)
{
    // 2652 steps make 79560 ms, printed as 79.560; the padding keeps 1050 ms from reading as 1.50.
    const long long ms = ticks * GameStepMs;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%lld.%03lld", ms / 1000, ms % 1000);
    return seconds;
}
