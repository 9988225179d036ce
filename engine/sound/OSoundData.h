#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/AudioMixer.h"

// One sound's own play-once buffer, filled from its WAV file's bytes as the
// bank read them: the file is opened once, by the bank. The bytes are read
// by the canonical 44-byte header at fixed offsets; no chunk names are
// checked.
class OSoundData {
public:
    static constexpr uint64_t kHeaderSize = 44;
    static constexpr uint64_t kFormatOffset = 20;
    static constexpr uint64_t kDataSizeOffset = 40;

    std::span<const uint8_t> view;    // the whole file; not owned
    const uint8_t* format = nullptr;  // the format block at offset 20 of view
    uint64_t readPos = kHeaderSize;
    uint32_t dataSize = 0;
    AudioBuffer* buffer = nullptr;  // owned
    AudioDevice* device = nullptr;

    explicit OSoundData(AudioDevice* device);
    ~OSoundData();
    OSoundData(const OSoundData&) = delete;
    OSoundData& operator=(const OSoundData&) = delete;

    // Null when the header is short or the device takes no buffer in its
    // format. The bytes must outlive the sound (the bank keeps both).
    static OSoundData* Create(const std::vector<uint8_t>& file, AudioDevice* device);

    // Looks into the file's bytes; true only when they hold the header and
    // the data size the header states.
    bool ViewFile(std::span<const uint8_t> file);
    bool CreateBuffer(std::span<const uint8_t> file);
    void Fill();
    // Copies up to len bytes of samples from readPos, pads the rest of len
    // with silence (128 for 8-bit sound, else 0) and answers the count copied.
    uint64_t Read(uint8_t* dst, uint64_t len);
    // With interrupt a playing sound starts again; without, it runs on.
    void Play(bool interrupt);
};
