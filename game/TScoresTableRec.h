#pragma once

#include <string>

// One finished game of the top-10 table; the score is the table's key.
struct TScoresTableRec {
    std::string date;
    std::string name;
    std::string mode;
};
