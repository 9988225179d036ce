/*
 * Checks the encrypted container from the inside out: cipher and CRC on known values, then the
 * buffer calls, then files on disk. A container is the text in 8-byte blocks, each xored with the
 * cipher block before it and then enciphered, followed by the CRC of the plain text, low byte
 * first. The last block ends in a count byte, the text length modulo 8, so a text of whole blocks
 * gains one more block. Reading reverses this and changes the caller's string only when count and
 * CRC both hold. File tests share a fixture with a scratch directory and clear the static hooks
 * afterwards.
 */
#include "engine/datafile/EncryptedFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AtomicFile.h"
#include "engine/base/GameFiles.h"
#include "engine/datafile/FileKeys.h"
#include "engine/datafile/LittleEndianDes.h"
#include "engine/base/Random.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Takes two digits at a time, so an odd last digit is dropped; std::stoi throws on a pair such as
// "zz".
std::string FromHex(const char* hex)
{
    std::string bytes;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16));
    return bytes;
}

// Points into the string's own buffer, so the cipher works in place. The pointer holds only until
// the string is resized or destroyed.
uint8_t* Bytes(std::string& s)
{
    return reinterpret_cast<uint8_t*>(s.data());
}

// Vectors of the little-endian-halves variant; the zero one is the
// published check value, standard DES would give 8CA64DE9C1B123A7 there.
struct DesVector {
    const char* key;
    const char* plainHex;
    const char* cipherHex;
};

const DesVector desVectors[] = {
    {"\0\0\0\0\0\0\0\0", "0000000000000000", "329a716b434ec8da"},
    {"KoRTex58", "5a6f72626c617432", "bd747477be4d6ad2"},
    {"HsLpqroV", "5a6f72626c617432", "01033e79e3bdaba2"},
    {"90637215", "5a6f72626c617432", "7c7fa0adb6ca0d67"},
    {"ZPorkFin", "5a6f72626c617432", "40ee5ef6f152ff39"},
    {"WortLink", "5a6f72626c617432", "4d72efecfe8d1e0f"},
    // "KoRTex58" with every parity bit flipped: the same key.
    {"JnSUdy49", "5a6f72626c617432", "bd747477be4d6ad2"},
};

TEST(LittleEndianDes, KnownVectorsBothWays)
{
    for (const DesVector& v : desVectors) {
        SCOPED_TRACE(v.cipherHex);
        // Nine zeroed bytes leave a terminator behind the eight that memcpy copies by count,
        // whatever their values.
        char key[9] = {};
        std::memcpy(key, v.key, 8);
        LittleEndianDes des;
        des.SetKey(key);
        std::string block = FromHex(v.plainHex);
        des.EncryptBlock(Bytes(block));
        EXPECT_EQ(block, FromHex(v.cipherHex));
        // Works on the result of the encryption above, in the same buffer, so both directions are
        // held to the table and to each other.
        des.DecryptBlock(Bytes(block));
        EXPECT_EQ(block, FromHex(v.plainHex));
    }
}

TEST(Crc32, Bzip2CheckValueAndTableRebuild)
{
    EXPECT_EQ(Crc32("123456789", 9), 0xFC891918u);
    EXPECT_EQ(Crc32("", 0), 0u);
    // Another polynomial must not reuse the cached table, nor leave it behind.
    unsigned other = Crc32("123456789", 9, 0x1EDC6F41);
    EXPECT_NE(other, 0xFC891918u);
    // The other polynomial is asked twice in a row and must repeat itself; going back to the
    // default on the next line forces one more change of table.
    EXPECT_EQ(Crc32("123456789", 9, 0x1EDC6F41), other);
    EXPECT_EQ(Crc32("123456789", 9), 0xFC891918u);
}

