#pragma once

// Counts stretches of steps that go on while something holds: the steps
// after the one that began a stretch, and the longest stretch so far.
class StepStretch {
public:
    // One step: on with the stretch, or the first step of a new one.
    void Step(bool goesOn);
    // A step that adds to the stretch it is in, if one has begun.
    void Extend();

    bool Started() const { return started; }
    int Current() const { return current; }
    int Longest() const { return longest; }

private:
    bool started = false;
    int current = 0;
    int longest = 0;
};
