/*
 * Defines the shared bank and fills it from numbered wav files.
 */
#include "uikit/UiSounds.h"

#include <cstdio>
#include <cstdlib>

OSound UiSounds;

void LoadUiSounds(OWindow* window)
{
    UiSounds.SetDirectSound(window, OSound::DirectSound);
    for (int id = 0; id < UiSoundCount; ++id) {
        // The longest path, "wav/i18.wav", needs 12 bytes with its terminator.
        char path[32];
        std::snprintf(path, sizeof path, "wav/i%d.wav", id);
        UiSounds.Load(id, path);
    }
}
