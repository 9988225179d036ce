/*
 * Hands out a clip file's bytes in order, from memory or an open FILE; ReadInt rests on Take,
 * which checks Remaining before the buffer grows, so an oversized length fails without allocating.
 */
#include "engine/clip/ClipFileReader.h"

#include <sys/stat.h>

#include "engine/base/LittleEndian.h"

ClipFileReader::ClipFileReader(const void* data, size_t bytes)
    : memory(static_cast<const uint8_t*>(data)), size(data ? bytes : 0)
{
}

ClipFileReader::ClipFileReader(FILE* f)
    : file(f)
{
    struct stat info;
    // For anything but a regular, non-empty file both counts stay 0, so Remaining gives 0. Reading
    // starts at the FILE's current offset, not at its beginning.
    if (file && fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        long at = std::ftell(file);
        if (at >= 0 && at <= info.st_size) {
            size = static_cast<uint64_t>(info.st_size);
            position = static_cast<uint64_t>(at);
        }
    }
}

const uint8_t* ClipFileReader::Take(size_t n)
{
    static const uint8_t nothing = 0;
    if (n > Remaining())
        return nullptr;
    // A null result means failure, so zero bytes need a real address to point at.
    if (n == 0)
        return &nothing;
    if (memory) {
        const uint8_t* at = memory + position;
        position += n;
        return at;
    }
    buffer.resize(n);
    if (std::fread(buffer.data(), 1, n, file) != n) {
        // The file changed under us: nothing more is read from it.
        size = position;
        return nullptr;
    }
    position += n;
    return buffer.data();
}

bool ClipFileReader::ReadInt(int32_t* value)
{
    const uint8_t* bytes = Take(4);
    if (!bytes)
        return false;
    *value = IntAt(bytes);
    return true;
}

int32_t ClipFileReader::IntAt(const uint8_t* b)
{
    return static_cast<int32_t>(ReadLittleEndian32(b));
}
