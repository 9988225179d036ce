#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/PlatformEvents.h"
#include "tests/support/ScriptedClock.h"

// Input from a script, on a scripted clock; installed for its lifetime.
// Messages queued with Post wait now. Each Wait takes the next scripted
// wake: the sleep ends after its delay (or the timeout, whichever is
// first) and, when it carries one, its message is then waiting. Without
// wakes left a Wait sleeps its whole timeout. After maxWaits waits the
// source posts WM_QUIT, so a faulty loop cannot hang a test.
class ScriptedEventSource : public EventSource {
public:
    struct Wake {
        int afterMs = 0;
        bool hasMessage = false;
        PlatformMessage message;
    };

    explicit ScriptedEventSource(ScriptedClock& clock);
    ~ScriptedEventSource() override;
    ScriptedEventSource(const ScriptedEventSource&) = delete;
    ScriptedEventSource& operator=(const ScriptedEventSource&) = delete;

    void Post(PlatformWindow* window, unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // A mouse message at client point (x, y), the pointer at (screenX,
    // screenY) on the screen; keys as mouse messages carry them (MK_LBUTTON).
    void PostMouse(PlatformWindow* window, unsigned message, int x, int y, uintptr_t keys = 0, int screenX = 0,
                   int screenY = 0);
    // Takes and dispatches every message waiting now, as the loop would.
    void DeliverWaiting();
    void WakeAfter(int ms);
    void WakeWith(int ms, PlatformWindow* window, unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);

    bool Take(PlatformMessage* message) override;
    void Wait(int timeoutMs) override;
    int Modifiers() override { return modifiers; }
    PlatformWindow* Foreground() override { return foreground; }

    int modifiers = 0;
    PlatformWindow* foreground = nullptr;
    int maxWaits = 1000;
    std::vector<int> waits;  // the timeout of every Wait, in order

private:
    ScriptedClock& clock;
    std::deque<PlatformMessage> queue;
    std::deque<Wake> wakes;
};