class EncryptedFileTest : public testing::Test {
protected:
    // gtest builds a new fixture object for each test, so no test sees the files of another.
    ScratchDir dir;
    std::string Path(const char* name = "f.dat") const { return dir.File(name); }
    // The hooks are static and outlive the fixture. Clearing them here also covers a test that a
    // failed ASSERT leaves early, which would otherwise hand its hook to the next test.
    void TearDown() override
    {
        AtomicFile::SetBeforeRenameHook(nullptr);
        GameFiles::SetBeforeReadHook(nullptr);
    }
};

// The size follows from the length as (length / 8 + 1) * 8 + 4: 13 gives two blocks and the CRC,
// 20 bytes. Random numbers are drawn only when the length is a multiple of 8, since the extra
// block then has seven bytes to fill.
struct ContainerCase {
    int length;
    size_t fileSize;
    bool drawsRandom;
};

TEST_F(EncryptedFileTest, ContainerSizesCountsAndRandomDraws)
{
    const ContainerCase cases[] = {{0, 12, true}, {5, 12, false}, {8, 20, true}, {13, 20, false}};
    for (const ContainerCase& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text;
        for (int i = 0; i < c.length; ++i)
            text += static_cast<char>('a' + i);

        // Works out the expected generator state by drawing seven numbers from the same seed, or
        // none. The seed is then set again so that the writer starts from the same point.
        Random::SetState(777);
        for (int i = 0; c.drawsRandom && i < 7; ++i)
            Random::Next();
        uint32_t expectedState = Random::State();
        Random::SetState(777);
        ASSERT_TRUE(WriteEncryptedFile(Path().c_str(), text, levelFileKey));
        EXPECT_EQ(Random::State(), expectedState);

        std::string file = dir.Read("f.dat");
        ASSERT_EQ(file.size(), c.fileSize);
        // The CRC covers the plain text alone: neither the filler and count byte nor the cipher
        // bytes enter it.
        unsigned crc = Crc32(text.data(), c.length);
        std::string trailer = file.substr(file.size() - 4);
        EXPECT_EQ(trailer, std::string({char(crc & 0xFF), char((crc >> 8) & 0xFF), char((crc >> 16) & 0xFF), char(crc >> 24)}));

        std::vector<char> plain(file.size());
        int cipherLength = static_cast<int>(file.size()) - 4;
        EXPECT_EQ(DecryptBuffer(file.data(), cipherLength, plain.data(), cipherLength, levelFileKey), c.length);
        EXPECT_EQ(plain[static_cast<size_t>(cipherLength) - 1], c.length % 8);
        // The unused positions of a short last block repeat the cipher block
        // before it (zeros when there is none).
        for (int i = c.length % 8; c.length % 8 != 0 && i < 7; ++i) {
            // For length 13 the last block starts at 8 and its filler is positions 13 and 14,
            // which must equal file bytes 5 and 6. For length 5 there is one block, and positions
            // 5 and 6 are zero.
            size_t at = static_cast<size_t>(cipherLength - 8 + i);
            EXPECT_EQ(plain[at], cipherLength >= 16 ? file[at - 8] : '\0') << "position " << i;
        }

        // Starts with old content to show that a successful read replaces the string and does not
        // append to it.
        std::string back = "old";
        ASSERT_TRUE(ReadEncryptedFile(Path().c_str(), back, levelFileKey));
        EXPECT_EQ(back, text);
    }
}

TEST_F(EncryptedFileTest, EmptyTextIsTwelveBytesWithZeroCrc)
{
    ASSERT_TRUE(WriteEncryptedFile(Path().c_str(), "", optionsFileKey));
    std::string file = dir.Read("f.dat");
    ASSERT_EQ(file.size(), 12u);
    // The CRC of no bytes is 0, so the four bytes after the single block are zero.
    EXPECT_EQ(file.substr(8), std::string(4, '\0'));
    std::string back = "x";
    EXPECT_TRUE(ReadEncryptedFile(Path().c_str(), back, optionsFileKey));
    EXPECT_EQ(back, "");
}

