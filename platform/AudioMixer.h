#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Mix_Chunk;

// The 16-byte format block of a WAV file, field for field.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

class AudioBuffer;

// The process's sound output: SDL's default audio device (SDL_AUDIODRIVER is
// honoured) mixed by SDL_mixer. Every device object and every buffer keeps
// the one mixer open; the last one to go closes it and SDL's audio subsystem.
// Channel 0 is the shared channel of PlayWav; each buffer has a channel of
// its own, so different buffers mix.
class AudioDevice {
public:
    // Null when no audio device can be opened; SDL stays quiet about it.
    static AudioDevice* Create();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The mixed output is signed 16-bit samples at this rate and channel count.
    int SampleRate() const;
    int Channels() const;

    // A play-once buffer of at least size bytes in the given format, rounded
    // up to whole frames. Null for anything but PCM (tag 1) with 1 or 2
    // channels, 8 or 16 bits and 4000 to 192000 samples per second, for an
    // empty buffer and for one too big to hold mixed.
    AudioBuffer* CreateBuffer(const WaveFormat& format, uint64_t size);

    // Plays a whole WAV file from memory on the shared channel, replacing what
    // it plays; with noStop the call does nothing while that channel plays.
    // Bytes that are no WAV the decoder can read, and files at a rate outside
    // the range of CreateBuffer, play nothing and leave the channel alone; a
    // chunk that states more bytes than the file holds plays what it holds.
    // The bytes are decoded at once; the caller keeps them.
    void PlayWav(const uint8_t* bytes, size_t size, bool noStop);

    // True while any channel plays.
    bool Busy() const;

private:
    AudioDevice() = default;
};

// A static buffer: written through Lock/Unlock in its own format, converted
// to the device's format on Unlock, then played once per Play.
class AudioBuffer {
public:
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // The whole buffer, in the format it was created with.
    bool Lock(uint8_t** data, uint64_t* size);
    bool Unlock();

    // A playing buffer starts again from its first sample; a stopped one is
    // already there.
    void Rewind();
    // Starts a stopped buffer; a playing one runs on.
    void Play();

private:
    friend class AudioDevice;
    AudioBuffer() = default;

    WaveFormat format;
    int channel = -1;
    bool locked = false;
    std::vector<uint8_t> source;
    std::vector<uint8_t> mixed;
    Mix_Chunk* chunk = nullptr;
};
