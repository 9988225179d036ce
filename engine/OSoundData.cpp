/*
 * Loads a sound file with a fixed-size header into one device buffer and plays it from there.
 * Create drives the load: MapFile checks the stated data size, CreateBuffer turns header fields
 * into a wave format and asks the device for a buffer, and Fill copies the samples in through
 * Read. format points into the opened view, so it holds only while that view stays open.
 */
#include "engine/OSoundData.h"

#include <algorithm>
#include <cstring>

namespace {

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Le32(const uint8_t* p)
{
    // Each byte is widened before its shift: one of 128 or more, promoted to int, would reach the
    // sign bit at << 24.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

OSoundData::OSoundData(AudioDevice* device) : device(device) {}

OSoundData::~OSoundData()
{
    delete buffer;
}

OSoundData* OSoundData::Create(const char* path, AudioDevice* device)
{
    auto* data = new OSoundData(device);
    if (!data->CreateBuffer(path)) {
        delete data;
        return nullptr;
    }
    data->Fill();
    return data;
}

bool OSoundData::MapFile(const char* path)
{
    format = nullptr;
    dataSize = 0;
    if (!view.Open(path))
        return false;
    // 64-bit sum: a stated size near 4 GiB must not wrap past the check.
    if (view.Size() < kHeaderSize ||
        view.Size() < kHeaderSize + Le32(view.Data() + kDataSizeOffset)) {
        view.Close();
        return false;
    }
    format = view.Data() + kFormatOffset;
    readPos = kHeaderSize;
    dataSize = Le32(view.Data() + kDataSizeOffset);
    return true;
}

bool OSoundData::CreateBuffer(const char* path)
{
    if (!device || !MapFile(path))
        return false;
    WaveFormat wave;
    wave.formatTag = Le16(format);
    wave.channels = Le16(format + 2);
    wave.samplesPerSecond = Le32(format + 4);
    wave.averageBytesPerSecond = Le32(format + 8);
    wave.blockAlign = Le16(format + 12);
    wave.bitsPerSample = Le16(format + 14);
    buffer = device->CreateBuffer(wave, dataSize);
    return buffer != nullptr;
}

void OSoundData::Fill()
{
    readPos = kHeaderSize;
    uint8_t* dst = nullptr;
    uint64_t len = 0;
    if (!buffer || !buffer->Lock(&dst, &len))
        return;
    Read(dst, len);
    buffer->Unlock();
}

uint64_t OSoundData::Read(uint8_t* dst, uint64_t len)
{
    // With 1000 data bytes left and len 1200, 1000 are copied, 200 become silence and 1000 is
    // returned.
    const uint64_t end = kHeaderSize + dataSize;
    const uint64_t count = readPos < end ? std::min(len, end - readPos) : 0;
    if (count)
        std::memcpy(dst, view.Data() + readPos, count);
    // Eight-bit samples are unsigned with their midpoint at 128; wider integer samples are signed
    // around 0.
    const uint8_t silence = format && Le16(format + 14) == 8 ? 128 : 0;
    if (len > count)
        std::memset(dst + count, silence, len - count);
    readPos += count;
    return count;
}

void OSoundData::Play(bool interrupt)
{
    if (!buffer)
        return;
    if (interrupt)
        buffer->Rewind();
    buffer->Play();
}
