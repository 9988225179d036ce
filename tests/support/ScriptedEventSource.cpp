/*
 * Feeds scripted messages to a message loop while time moves on the scripted clock. Post and
 * PostMouse fill the queue that Take empties from the front. Wait advances the clock to the next
 * wake and puts that wake's message, if it has one, into the same queue.
 */
#include "tests/support/ScriptedEventSource.h"

ScriptedEventSource::ScriptedEventSource(ScriptedClock& c) : clock(c) { PlatformSetEventSource(this); }

ScriptedEventSource::~ScriptedEventSource() { PlatformSetEventSource(nullptr); }

void ScriptedEventSource::Post(PlatformWindow* window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    queue.push_back(PlatformMessage{window, message, wParam, lParam});
}

void ScriptedEventSource::PostMouse(PlatformWindow* window, unsigned message, int x, int y, uintptr_t keys,
                                    int screenX, int screenY)
{
    queue.push_back(PlatformMessage{window, message, keys, MakePointParam(x, y), screenX, screenY});
}

void ScriptedEventSource::DeliverWaiting()
{
    PlatformMessage m;
    // The limit ends the drain even if handlers keep posting new messages.
    for (int i = 0; i < 1000 && PlatformPeekMessage(&m); ++i) {
        if (m.message == WM_QUIT) {
            PlatformPostQuitMessage(static_cast<int>(m.wParam));  // left for the loop
            return;
        }
        PlatformDispatchMessage(m);
    }
}

void ScriptedEventSource::WakeAfter(int ms) { wakes.push_back(Wake{ms, false, {}}); }

void ScriptedEventSource::WakeWith(int ms, PlatformWindow* window, unsigned message, uintptr_t wParam,
                                   intptr_t lParam)
{
    wakes.push_back(Wake{ms, true, PlatformMessage{window, message, wParam, lParam}});
}

bool ScriptedEventSource::Take(PlatformMessage* message)
{
    if (queue.empty()) {
        return false;
    }
    *message = queue.front();
    queue.pop_front();
    return true;
}

void ScriptedEventSource::Wait(int timeoutMs)
{
    waits.push_back(timeoutMs);
    // The current wait is already counted, so with maxWaits 3 the third call quits, without moving
    // the clock.
    if (static_cast<int>(waits.size()) >= maxWaits) {
        PlatformPostQuitMessage(-1);
        return;
    }
    // A waiting message ends the sleep at once: no time passes and no wake is used up.
    if (!queue.empty()) {
        return;
    }
    if (wakes.empty()) {
        clock.Advance(static_cast<uint32_t>(timeoutMs));
        return;
    }
    // Only the front wake counts down, so each delay starts when the wake before it has fired.
    Wake& wake = wakes.front();
    // A 50 ms wake under 20 ms timeouts has 30 ms left, then 10, and fires 10 ms into the third
    // wait. A delay equal to the timeout fires in that wait.
    if (wake.afterMs > timeoutMs) {
        wake.afterMs -= timeoutMs;  // the sleep times out first
        clock.Advance(static_cast<uint32_t>(timeoutMs));
        return;
    }
    clock.Advance(static_cast<uint32_t>(wake.afterMs));
    if (wake.hasMessage) {
        queue.push_back(wake.message);
    }
    wakes.pop_front();
}
