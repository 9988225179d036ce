#pragma once

#include <cstdint>

#include "platform/AudioMixer.h"
#include "platform/FileMapping.h"

// One sound's own play-once buffer, filled from its WAV file. The file is
// read by the canonical 44-byte header at fixed offsets; no chunk names are
// checked.
class OSoundData {
public:
    static constexpr uint64_t kHeaderSize = 44;
    static constexpr uint64_t kFormatOffset = 20;
    static constexpr uint64_t kDataSizeOffset = 40;

    FileMapping view;
    const uint8_t* format = nullptr;  // the format block at offset 20 of view
    uint64_t readPos = kHeaderSize;
    uint32_t dataSize = 0;
    AudioBuffer* buffer = nullptr;  // owned
    AudioDevice* device = nullptr;

    explicit OSoundData(AudioDevice* device);
    ~OSoundData();
    OSoundData(const OSoundData&) = delete;
    OSoundData& operator=(const OSoundData&) = delete;

    // Null when the file cannot be mapped, its header is short or the device
    // takes no buffer in its format.
    static OSoundData* Create(const char* path, AudioDevice* device);

    // Maps the file; true only when it holds the header and the data size
    // the header states.
    bool MapFile(const char* path);
    bool CreateBuffer(const char* path);
    void Fill();
    // Copies up to len bytes of samples from readPos, pads the rest of len
    // with silence (128 for 8-bit sound, else 0) and answers the count copied.
    uint64_t Read(uint8_t* dst, uint64_t len);
    // With interrupt a playing sound starts again; without, it runs on.
    void Play(bool interrupt);
};
