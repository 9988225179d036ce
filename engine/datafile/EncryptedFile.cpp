/*
 * Turns plain text into an enciphered, checksummed container and back, in memory or as a file.
 * Writing takes the checksum of the plain text, enciphers the text block by block with each block
 * chained to the one before, appends the checksum and hands the whole to AtomicFile. Reading runs
 * the other way and fills the caller's string only after the checksum agrees. The buffer functions
 * build their own cipher from the key they are given, while the single-block functions at the end
 * share one that stays keyed between calls.
 */
#include "engine/datafile/EncryptedFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/AtomicFile.h"
#include "engine/base/LittleEndian.h"
#include "engine/datafile/LittleEndianDes.h"
#include "engine/base/Random.h"
#include "engine/base/GameFiles.h"

namespace {

// Keeps a buffer far from int's limit, where the length arithmetic of the
// container would overflow.
constexpr int maxBufferLength = INT_MAX - 64;

// Used only by the three Des functions below, so DesSetKey has to run before a block is enciphered
// or deciphered with a given key.
LittleEndianDes sharedCipher;

void XorBlock(uint8_t* block, const uint8_t* with)
{
    for (int i = 0; i < 8; ++i)
        block[i] ^= with[i];
}

}  // namespace

int EncryptBuffer(const void* src, int len, char* dst, int dstCap, const char* key)
{
    if (len < 0 || len > maxBufferLength)
        return -1;
    // Room for one more block than the full ones: 13 bytes give 13 - 5 + 8 = 16, and 16 bytes give
    // 24.
    int out = len - len % 8 + 8;
    if (dstCap < out)
        return out;

    LittleEndianDes cipher;
    cipher.SetKey(key);
    const uint8_t* plain = static_cast<const uint8_t*>(src);
    uint8_t* cipherText = reinterpret_cast<uint8_t*>(dst);
    // The block buffer doubles as the previous cipher block, so the unused
    // positions of a short last block carry its bytes (zeros for the first).
    uint8_t block[8] = {};
    uint8_t previous[8] = {};
    for (int offset = 0; offset < len; offset += 8) {
        int c = len - offset < 8 ? len - offset : 8;
        std::memcpy(block, plain + offset, static_cast<size_t>(c));
        // A short block fills at most bytes 0..6, so byte 7 is free for the count: with 13 bytes
        // the second block stores 5.
        if (c < 8)
            block[7] = static_cast<uint8_t>(c);
        XorBlock(block, previous);
        cipher.EncryptBlock(block);
        std::memcpy(previous, block, 8);
        std::memcpy(cipherText + offset, block, 8);
    }
    // Also the path of an empty text: the loop above never ran, previous is still zero, and this
    // block is the whole output.
    if (len % 8 == 0) {
        for (int i = 0; i < 7; ++i)
            block[i] = static_cast<uint8_t>(Random::Next());
        block[7] = 0;
        XorBlock(block, previous);
        cipher.EncryptBlock(block);
        std::memcpy(cipherText + out - 8, block, 8);
    }
    return out;
}

int DecryptBuffer(const void* src, int len, char* dst, int dstCap, const char* key)
{
    if (len < 8)
        return 0;
    int whole = len - len % 8;
    if (dstCap < whole || dstCap <= 0)
        return whole;

    LittleEndianDes cipher;
    cipher.SetKey(key);
    const uint8_t* cipherText = static_cast<const uint8_t*>(src);
    uint8_t* plain = reinterpret_cast<uint8_t*>(dst);
    // Runs of blocks are deciphered together (whole batches of the sliced
    // cipher), from a copy so that src and dst may be the same buffer; each
    // plain block is then XORed with the cipher block before it, which the
    // copy keeps in front of the run.
    constexpr int runBlocks = 512;
    uint8_t chain[8 + 8 * runBlocks];
    uint8_t run[8 * runBlocks];
    std::memset(chain, 0, 8);
    for (int offset = 0; offset < whole; offset += 8 * runBlocks) {
        const int bytes = whole - offset < 8 * runBlocks ? whole - offset : 8 * runBlocks;
        std::memcpy(chain + 8, cipherText + offset, static_cast<size_t>(bytes));
        std::memcpy(run, chain + 8, static_cast<size_t>(bytes));
        cipher.DecryptBlocks(run, static_cast<size_t>(bytes / 8));
        for (int i = 0; i < bytes; i += 8) {
            uint64_t a, b;
            std::memcpy(&a, run + i, 8);
            std::memcpy(&b, chain + i, 8);
            a ^= b;
            std::memcpy(plain + offset + i, &a, 8);
        }
        // The run's last cipher block lies at chain + 8 + bytes - 8, and it must be moved to the
        // front before the next run overwrites it.
        std::memcpy(chain, chain + bytes, 8);
    }
    // The writer only ever stores 0..7; anything else would claim bytes that
    // were never deciphered.
    uint8_t count = plain[whole - 1];
    if (count > 7)
        return -1;
    // With 16 cipher bytes and a count of 5 this is 16 - 8 + 5 = 13; a count of 0 drops the last
    // block entirely and gives 8.
    return whole - 8 + count;
}

