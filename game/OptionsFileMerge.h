#pragma once

#include <set>
#include <string>

class OConfig;
class TScoresTable;

// What one window of the game changed in the options file since it last
// read or wrote it, laid over the file as it stands now: two windows on one
// player folder keep each other's options, saved game, name and top-10
// rows. The base is what the window last read or wrote, mine what it holds
// now; what another window wrote in between stays unless this one changed
// the same thing.
class OptionsFileMerge {
public:
    static constexpr const char* TableKey = "Game.Scores.Table";

    // Every key but the score table whose value in mine is not the base's
    // takes mine's value in file, or leaves file when mine dropped it.
    static void MergeKeys(OConfig& file, const OConfig& base, const OConfig& mine);
    // The modes cleared in mine lose every row of theirs in file; then the
    // rows mine holds beyond the base's are added after file's own (a row
    // equal to one of them counts as newer), and the rows of the base that
    // mine no longer holds are taken out.
    static void MergeRows(TScoresTable& file, const TScoresTable& base, const TScoresTable& mine,
                          const std::set<std::string>& clearedModes);
};
