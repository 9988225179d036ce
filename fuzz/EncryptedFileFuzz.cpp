// fuzz_encrypted_file: the container reader and the buffer cipher on
// arbitrary bytes. The first byte picks the key string (its value modulo the
// key count) and, with its top bit, whether the file reader also reads the
// bytes from a real file; the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/base/LittleEndian.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratchFile.h"
#include "fuzz/SeedWriter.h"
#include "tests/support/ScratchDir.h"

namespace {

const char* const keys[] = {mainConfigKey, levelFileKey, optionsFileKey, helpFileKey, clipFrameKey};
constexpr int keyCount = sizeof keys / sizeof keys[0];
constexpr unsigned char untouchedByte = 0xA5;

// A buffer of exactly cap bytes on the heap, so that a write past the
// capacity a call was given is caught, filled with a known byte.
std::unique_ptr<char[]> Buffer(int cap)
{
    std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(cap)]);
    std::memset(buffer.get(), untouchedByte, static_cast<size_t>(cap));
    return buffer;
}

bool Untouched(const char* buffer, int cap)
{
    for (int i = 0; i < cap; ++i)
        if (static_cast<unsigned char>(buffer[i]) != untouchedByte)
            return false;
    return true;
}

// DecryptBuffer with capacities around the whole-block length: too small
// ones write nothing, big enough ones all agree. Returns the plain length.
int CheckDecrypt(const uint8_t* cipher, int len, const char* key, std::string& plain)
{
    plain.clear();
    const int whole = len < 8 ? 0 : len - len % 8;
    const int caps[] = {0, whole - 1, whole, whole + 7, len + 8};
    int result = 0;
    bool seen = false;
    for (int cap : caps) {
        if (cap < 0)
            continue;
        std::unique_ptr<char[]> dst = Buffer(cap);
        int r = DecryptBuffer(cipher, len, dst.get(), cap, key);
        if (len < 8 || cap < whole || cap <= 0) {
            FUZZ_CHECK(r == (len < 8 ? 0 : whole));
            FUZZ_CHECK(Untouched(dst.get(), cap));
            continue;
        }
        FUZZ_CHECK(r == -1 || (r >= whole - 8 && r < whole));
        FUZZ_CHECK(Untouched(dst.get() + whole, cap - whole));
        std::string deciphered(dst.get(), static_cast<size_t>(whole));
        if (seen) {
            FUZZ_CHECK(r == result && deciphered == plain);
        } else {
            result = r;
            plain = std::move(deciphered);
            seen = true;
        }
    }
    return len < 8 ? 0 : result;
}

// Whatever the bytes, EncryptBuffer's output deciphers to them, and as a
// container with their CRC it reads back as them.
void CheckRoundTrip(const uint8_t* text, int len, const char* key)
{
    const int out = len - len % 8 + 8;
    std::unique_ptr<char[]> small = Buffer(out - 1);
    FUZZ_CHECK(EncryptBuffer(text, len, small.get(), out - 1, key) == out);
    FUZZ_CHECK(Untouched(small.get(), out - 1));

    std::string file(static_cast<size_t>(out) + 4, '\0');
    FUZZ_CHECK(EncryptBuffer(text, len, file.data(), out, key) == out);
    std::unique_ptr<char[]> plain = Buffer(out);
    FUZZ_CHECK(DecryptBuffer(file.data(), out, plain.get(), out, key) == len);
    FUZZ_CHECK(std::memcmp(plain.get(), text, static_cast<size_t>(len)) == 0);

    unsigned crc = Crc32(text, len);
    for (int i = 0; i < 4; ++i)
        file[static_cast<size_t>(out + i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    std::string back;
    FUZZ_CHECK(ReadEncryptedBuffer(file.data(), file.size(), back, key));
    FUZZ_CHECK(back == std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(len)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const char* key = keys[(data[0] & 0x7F) % keyCount];
    const uint8_t* file = data + 1;
    const size_t fileSize = size - 1;
    const int length = static_cast<int>(fileSize);

    std::string plain;
    CheckDecrypt(file, length, key, plain);

    // The reader accepts exactly the files whose count byte is valid and whose
    // trailer is the CRC of the bytes the count claims, and then gives those.
    bool expected = false;
    if (fileSize >= 4) {
        int claimed = CheckDecrypt(file, length - 4, key, plain);
        expected = claimed >= 0 && Crc32(plain.data(), claimed) == ReadLittleEndian32(file + fileSize - 4);
        plain.resize(expected ? static_cast<size_t>(claimed) : 0);
    }
    std::string out = "untouched";
    bool read = ReadEncryptedBuffer(file, fileSize, out, key);
    FUZZ_CHECK(read == expected);
    FUZZ_CHECK(out == (read ? plain : "untouched"));

    if (data[0] & 0x80) {
        std::string fromFile = "untouched";
        FUZZ_CHECK(WriteWholeFile(FuzzScratchFile("container"), file, fileSize));
        FUZZ_CHECK(ReadEncryptedFile(FuzzScratchFile("container").c_str(), fromFile, key) == read);
        FUZZ_CHECK(fromFile == out);
    }

    CheckRoundTrip(file, length, key);
    return 0;
}

void WriteSeeds(SeedWriter& seeds)
{
    ScratchDir dir;
    const std::string path = dir.File("f.dat");
    std::string binary;
    for (int i = 0; i < 200; ++i)
        binary += static_cast<char>(i * 7);
    // The texts of the container tests: block boundaries, binary bytes, trees.
    // The last one is longer than the file reader's chunk.
    const std::string texts[] = {"", "abcde", "abcdefgh", "abcdefghijklm", binary,
                                 "level = { w=15 }\n", "Game = { Options = { Sound=1 } }\n",
                                 std::string(11001, 'x')};
    for (int k = 0; k < keyCount; ++k) {
        for (const std::string& text : texts) {
            if (WriteEncryptedFile(path.c_str(), text, keys[k]))
                seeds.Add(static_cast<char>(k | (text.size() % 2 ? 0x80 : 0)) + SeedWriter::ReadFile(path));
        }
    }
    // Files too short to hold a block or a CRC.
    for (size_t n : {0, 3, 4, 11})
        seeds.Add(std::string(1, '\x81') + std::string(n, '\0'));
    seeds.Add(std::string(1, '\1') + std::string(7, '\0') + std::string("\0\0\0\1", 4));

    // Every container of the data set, with the key that opens it.
    for (const std::string& file : seeds.DataFiles()) {
        for (int k = 0; k < keyCount; ++k) {
            std::string text;
            if (ReadEncryptedFile(file.c_str(), text, keys[k])) {
                seeds.Add(static_cast<char>(k) + SeedWriter::ReadFile(file));
                break;
            }
        }
    }
}
