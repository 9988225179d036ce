#pragma once

#include <string>
#include <vector>

#include "engine/base/LevelSetNames.h"

// Which numbers of the custom set have something under their level's name,
// from one listing of its folder: whatever stands there (a file, a folder,
// a link) is that level, as every probe of the set takes it.
class CustomSetNumbers {
public:
    static CustomSetNumbers Listed();

    // False outside 0 .. LevelSetNames::HighestNumber.
    bool Has(int number) const;
    // What a step did to the name of number.
    void Mark(int number, bool standing);
    // The first number above after with nothing under its name;
    // HighestNumber + 1 when there is none.
    int FirstFreeAbove(int after) const;
    // The first number above after with something under its name; -1 for none.
    int FirstStandingAbove(int after) const;

    // False when the folder could not be listed for the disk's reason: no
    // number is known then, and nothing may be changed on them. Why says
    // how ("could not be listed (Input/output error)").
    bool Whole() const { return whole; }
    const std::string& Why() const { return why; }

private:
    std::vector<bool> standing = std::vector<bool>(LevelSetNames::HighestNumber + 1);
    bool whole = true;
    std::string why;
};
