/*
 * Produces the sounds in memory and checks the bytes of each as a WAV file: header, length,
 * loudness and difference from the ones before. Each is then written to a scratch directory and
 * loaded into one bank shared by all ids.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/sound/OSound.h"
#include "tests/support/ScratchDir.h"
#include "tools/core/DataSet.h"
#include "tools/core/Producers.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Puts the bytes together lowest first, as WAV stores numbers: 0x22 0x56 gives 0x5622, or 22050.
// Bounds are not checked, so at + size must lie within bytes.
uint32_t Field(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

TEST(SoundSetTest, EveryEffectIsAShortAudibleCanonicalWavThatLoads)
{
    DataSet set;
    ProduceUiSounds(set);
    ScratchDir dir;
    std::filesystem::create_directories(dir.File("wav"));
    OSound bank;
    std::set<std::string> distinct;
    for (int id = 0; id <= 18; ++id) {
        const std::string path = "wav/i" + std::to_string(id) + ".wav";
        SCOPED_TRACE(path);
        ASSERT_EQ(set.Files().count(path), 1u);
        const std::string& wav = set.Files().at(path);
        // Fatal, because the header reads below index without a bounds check.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(Field(wav, 4, 4), wav.size() - 8);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        // PCM, one channel, 16 bits: 2 bytes a frame, so 22050 frames make 44100 bytes a second.
        const struct {
            size_t at;
            int size;
            uint32_t value;
        } header[] = {{16, 4, 16}, {20, 2, 1}, {22, 2, 1}, {24, 4, 22050}, {28, 4, 44100}, {32, 2, 2}, {34, 2, 16}};
        for (const auto& field : header)
            EXPECT_EQ(Field(wav, field.at, field.size), field.value) << "offset " << field.at;
        EXPECT_EQ(wav.substr(36, 4), "data");
        const uint32_t dataSize = Field(wav, 40, 4);
        EXPECT_EQ(dataSize, wav.size() - 44);
        EXPECT_LT(dataSize, 22050u * 2) << "well under a second";

        // The int16_t cast restores the sign; abs works on int, so -32768 gives 32768 without
        // overflow.
        int peak = 0;
        for (size_t at = 44; at + 1 < wav.size(); at += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(Field(wav, at, 2))));
        EXPECT_GT(peak, 8000) << "too quiet to hear";
        EXPECT_TRUE(distinct.insert(wav).second) << "the same sound as another id";

        dir.Write(path, wav);
        EXPECT_TRUE(bank.Load(id, dir.File(path).c_str()));
    }
    EXPECT_EQ(bank.sounds.size(), 19u);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
