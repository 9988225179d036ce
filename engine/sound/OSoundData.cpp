/*
 * Turns the bytes of a WAV file into a filled device buffer and plays it. Create runs the whole
 * path: CreateBuffer has ViewFile check the bytes and builds the wave format from them, then Fill
 * locks the buffer and lets Read copy the samples in. The view and the format pointer point into
 * the caller's bytes, which Read still uses.
 */
#include "engine/sound/OSoundData.h"

#include <algorithm>
#include <cstring>

#include "engine/base/LittleEndian.h"

OSoundData::OSoundData(AudioDevice* device) : device(device) {}

OSoundData::~OSoundData()
{
    delete buffer;
}

OSoundData* OSoundData::Create(const std::vector<uint8_t>& file, AudioDevice* device)
{
    auto* data = new OSoundData(device);
    if (!data->CreateBuffer(file)) {
        delete data;
        return nullptr;
    }
    data->Fill();
    return data;
}

bool OSoundData::ViewFile(std::span<const uint8_t> file)
{
    // Cleared before the check, so that a refused file leaves no format pointer and no data size
    // from an earlier one.
    view = {};
    format = nullptr;
    dataSize = 0;
    // 64-bit sum: a stated size near 4 GiB must not wrap past the check.
    if (file.size() < kHeaderSize || file.size() < kHeaderSize + ReadLittleEndian32(file.data() + kDataSizeOffset))
        return false;
    view = file;
    format = view.data() + kFormatOffset;
    readPos = kHeaderSize;
    dataSize = ReadLittleEndian32(view.data() + kDataSizeOffset);
    return true;
}

bool OSoundData::CreateBuffer(std::span<const uint8_t> file)
{
    if (!device || !ViewFile(file))
        return false;
    WaveFormat wave;
    wave.formatTag = ReadLittleEndian16(format);
    wave.channels = ReadLittleEndian16(format + 2);
    wave.samplesPerSecond = ReadLittleEndian32(format + 4);
    wave.averageBytesPerSecond = ReadLittleEndian32(format + 8);
    wave.blockAlign = ReadLittleEndian16(format + 12);
    wave.bitsPerSample = ReadLittleEndian16(format + 14);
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
    const uint64_t end = kHeaderSize + dataSize;
    // With 1000 bytes of data and len 1200, the first call copies 1000 and pads 200; readPos is
    // then 1044, the end, so a further call copies nothing and writes silence only.
    const uint64_t count = readPos < end ? std::min(len, end - readPos) : 0;
    if (count)
        std::memcpy(dst, view.data() + readPos, count);
    const uint8_t silence = format && ReadLittleEndian16(format + 14) == 8 ? 128 : 0;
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
