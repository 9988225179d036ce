#include "frontend/UiSounds.h"

#include <cstdio>
#include <cstdlib>

OSound UiSounds;

namespace {

// The bank lives until after the entry returns, but the audio layer's own
// state may be torn down before it; the device goes back while that state
// still stands.
void ReleaseAudioDevice()
{
    UiSounds.SetDirectSound(nullptr, OSound::PlaySound);
}

}  // namespace

void LoadUiSounds(OWindow* window)
{
    static const bool releaseRegistered = std::atexit(ReleaseAudioDevice) == 0;
    (void)releaseRegistered;
    UiSounds.SetDirectSound(window, OSound::DirectSound);
    for (int id = 0; id < UiSoundCount; ++id) {
        char path[32];
        std::snprintf(path, sizeof path, "wav/i%d.wav", id);
        UiSounds.Load(id, path);
    }
}
