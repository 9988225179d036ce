#pragma once

#include <cstdint>

// Which world the game screen hosts.
enum class MissionMode : uint8_t {
    Editor = 0,
    Game = 1,
    Startup = 2,  // resources loaded, no new game yet; counts as not the editor
};
