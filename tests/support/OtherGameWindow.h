#pragma once

#include "tests/support/HoldingProcess.h"

// Another window of the game on the same player directory: a forked
// process that starts holding nothing (as a program of its own would), takes
// the custom set for its editor and keeps it until it is killed. held says
// whether it holds the set.
class OtherGameWindow : public HoldingProcess {
public:
    OtherGameWindow();
};