TEST_F(EncryptedFileTest, SameEightByteTextTwiceGivesTwoFilesOneText)
{
    const std::string text = "12345678";
    ASSERT_TRUE(WriteEncryptedFile(Path("a").c_str(), text, helpFileKey));
    ASSERT_TRUE(WriteEncryptedFile(Path("b").c_str(), text, helpFileKey));
    // Both files start with the same cipher block, because the chain starts from zeros. The
    // difference comes from the random filler in the second block, which holds no text.
    EXPECT_NE(dir.Read("a"), dir.Read("b"));
    std::string a, b;
    ASSERT_TRUE(ReadEncryptedFile(Path("a").c_str(), a, helpFileKey));
    ASSERT_TRUE(ReadEncryptedFile(Path("b").c_str(), b, helpFileKey));
    EXPECT_EQ(a, text);
    EXPECT_EQ(b, text);
}

TEST_F(EncryptedFileTest, BinaryTextRoundTrips)
{
    std::string text;
    // 7 is odd, so i * 7 modulo 256 passes through all 256 byte values, NUL included. The length
    // of 1000 is also a multiple of 8, which brings in the extra block.
    for (int i = 0; i < 1000; ++i)
        text += static_cast<char>(i * 7);
    ASSERT_TRUE(WriteEncryptedFile(Path().c_str(), text, mainConfigKey));
    std::string back;
    ASSERT_TRUE(ReadEncryptedFile(Path().c_str(), back, mainConfigKey));
    EXPECT_EQ(back, text);
}

TEST_F(EncryptedFileTest, AnyFlippedBitFails)
{
    ASSERT_TRUE(WriteEncryptedFile(Path().c_str(), "level = { w=15 }\n", levelFileKey));
    const std::string good = dir.Read("f.dat");
    // The text has 17 characters, so the file is 24 cipher bytes and 4 CRC bytes, 224 bits in all.
    // A flip in the cipher part scrambles its own block and flips the same bit in the block after
    // it; a flip in the last four bytes alters the stored CRC.
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string bad = good;
        bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (1 << (bit % 8)));
        dir.Write("f.dat", bad);
        std::string out = "untouched";
        EXPECT_FALSE(ReadEncryptedFile(Path().c_str(), out, levelFileKey)) << "bit " << bit;
        EXPECT_EQ(out, "untouched");
    }
}

TEST_F(EncryptedFileTest, KeysActAsTheirFirstEightCharacters)
{
    struct KeyCase {
        const char* writeKey;
        const char* readKey;
        bool reads;
    };
    // Characters past the eighth make no difference. The key ending in 7 has to differ from the
    // one ending in 8 in more than the parity bit: 0x37 and 0x38 differ in four bits, while a 9 in
    // that place (0x39) would be the same key.
    const KeyCase cases[] = {
        {mainConfigKey, "KoRTex58", true},
        {mainConfigKey, "KoRTex58-anything", true},
        {levelFileKey, "HsLpqroV", true},
        {mainConfigKey, "KoRTex57", false},
        {levelFileKey, optionsFileKey, false},
        {optionsFileKey, helpFileKey, false},
        {helpFileKey, mainConfigKey, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.writeKey) + " / " + c.readKey);
        ASSERT_TRUE(WriteEncryptedFile(Path().c_str(), "Game = { Options = { Sound=1 } }\n", c.writeKey));
        std::string out;
        EXPECT_EQ(ReadEncryptedFile(Path().c_str(), out, c.readKey), c.reads);
    }
}

