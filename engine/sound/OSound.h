#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/OSoundData.h"
#include "platform/AudioMixer.h"

// A bank of short sound effects addressed by small integer ids. Sounds play
// either each on a buffer of its own (DirectSound mode: different sounds mix)
// or as whole WAV files on one shared channel (PlaySound mode).
class OSound {
public:
    enum SoundMode { PlaySound = 0, DirectSound = 1 };

    struct WavInfoStruct {
        std::string path;                       // the file the bytes were read from
        std::vector<uint8_t> bytes;             // the whole file; buffers are built from it
        std::unique_ptr<OSoundData> soundData;  // null without a buffer; looks into bytes
    };

    uint8_t enabled = 1;  // 0 silences Play
    // Told of every Play that the enabled flag lets through, loaded sound or
    // not: the sounds a screen asks for can be checked without listening.
    std::function<void(int id, bool interrupt)> onPlay;
    AudioDevice* device = nullptr;  // owned; null unless the mode is DirectSound
    SoundMode mode = PlaySound;
    std::map<int, WavInfoStruct> sounds;

    OSound() = default;
    ~OSound();
    OSound(const OSound&) = delete;
    OSound& operator=(const OSound&) = delete;

    // window: the owner window; the audio device needs none, so it is ignored.
    // Any mode but PlaySound asks for DirectSound, which needs an audio
    // device: without one the answer is false and the mode stays PlaySound.
    bool SetDirectSound(void* window, int mode);
    // False when the file cannot be read; the bank is then unchanged.
    bool Load(int id, const char* path);
    // Without interrupt a sound that plays is left alone: on its own buffer
    // it runs on, on the shared channel the new one is dropped.
    void Play(int id, bool interrupt);
    void ReleaseDirectSound();

private:
    AudioDevice* SharedChannelDevice();

    // PlaySound mode's own hold on the audio device, opened at the first
    // sound it plays; tried once, so a machine without audio stays silent.
    AudioDevice* playSoundDevice = nullptr;
    bool playSoundDeviceTried = false;
};