bool ReadEncryptedFile(const char* path, std::string& out, const char* key)
{
    return ReadEncryptedFileOutcome(path, out, key) == ReadOutcome::Read;
}

ReadOutcome ReadEncryptedFileOutcome(const char* path, std::string& out, const char* key)
{
    if (!path) {
        // No file call is made for a null path, so errno is set here by hand.
        errno = ENOENT;
        return ReadOutcome::Missing;
    }
    std::string file;
    const ReadOutcome read = GameFiles::ReadWhole(path, file);
    if (read != ReadOutcome::Read)
        return read;
    return ReadEncryptedBuffer(file.data(), file.size(), out, key) ? ReadOutcome::Read : ReadOutcome::Damaged;
}

bool ReadEncryptedBuffer(const void* bytes, size_t fileSize, std::string& out, const char* key)
{
    if (!bytes || fileSize < 4 || fileSize > static_cast<size_t>(maxBufferLength))
        return false;
    const uint8_t* file = static_cast<const uint8_t*>(bytes);
    int size = static_cast<int>(fileSize);
    int cipherLength = size - 4;

    // The capacity exceeds the cipher length, so DecryptBuffer cannot answer with a needed size
    // that would be mistaken for a plain length.
    std::vector<char> plain(static_cast<size_t>(size) + 8);
    int length = DecryptBuffer(file, cipherLength, plain.data(), size + 8, key);
    if (length < 0 || length > cipherLength - cipherLength % 8)
        return false;
    // The checksum covers the plain text, so it can be compared only after deciphering.
    if (Crc32(plain.data(), length) != ReadLittleEndian32(file + cipherLength))
        return false;
    out.assign(plain.data(), static_cast<size_t>(length));
    return true;
}

bool WriteEncryptedFile(const char* path, const std::string& data, const char* key)
{
    if (!path || data.size() > static_cast<size_t>(maxBufferLength))
        return false;
    int length = static_cast<int>(data.size());
    unsigned crc = Crc32(data.data(), length);

    // At most 8 bytes of cipher growth plus 4 of checksum: 16 bytes of text become 24 + 4 = 28.
    std::vector<char> file(static_cast<size_t>(length) + 12);
    int cipherLength = EncryptBuffer(data.data(), length, file.data(), length + 8, key);
    if (cipherLength < 0 || cipherLength > length + 8)
        return false;
    for (int i = 0; i < 4; ++i)
        file[static_cast<size_t>(cipherLength + i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return AtomicFile::Write(path, file.data(), static_cast<size_t>(cipherLength) + 4);
}

unsigned Crc32(const void* data, int len, unsigned polynomial)
{
    static uint32_t table[256];
    static uint32_t tablePolynomial = 0;
    static bool tableBuilt = false;
    // The flag is needed besides the polynomial, since a first call with polynomial 0 would
    // otherwise match the initial value and use an unbuilt table.
    if (!tableBuilt || tablePolynomial != polynomial) {
        for (uint32_t i = 0; i < 256; ++i) {
            // The index byte starts at the top because bits leave from the most significant end,
            // matching the crc >> 24 lookup below.
            uint32_t entry = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                entry = (entry & 0x80000000u) ? (entry << 1) ^ polynomial : entry << 1;
            table[i] = entry;
        }
        tablePolynomial = polynomial;
        tableBuilt = true;
    }

    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < len; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xFF];
    // With len 0 the loop is skipped and the result is ~0xFFFFFFFF = 0.
    return ~crc;
}

void DesSetKey(const char* key)
{
    sharedCipher.SetKey(key);
}

void DesEncryptBlock(uint8_t* block)
{
    sharedCipher.EncryptBlock(block);
}

void DesDecryptBlock(uint8_t* block)
{
    sharedCipher.DecryptBlock(block);
}