TEST_F(EncryptedFileTest, ShortAndMissingFiles)
{
    struct ShortCase {
        std::string bytes;
        bool reads;
    };
    // The last four bytes are taken as the CRC, so fewer than four fail. With 4 or 11 bytes no
    // whole block comes before it: the text is empty and passes only with a CRC of 0, which the
    // last row breaks with a final byte of 1.
    const ShortCase cases[] = {
        {"", false},
        {"x", false},
        {std::string(3, '\0'), false},
        {std::string(4, '\0'), true},
        {std::string(11, '\0'), true},
        {std::string(7, '\0') + std::string("\0\0\0\1", 4), false},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        dir.Write("f.dat", c.bytes);
        std::string out = "untouched";
        EXPECT_EQ(ReadEncryptedFile(Path().c_str(), out, levelFileKey), c.reads);
        EXPECT_EQ(out, c.reads ? "" : "untouched");
        EXPECT_EQ(ReadEncryptedFileOutcome(Path().c_str(), out, levelFileKey),
                  c.reads ? ReadOutcome::Read : ReadOutcome::Damaged);
    }
    std::string out;
    EXPECT_FALSE(ReadEncryptedFile(Path("missing").c_str(), out, levelFileKey));
    // The scratch directory itself is passed as the file name: it exists but cannot be read as a
    // file, which the outcome keeps apart from a missing one.
    EXPECT_FALSE(ReadEncryptedFile(dir.Path().c_str(), out, levelFileKey));
    EXPECT_EQ(ReadEncryptedFileOutcome(Path("missing").c_str(), out, levelFileKey), ReadOutcome::Missing);
    EXPECT_EQ(ReadEncryptedFileOutcome(dir.Path().c_str(), out, levelFileKey), ReadOutcome::NotAFile);
}

// A whole container the disk fails to give back is no damaged one.
TEST_F(EncryptedFileTest, AFailingReadIsTheDisksNotTheFiles)
{
    ASSERT_TRUE(WriteEncryptedFile(Path().c_str(), "level text", levelFileKey));
    // Returning false makes the step fail, so opening still works and only the read itself breaks.
    // errno is set in the hook to stand for the error the disk would report.
    GameFiles::SetBeforeReadHook([](const char*, GameFiles::ReadStep step) {
        errno = EIO;
        return step != GameFiles::ReadStep::Read;
    });
    std::string out = "untouched";
    // Cleared first, so that the EIO checked below must come from the failed read.
    errno = 0;
    EXPECT_EQ(ReadEncryptedFileOutcome(Path().c_str(), out, levelFileKey), ReadOutcome::DiskFailed);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(out, "untouched");
    // The same bytes read well once the hook is gone, which shows that the file was whole all
    // along.
    GameFiles::SetBeforeReadHook(nullptr);
    EXPECT_EQ(ReadEncryptedFileOutcome(Path().c_str(), out, levelFileKey), ReadOutcome::Read);
    EXPECT_EQ(out, "level text");
}

TEST_F(EncryptedFileTest, BufferReaderAgreesWithTheFileReader)
{
    ASSERT_TRUE(WriteEncryptedFile(Path().c_str(), "level = { w=15 }\n", levelFileKey));
    const std::string good = dir.Read("f.dat");
    std::string flipped = good;
    flipped[3] = static_cast<char>(flipped[3] ^ 0x10);
    // These are a whole container, one with a flipped cipher bit, one cut by a byte so that the
    // CRC is taken from the wrong place, and the short lengths around four bytes and one block.
    const std::string cases[] = {good, flipped, good.substr(0, good.size() - 1), std::string(3, '\0'),
                                 std::string(4, '\0'), std::string(11, '\0')};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        dir.Write("f.dat", bytes);
        std::string fromFile = "untouched";
        std::string fromBuffer = "untouched";
        bool fileRead = ReadEncryptedFile(Path().c_str(), fromFile, levelFileKey);
        EXPECT_EQ(ReadEncryptedBuffer(bytes.data(), bytes.size(), fromBuffer, levelFileKey), fileRead);
        EXPECT_EQ(fromBuffer, fromFile);
    }
    // The loop only shows that both readers agree, which they would also do if both failed. This
    // pins the text itself.
    std::string out = "untouched";
    EXPECT_TRUE(ReadEncryptedBuffer(good.data(), good.size(), out, levelFileKey));
    EXPECT_EQ(out, "level = { w=15 }\n");
    EXPECT_FALSE(ReadEncryptedBuffer(nullptr, 12, out, levelFileKey));
}

