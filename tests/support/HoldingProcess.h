#pragma once

#include <functional>

#include <sys/types.h>

// A forked process that takes something (a hold, a lock) as a program of
// its own would and keeps it until it is killed.
class HoldingProcess {
public:
    // Forks, runs take in the child and waits until it has tried; held says
    // whether take succeeded.
    explicit HoldingProcess(const std::function<bool()>& take);
    ~HoldingProcess();
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

    bool held = false;
    // Ends it as a kill would, with no chance to give anything up.
    void Kill();

private:
    pid_t pid = -1;
};
