#pragma once

// Inside the platform layer: input from SDL's event queue.

#include <deque>

#include "platform/PlatformEvents.h"
#include "platform/SdlEventTranslator.h"

class SdlEventSource : public EventSource {
public:
    bool Take(PlatformMessage* message) override;
    void Wait(int timeoutMs) override;
    int Modifiers() override;
    PlatformWindow* Foreground() override;

private:
    // Moves everything SDL holds into the queue, so that a run of mouse
    // moves with no button held becomes one message.
    void Drain();

    SdlEventTranslator translator;
    std::deque<PlatformMessage> queue;
};
