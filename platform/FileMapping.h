#pragma once

#include <cstdint>

// A whole regular file mapped read-only into memory.
class FileMapping {
public:
    FileMapping() = default;
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // False for a missing, unreadable, empty or non-regular file.
    bool Open(const char* path);
    void Close();

    const uint8_t* Data() const { return data; }
    uint64_t Size() const { return size; }

private:
    const uint8_t* data = nullptr;
    uint64_t size = 0;
};
