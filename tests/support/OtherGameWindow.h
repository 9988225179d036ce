#pragma once

#include <sys/types.h>

// Another window of the game on the same player directory: a forked
// process that starts holding nothing (as a program of its own would), takes
// the custom set for its editor and keeps it until it is killed.
class OtherGameWindow {
public:
    // Forks and waits until the other window has tried; held says whether
    // it holds the set now.
    OtherGameWindow();
    ~OtherGameWindow();
    OtherGameWindow(const OtherGameWindow&) = delete;
    OtherGameWindow& operator=(const OtherGameWindow&) = delete;

    bool held = false;
    // Ends it as a kill would, with no chance to give anything up.
    void Kill();

private:
    pid_t pid = -1;
};
