/*
 * Merges three sources of messages into one stream: posted messages, input from the current event
 * source, and WM_PAINT made on demand from the windows' paint marks. Removing a message records
 * its pointer position, which is then stamped on posted messages and paints. Dispatching hands the
 * message to the window's procedure, which has to clear the paint mark, or the same WM_PAINT comes
 * again once nothing else waits.
 */
#include "platform/PlatformEvents.h"

#include <deque>

#include "platform/PlatformWindow.h"
#include "platform/PlatformWindowState.h"
#include "platform/SdlEventSource.h"

namespace {

struct Queues {
    std::deque<PlatformMessage> posted;
    SdlEventSource sdl;
    EventSource* source = nullptr;
    int lastPtX = 0;  // of the last message removed
    int lastPtY = 0;
};

// Never destroyed: windows may post and be torn down during exit.
Queues& TheQueues()
{
    static Queues* queues = new Queues;
    return *queues;
}

EventSource& Source()
{
    Queues& q = TheQueues();
    return q.source != nullptr ? *q.source : q.sdl;
}

// Searches oldest window first, so the older of two pending windows is painted first. A hidden or
// minimised window keeps its mark and is painted once it can be seen.
PlatformWindow* WindowToPaint()
{
    for (PlatformWindow* w : platform_detail::LiveWindows()) {
        if (w->paintPending && w->visible && !w->minimised) {
            return w;
        }
    }
    return nullptr;
}

}  // namespace

void PlatformSetEventSource(EventSource* source) { TheQueues().source = source; }

namespace {

bool NextMessage(Queues& q, PlatformMessage* message)
{
    if (!q.posted.empty()) {
        *message = q.posted.front();
        q.posted.pop_front();
        return true;
    }
    if (Source().Take(message)) {
        return true;
    }
    // Painting comes last and stays until the window is painted.
    if (PlatformWindow* w = WindowToPaint()) {
        *message = PlatformMessage{w, WM_PAINT, 0, 0, q.lastPtX, q.lastPtY};
        return true;
    }
    return false;
}

}  // namespace

bool PlatformPeekMessage(PlatformMessage* message)
{
    Queues& q = TheQueues();
    if (!NextMessage(q, message)) {
        return false;
    }
    // Only a removed message moves the remembered position; a peek that finds nothing leaves it
    // alone.
    q.lastPtX = message->ptX;
    q.lastPtY = message->ptY;
    return true;
}

void PlatformGetMessagePos(int* x, int* y)
{
    *x = TheQueues().lastPtX;
    *y = TheQueues().lastPtY;
}

void PlatformWaitForInput(int timeoutMs)
{
    // A pending paint counts as a waiting message: sleeping here would hold it back until input or
    // the timeout.
    if (!TheQueues().posted.empty() || WindowToPaint() != nullptr) {
        return;
    }
    Source().Wait(timeoutMs);
}

intptr_t PlatformDispatchMessage(const PlatformMessage& message)
{
    return PlatformSendMessage(message.window, message.message, message.wParam, message.lParam);
}

void PlatformPostMessage(const PlatformMessage& message)
{
    Queues& q = TheQueues();
    q.posted.push_back(message);
    q.posted.back().ptX = q.lastPtX;
    q.posted.back().ptY = q.lastPtY;
}

void PlatformPostQuitMessage(int exitCode)
{
    PlatformPostMessage(PlatformMessage{nullptr, WM_QUIT, static_cast<uintptr_t>(exitCode), 0});
}

int PlatformGetModifiers() { return Source().Modifiers(); }

PlatformWindow* PlatformGetForegroundWindow() { return Source().Foreground(); }
