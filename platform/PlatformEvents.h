#pragma once

#include <cstdint>

#include "platform/PlatformMessage.h"

// Where input comes from: SDL by default, a scripted source in tests.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Removes and returns the next input message, if one waits.
    virtual bool Take(PlatformMessage* message) = 0;
    // Sleeps until input may be waiting or timeoutMs pass.
    virtual void Wait(int timeoutMs) = 0;
    // The KeyModifiers mask as it is now.
    virtual int Modifiers() = 0;
    // The window that has the keyboard focus, or null.
    virtual PlatformWindow* Foreground() = 0;
};

// Replaces the input source; null restores SDL's. The caller keeps ownership.
void PlatformSetEventSource(EventSource* source);

// Removes the next message: posted ones first, then input, then WM_PAINT
// for a window that waits to be painted.
bool PlatformPeekMessage(PlatformMessage* message);
// The screen position of the pointer carried by the last message removed
// (a posted message carries the one of the message removed before it).
void PlatformGetMessagePos(int* x, int* y);
// Returns at once when a message waits, else sleeps in the event source.
void PlatformWaitForInput(int timeoutMs);
// Hands the message to its window's procedure (nothing for a destroyed or
// missing window).
intptr_t PlatformDispatchMessage(const PlatformMessage& message);
void PlatformPostMessage(const PlatformMessage& message);
void PlatformPostQuitMessage(int exitCode);

int PlatformGetModifiers();
PlatformWindow* PlatformGetForegroundWindow();
