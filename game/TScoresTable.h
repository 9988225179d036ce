#pragma once

#include <map>
#include <string>

#include "game/TScoresTableRec.h"

// The top-10 table: every result ever added, ascending by score, equal
// scores in insertion order. Its text form is one line per record:
// date TAB name TAB mode TAB score "\n".
class TScoresTable {
public:
    std::multimap<int, TScoresTableRec> records;
    std::map<std::string, int> counts;  // SaveToText's working counts

    TScoresTable() = default;

    // Adds every well-formed line; does not empty the table first.
    void LoadFromText(const std::string& text);
    // LoadFromText of a text SaveToText wrote, its lines taken from the last:
    // the table then saves them in the order they were written, equal scores
    // too, where LoadFromText would turn those round at every load.
    void LoadFromSavedText(const std::string& text);
    // Best first, the last inserted first among equal scores, at most ten
    // lines per name and mode.
    std::string SaveToText();
    // Adds one record from four TAB-separated fields, whatever their count.
    void AddRecord(const std::string& line);
    void Clear();
    // Removes every record whose mode equals the given one exactly.
    void RemoveMode(const std::string& mode);

    // Leading blanks, an optional sign and digits; 0 without digits. Out of
    // range values are clamped to int.
    static int ParseScore(const std::string& text);
};
