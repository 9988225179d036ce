#pragma once

#include <map>
#include <string>
#include <vector>

// The files of the game's data set, by path relative to the game's working
// directory, built in memory and then written out. Paths that belong to
// the player (GameFiles::IsPlayerName: "Zorblat2.dat" and the names beside
// it, the custom level set) are refused.
class DataSet {
public:
    // Throws std::logic_error for a path given twice or one of the player's.
    void Add(const std::string& path, std::string bytes);
    const std::map<std::string, std::string>& Files() const { return files; }
    size_t TotalBytes() const;

    // Writes every file under dir (creating folders), each whole; a file
    // that already holds the same bytes is left alone. Returns the number
    // of files written; throws std::runtime_error on failure.
    int WriteTo(const std::string& dir) const;

private:
    std::map<std::string, std::string> files;
};
