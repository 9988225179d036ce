#include "platform/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <climits>
#include <cstring>

namespace {

constexpr int kRequestedRate = 44100;
constexpr int kRequestedChannels = 2;
// About 23 ms at 44.1 kHz: a shot is heard when it is fired.
constexpr int kBufferFrames = 1024;
constexpr int kSharedChannel = 0;
constexpr uint32_t kMinRate = 4000;
constexpr uint32_t kMaxRate = 192000;
// A sound effect far beyond any real one is refused rather than risking the
// memory its conversion takes.
constexpr uint64_t kMaxConversionBytes = 512u << 20;

struct Mixer {
    int users = 0;
    int rate = 0;
    int channels = 0;
    std::vector<bool> channelTaken;
    Mix_Chunk* sharedChunk = nullptr;
};

// Never destroyed: sound banks that are globals themselves may release their
// buffers after this file's statics would be gone.
Mixer& TheMixer()
{
    static Mixer* const instance = new Mixer;
    return *instance;
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports a machine without a sound card on stderr while SDL probes its
// drivers; no audio here means silence, not messages. The library stays
// loaded, so SDL's own load of it shares the handler.
void QuietAlsa()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaError);
}

bool AcquireMixer()
{
    if (TheMixer().users > 0) {
        ++TheMixer().users;
        return true;
    }
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudioDevice(kRequestedRate, AUDIO_S16SYS, kRequestedChannels, kBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    TheMixer().rate = rate;
    TheMixer().channels = channels;
    TheMixer().channelTaken.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), false);
    if (TheMixer().channelTaken.empty())
        TheMixer().channelTaken.assign(static_cast<size_t>(Mix_AllocateChannels(1)), false);
    TheMixer().channelTaken[kSharedChannel] = true;
    TheMixer().users = 1;
    return true;
}

void ReleaseMixer()
{
    if (--TheMixer().users > 0)
        return;
    Mix_HaltChannel(-1);
    if (TheMixer().sharedChunk)
        Mix_FreeChunk(TheMixer().sharedChunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    TheMixer() = Mixer();
}

int TakeChannel()
{
    for (size_t i = 0; i < TheMixer().channelTaken.size(); ++i) {
        if (!TheMixer().channelTaken[i]) {
            TheMixer().channelTaken[i] = true;
            return static_cast<int>(i);
        }
    }
    const int count = static_cast<int>(TheMixer().channelTaken.size());
    if (Mix_AllocateChannels(count * 2) != count * 2)
        return -1;
    TheMixer().channelTaken.resize(static_cast<size_t>(count) * 2, false);
    TheMixer().channelTaken[static_cast<size_t>(count)] = true;
    return count;
}

SDL_AudioFormat SourceFormat(const WaveFormat& f)
{
    return f.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

bool Playable(const WaveFormat& f)
{
    return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSecond >= kMinRate &&
           f.samplesPerSecond <= kMaxRate;
}

uint32_t Le32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// What PlayWav checks of a RIFF file before SDL's decoder sees it.
struct WavChunks {
    size_t overrunAt = 0;  // size field of the first chunk that runs past the end; 0: none
    uint32_t held = 0;     // the bytes that chunk really has
    uint32_t rate = 0;     // of the first format chunk; 0 without one
};

WavChunks ScanChunks(const uint8_t* bytes, size_t size)
{
    WavChunks scan;
    size_t at = 12;
    while (at < size && size - at >= 8) {
        const uint64_t stated = Le32(bytes + at + 4);
        const size_t held = size - at - 8;
        if (std::memcmp(bytes + at, "fmt ", 4) == 0 && scan.rate == 0 && stated >= 8 && held >= 8)
            scan.rate = Le32(bytes + at + 12);
        if (stated > held) {
            scan.overrunAt = at + 4;
            scan.held = static_cast<uint32_t>(held);
            break;
        }
        // Chunks of odd size are followed by a pad byte.
        at += 8 + static_cast<size_t>(stated) + (stated & 1);
    }
    return scan;
}

}  // namespace

AudioDevice* AudioDevice::Create()
{
    if (!AcquireMixer())
        return nullptr;
    return new AudioDevice();
}

AudioDevice::~AudioDevice()
{
    ReleaseMixer();
}

int AudioDevice::SampleRate() const
{
    return TheMixer().rate;
}

int AudioDevice::Channels() const
{
    return TheMixer().channels;
}

AudioBuffer* AudioDevice::CreateBuffer(const WaveFormat& format, uint64_t size)
{
    if (!Playable(format) || size == 0)
        return nullptr;
    const uint64_t frameSize = format.channels * (format.bitsPerSample / 8u);
    const uint64_t frames = (size + frameSize - 1) / frameSize;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, SourceFormat(format), static_cast<Uint8>(format.channels),
                          static_cast<int>(format.samplesPerSecond), AUDIO_S16SYS,
                          static_cast<Uint8>(TheMixer().channels), TheMixer().rate) < 0 ||
        frames * frameSize * static_cast<uint64_t>(cvt.len_mult) > kMaxConversionBytes)
        return nullptr;
    const int channel = TakeChannel();
    if (channel < 0)
        return nullptr;
    ++TheMixer().users;
    auto* buffer = new AudioBuffer();
    buffer->format = format;
    buffer->channel = channel;
    buffer->source.assign(frames * frameSize, format.bitsPerSample == 8 ? 128 : 0);
    return buffer;
}

