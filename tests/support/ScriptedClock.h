#pragma once

#include <cstdint>

#include "platform/PlatformClock.h"

// A clock that moves only when told; installed for its lifetime.
class ScriptedClock : public Clock {
public:
    explicit ScriptedClock(uint32_t start = 0) : now(start) { PlatformSetClock(this); }
    ~ScriptedClock() override { PlatformSetClock(nullptr); }
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

    uint32_t NowMs() override { return now; }
    void Advance(uint32_t ms) { now += ms; }

    uint32_t now;
};
