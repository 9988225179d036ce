#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Sequential reading of a clip file, from an open FILE or from memory, with
// the count of bytes left so that lengths read from the file can be checked
// before anything is allocated for them.
class ClipFileReader {
public:
    // Memory mode: the block must outlive the reader.
    ClipFileReader(const void* data, size_t size);
    // File mode: the reader does not close the file. A file whose size
    // cannot be found reads as empty.
    explicit ClipFileReader(FILE* file);
    ClipFileReader(const ClipFileReader&) = delete;
    ClipFileReader& operator=(const ClipFileReader&) = delete;

    uint64_t Remaining() const { return size - position; }
    // The next n bytes in one read, or null (nothing consumed) when fewer
    // are left. The bytes stay valid until the next call.
    const uint8_t* Take(size_t n);
    // The next little-endian int32; false when fewer than 4 bytes are left.
    bool ReadInt(int32_t* value);

    static int32_t IntAt(const uint8_t* bytes);

private:
    FILE* file = nullptr;
    const uint8_t* memory = nullptr;
    uint64_t size = 0;
    uint64_t position = 0;
    std::vector<uint8_t> buffer;   // file mode
};
