#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/ReadOutcome.h"

// The container of every enciphered data file: the text enciphered with
// LittleEndianDes in CBC mode (all-zero initial vector), then the Crc32 of the
// plain text as 4 little-endian bytes. The last cipher block carries the
// count of plain bytes it holds (0..7) in its byte 7; a text whose length is
// a multiple of 8 gets an extra block of seven random bytes and a zero count,
// so writing one advances the process-wide random sequence by seven draws.
// Key strings: engine/datafile/FileKeys.h.

inline constexpr unsigned crc32Polynomial = 0x04C11DB7;

// Enciphers len bytes of src into dst and returns the cipher length,
// len - len % 8 + 8. When dstCap is smaller than that, returns it and writes
// nothing. A negative or too large len gives -1.
int EncryptBuffer(const void* src, int len, char* dst, int dstCap, const char* key);

// Deciphers the whole 8-byte blocks of src (a trailing partial block is
// ignored) into dst and returns the plain length: 8 x blocks - 8 + the count
// byte. Fewer than 8 bytes: 0, nothing written. dstCap smaller than the
// whole-block length: returns that length and writes nothing. A count byte
// outside 0..7 (damage or the wrong key) gives -1; dst then holds garbage.
int DecryptBuffer(const void* src, int len, char* dst, int dstCap, const char* key);

// Reads and checks a whole container file. On success out holds exactly the
// plain text (binary safe); on any failure (missing, unreadable, damaged,
// wrong key) returns false and leaves out as it was.
bool ReadEncryptedFile(const char* path, std::string& out, const char* key);
// The same read, saying why it failed: Damaged for a container that does
// not check (damage or the wrong key), the file's own outcome otherwise
// (GameFiles::ReadWhole: missing, no regular file, the disk failing).
ReadOutcome ReadEncryptedFileOutcome(const char* path, std::string& out, const char* key);

// The same check on a container already in memory (size bytes of a whole
// file), for readers that hold the bytes themselves.
bool ReadEncryptedBuffer(const void* bytes, size_t size, std::string& out, const char* key);

// Writes data as a container file, whole: the old file stays intact unless
// the new one was written completely. False on any failure.
bool WriteEncryptedFile(const char* path, const std::string& data, const char* key);

// Most-significant-bit-first table CRC, initial value 0xFFFFFFFF, final
// complement; with crc32Polynomial this is CRC-32/BZIP2. The table is kept
// until another polynomial is asked for.
unsigned Crc32(const void* data, int len, unsigned polynomial = crc32Polynomial);

// The block cipher on its own, with one process-wide key.
void DesSetKey(const char* key);
void DesEncryptBlock(uint8_t* block);
void DesDecryptBlock(uint8_t* block);