TEST(EncryptBuffer, CapacityAndPartialBlocks)
{
    char dst[32];
    std::memset(dst, 0x55, sizeof dst);
    // With too little room the call returns the size it needs and writes nothing: 5 bytes need 8,
    // and 8 bytes need 16 because of the extra block. The 0x55 pattern shows that dst is
    // untouched.
    EXPECT_EQ(EncryptBuffer("abcde", 5, dst, 7, clipFrameKey), 8);
    EXPECT_EQ(EncryptBuffer("abcdefgh", 8, dst, 15, clipFrameKey), 16);
    EXPECT_EQ(std::string(dst, sizeof dst), std::string(sizeof dst, '\x55'));
    EXPECT_EQ(EncryptBuffer("x", -1, dst, 32, clipFrameKey), -1);

    ASSERT_EQ(EncryptBuffer("abcde", 5, dst, 8, clipFrameKey), 8);
    // 15 bytes: the whole first block is read, the trailing 7 ignored.
    char plain[24];
    std::memset(plain, 0x55, sizeof plain);
    // The return value has two meanings. When the capacity is below the whole-block size, here 7
    // against 8, it is the room needed and nothing is written; otherwise it is the text length.
    EXPECT_EQ(DecryptBuffer(dst, 15, plain, 7, clipFrameKey), 8);
    EXPECT_EQ(plain[0], '\x55');
    EXPECT_EQ(DecryptBuffer(dst, 7, plain, 24, clipFrameKey), 0);
    EXPECT_EQ(plain[0], '\x55');
    EXPECT_EQ(DecryptBuffer(dst, 15, plain, 24, clipFrameKey), 5);
    EXPECT_EQ(std::string(plain, 5), "abcde");
    EXPECT_EQ(std::string(plain + 8, 16), std::string(16, '\x55'));
}

// Enciphers three plain blocks by hand, so the last block can carry a count
// byte that no writer makes.
std::string HandMadeCipher(std::string plain, const char* key)
{
    // The key is set apart from any cipher object, so this call must come before DesEncryptBlock.
    // The length of plain has to be a multiple of 8, or the last block would run past the string.
    DesSetKey(key);
    uint8_t previous[8] = {};
    for (size_t offset = 0; offset < plain.size(); offset += 8) {
        uint8_t* block = Bytes(plain) + offset;
        // The xor comes before the encryption, and previous then takes the enciphered block. The
        // first block is xored with zeros.
        for (int i = 0; i < 8; ++i)
            block[i] ^= previous[i];
        DesEncryptBlock(block);
        std::memcpy(previous, block, 8);
    }
    return plain;
}

// Whole blocks are deciphered several at a time and in runs: every length
// around those groupings, into another buffer and in place, must give what
// the one-block cipher chained by hand gave.
TEST(DecryptBuffer, MatchesTheBlockCipherChainedByHand)
{
    for (int blocks : {1, 3, 4, 5, 63, 64, 65, 129, 200, 256, 300, 511, 512, 513, 1100}) {
        std::string plain(static_cast<size_t>(blocks) * 8, '\0');
        for (size_t i = 0; i < plain.size(); ++i)
            plain[i] = static_cast<char>(i * 37 + i / 8);
        // The last byte is the count and must lie in 0 to 7, or the call would return -1. With 3,
        // one block gives a length of 3 and four blocks give 27.
        plain.back() = 3;
        std::string cipher = HandMadeCipher(plain, levelFileKey);
        const int expected = blocks * 8 - 8 + 3;
        std::string out(plain.size(), '\0');
        EXPECT_EQ(DecryptBuffer(cipher.data(), static_cast<int>(cipher.size()), out.data(), static_cast<int>(out.size()), levelFileKey), expected) << blocks;
        EXPECT_EQ(out, plain) << blocks;
        // In place, each cipher block is overwritten by its plain text although the next block
        // still needs it for the xor. This call comes last because it destroys cipher.
        EXPECT_EQ(DecryptBuffer(cipher.data(), static_cast<int>(cipher.size()), cipher.data(), static_cast<int>(cipher.size()), levelFileKey), expected) << blocks;
        EXPECT_EQ(cipher, plain) << blocks << " in place";
    }
}

