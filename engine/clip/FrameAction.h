#pragma once

// What a clip does when a frame's time is up; stored per frame image.
enum class FrameAction : int {
    Advance = 0,
    Stop = 1,
    Expire = 2,
    Goto = 3,
    GotoAndStop = 4,
    Event = 5,
};
