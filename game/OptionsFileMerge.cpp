/*
 * Merges three states by comparing mine with base and applying only the differences to file, in
 * place. MergeKeys works key by key and skips TableKey, whose rows MergeRows handles by counting,
 * as equal rows can occur more than once.
 */
#include "game/OptionsFileMerge.h"

#include <map>
#include <tuple>

#include "engine/config/OConfig.h"
#include "game/TScoresTable.h"

namespace {

using Row = std::tuple<int, std::string, std::string, std::string>;

Row RowOf(int score, const TScoresTableRec& rec) { return {score, rec.date, rec.name, rec.mode}; }

// How many times each row stands in the table.
std::map<Row, int> CountRows(const TScoresTable& table)
{
    std::map<Row, int> counts;
    for (const auto& [score, rec] : table.records)
        ++counts[RowOf(score, rec)];
    return counts;
}

}  // namespace

void OptionsFileMerge::MergeKeys(OConfig& file, const OConfig& base, const OConfig& mine)
{
    for (const auto& [key, value] : mine.entries) {
        const auto was = base.entries.find(key);
        if (key != TableKey && (was == base.entries.end() || was->second != value))
            file.entries[key] = value;
    }
    for (const auto& entry : base.entries) {
        if (entry.first != TableKey && mine.entries.count(entry.first) == 0)
            file.entries.erase(entry.first);
    }
}

void OptionsFileMerge::MergeRows(TScoresTable& file, const TScoresTable& base, const TScoresTable& mine,
                                 const std::set<std::string>& clearedModes)
{
    // Clearing comes first, so that rows mine gained after its clear are added below and survive.
    for (const std::string& mode : clearedModes)
        file.RemoveMode(mode);
    std::map<Row, int> unmatched = CountRows(base);
    // In mine's order, so that rows of equal score added here keep theirs.
    for (const auto& [score, rec] : mine.records) {
        // A row the base lacks starts at zero here and is therefore inserted into file.
        int& left = unmatched[RowOf(score, rec)];
        if (left > 0)
            --left;
        else
            file.records.insert({score, rec});
    }
    // What is left of the base is what mine took out.
    for (auto it = file.records.begin(); it != file.records.end();) {
        auto gone = unmatched.find(RowOf(it->first, it->second));
        if (gone != unmatched.end() && gone->second > 0) {
            // Each removal uses up one count: with a row twice in base and once in mine, one copy
            // leaves file.
            --gone->second;
            it = file.records.erase(it);
        } else {
            ++it;
        }
    }
}
