/*
 * Keeps whole WAV files in memory by id and plays them along one of two paths. In DirectSound mode
 * a sound plays on its own OSoundData, built from its bytes on the bank's device; otherwise Play
 * hands the raw bytes to a shared channel. Switching modes builds or drops the buffers but keeps
 * the bytes, so loaded sounds survive.
 */
#include "engine/sound/OSound.h"

#include <cstdio>

#include <sys/stat.h>

#include "engine/base/GameFiles.h"

OSound::~OSound()
{
    // Buffers go before the device they were created on.
    sounds.clear();
    if (mode == DirectSound)
        ReleaseDirectSound();
    delete playSoundDevice;
}

bool OSound::SetDirectSound(void* /*window*/, int requested)
{
    const SoundMode wanted = requested == PlaySound ? PlaySound : DirectSound;
    if (wanted == mode)
        return true;
    // The modes differ at this point, so leaving DirectSound can only mean PlaySound was
    // requested.
    if (mode == DirectSound) {
        ReleaseDirectSound();
        mode = PlaySound;
        return true;
    }
    mode = PlaySound;
    device = AudioDevice::Create();
    if (!device)
        return false;
    for (auto& [id, info] : sounds)
        info.soundData.reset(OSoundData::Create(info.bytes, device));
    mode = DirectSound;
    return true;
}

bool OSound::Load(int id, const char* path)
{
    if (!path)
        return false;
    // One open, which takes only a regular file within its size limit and
    // never waits (a FIFO put in its place); the length is the opened file's.
    std::FILE* file = GameFiles::Open(path, "rb");
    if (!file)
        return false;
    struct stat st {};
    if (::fstat(::fileno(file), &st) != 0) {
        std::fclose(file);
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    const bool read = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!read)
        return false;

    WavInfoStruct& info = sounds[id];
    // The old buffer looks into the old bytes, so it is dropped before they are replaced.
    info.soundData.reset();
    info.path = path;
    info.bytes = std::move(bytes);
    if (mode == DirectSound)
        info.soundData.reset(OSoundData::Create(info.bytes, device));
    return true;
}

void OSound::Play(int id, bool interrupt)
{
    if (!enabled)
        return;
    if (onPlay)
        onPlay(id, interrupt);
    const auto found = sounds.find(id);
    if (found == sounds.end())
        return;
    WavInfoStruct& info = found->second;
    if (mode == DirectSound && device && info.soundData) {
        info.soundData->Play(interrupt);
        return;
    }
    // Also reached in DirectSound mode by a sound without a buffer, which then uses the bank's own
    // device.
    if (AudioDevice* shared = SharedChannelDevice())
        shared->PlayWav(info.bytes.data(), info.bytes.size(), !interrupt);
}

void OSound::ReleaseDirectSound()
{
    for (auto& [id, info] : sounds)
        info.soundData.reset();
    delete device;
    device = nullptr;
}

AudioDevice* OSound::SharedChannelDevice()
{
    if (device)
        return device;
    if (!playSoundDevice && !playSoundDeviceTried) {
        playSoundDeviceTried = true;
        playSoundDevice = AudioDevice::Create();
    }
    return playSoundDevice;
}
