#pragma once

#include "engine/sound/OSound.h"

class OWindow;

// The program's one sound bank, shared by every screen and the game: ids
// 0-3 are UiSoundId, 4-18 GameSoundId; id i is "wav/i%d.wav" with i.
extern OSound UiSounds;

constexpr int UiSoundCount = 19;

// Asks for a buffer per sound, then loads every id. A sound whose file is
// missing or unreadable stays silent; nothing else depends on it.
void LoadUiSounds(OWindow* window);