void AudioDevice::PlayWav(const uint8_t* bytes, size_t size, bool noStop)
{
    if (noStop && Mix_Playing(kSharedChannel))
        return;
    // Only RIFF WAVE files, as the decoder would take other formats too.
    if (!bytes || size < 12 || size > INT_MAX || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return;
    // The rates of CreateBuffer, so that both modes play the same files. Far
    // below them SDL's resampler sizes its buffers by the ratio of the
    // rates, and a file of a few bytes would ask for gigabytes.
    const WavChunks chunks = ScanChunks(bytes, size);
    if (chunks.rate < kMinRate || chunks.rate > kMaxRate)
        return;
    // SDL's decoder allocates the size a chunk states before it reads the
    // chunk: a chunk that runs past the end is cut to what the file holds,
    // which the decoder then plays as it would have played the cut file.
    std::vector<uint8_t> cut;
    if (chunks.overrunAt) {
        cut.assign(bytes, bytes + size);
        for (int i = 0; i < 4; ++i)
            cut[chunks.overrunAt + i] = static_cast<uint8_t>(chunks.held >> (8 * i));
        bytes = cut.data();
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream)
        return;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (!chunk)
        return;
    if (TheMixer().sharedChunk)
        Mix_FreeChunk(TheMixer().sharedChunk);  // halts the channel first
    TheMixer().sharedChunk = chunk;
    Mix_PlayChannel(kSharedChannel, chunk, 0);
}

bool AudioDevice::Busy() const
{
    return Mix_Playing(-1) > 0;
}

AudioBuffer::~AudioBuffer()
{
    Mix_HaltChannel(channel);
    if (chunk)
        Mix_FreeChunk(chunk);
    TheMixer().channelTaken[static_cast<size_t>(channel)] = false;
    ReleaseMixer();
}

bool AudioBuffer::Lock(uint8_t** data, uint64_t* size)
{
    if (locked)
        return false;
    locked = true;
    *data = source.data();
    *size = source.size();
    return true;
}

bool AudioBuffer::Unlock()
{
    if (!locked)
        return false;
    locked = false;
    // One conversion of the whole buffer (SDL's audio streams lose the tail
    // of a resampled buffer on flush).
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, SourceFormat(format), static_cast<Uint8>(format.channels),
                          static_cast<int>(format.samplesPerSecond), AUDIO_S16SYS,
                          static_cast<Uint8>(TheMixer().channels), TheMixer().rate) < 0)
        return false;
    const size_t workSize = source.size() * static_cast<size_t>(cvt.len_mult);
    std::vector<uint8_t> out(source);
    out.resize(static_cast<size_t>(workSize));
    cvt.buf = out.data();
    cvt.len = static_cast<int>(source.size());
    if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0)
        return false;
    out.resize(static_cast<size_t>(cvt.len_cvt));
    if (chunk) {
        Mix_FreeChunk(chunk);  // halts the channel before its samples go
        chunk = nullptr;
    }
    mixed = std::move(out);
    chunk = Mix_QuickLoad_RAW(mixed.data(), static_cast<Uint32>(mixed.size()));
    return chunk != nullptr;
}

void AudioBuffer::Rewind()
{
    if (chunk && Mix_Playing(channel))
        Mix_PlayChannel(channel, chunk, 0);
}

void AudioBuffer::Play()
{
    if (chunk && !Mix_Playing(channel))
        Mix_PlayChannel(channel, chunk, 0);
}