TEST_F(EncryptedFileTest, CountByteOutsideZeroToSevenIsRefused)
{
    // Each file carries the CRC of the bytes its count claims (as far as they
    // exist), so where the claim lies inside the 24 deciphered bytes (8 claims
    // all 24, 0xF8 = -8 claims 8) only the count check can refuse it.
    struct CountCase {
        uint8_t count;
        int claimed;
    };
    const CountCase cases[] = {{8, 24}, {9, 25}, {0x7F, 24}, {0x80, 0}, {0xF8, 8}, {0xF9, 9}, {0xFF, 15}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(int{c.count});
        // 23 characters and the count byte make exactly three blocks. The text length is 16 plus
        // the count, taken as signed where the claim is below 16.
        std::string plain = "0123456789abcdefXYZ1234";
        plain += static_cast<char>(c.count);
        std::string file = HandMadeCipher(plain, levelFileKey);

        std::vector<char> out(64, 0);
        EXPECT_EQ(DecryptBuffer(file.data(), 24, out.data(), 64, levelFileKey), -1);

        // HandMadeCipher works on a copy, so plain still holds the plain bytes. The cap keeps the
        // claim of 25 from reading past its 24 bytes.
        unsigned crc = Crc32(plain.data(), c.claimed > 24 ? 24 : c.claimed);
        for (int i = 0; i < 4; ++i)
            file += static_cast<char>((crc >> (8 * i)) & 0xFF);
        dir.Write("f.dat", file);
        std::string text = "untouched";
        EXPECT_FALSE(ReadEncryptedFile(Path().c_str(), text, levelFileKey));
        EXPECT_EQ(text, "untouched");
    }
}

TEST_F(EncryptedFileTest, HandMadeCipherWithValidCountReads)
{
    // The same construction with a count of 3 is a proper container: the
    // test above fails for the count alone.
    std::string plain = "0123456789abcdefXYZ1234";
    plain += '\3';
    std::string file = HandMadeCipher(plain, levelFileKey);
    // Two whole blocks and a count of 3 make 19 bytes, up to and including the Z.
    unsigned crc = Crc32(plain.data(), 19);
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>((crc >> (8 * i)) & 0xFF);
    dir.Write("f.dat", file);
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(Path().c_str(), text, levelFileKey));
    EXPECT_EQ(text, "0123456789abcdefXYZ");
}

TEST_F(EncryptedFileTest, InterruptedWriteLeavesTheOldFileReadable)
{
    ASSERT_TRUE(WriteEncryptedFile(Path().c_str(), "old text", optionsFileKey));
    // Returning false stops the write after the new content is made but before it takes the old
    // file's name.
    AtomicFile::SetBeforeRenameHook([](const char*) { return false; });
    EXPECT_FALSE(WriteEncryptedFile(Path().c_str(), "new text, never renamed", optionsFileKey));
    AtomicFile::SetBeforeRenameHook(nullptr);

    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(Path().c_str(), text, optionsFileKey));
    EXPECT_EQ(text, "old text");
    // The directory holds the old file alone, so the failed write has also removed its temporary
    // file.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"f.dat"});
    EXPECT_FALSE(WriteEncryptedFile(dir.File("no/such/dir.dat").c_str(), "x", optionsFileKey));
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
