#include "engine/datafile/SlicedDes.h"

#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/datafile/DesBoxCircuits.h"
#include "engine/datafile/DesTables.h"
#include "engine/datafile/LittleEndianDes.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Each generated circuit on all 64 inputs at once: lane v of the word is
// input v.
TEST(SlicedDes, BoxCircuitsMatchTheTables)
{
    using Box = void (*)(uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t&, uint64_t&,
                         uint64_t&, uint64_t&);
    const Box boxes[8] = {DesBox1<uint64_t>, DesBox2<uint64_t>, DesBox3<uint64_t>, DesBox4<uint64_t>,
                          DesBox5<uint64_t>, DesBox6<uint64_t>, DesBox7<uint64_t>, DesBox8<uint64_t>};
    uint64_t x[6] = {};
    for (int v = 0; v < 64; ++v)
        for (int k = 0; k < 6; ++k)
            x[k] |= uint64_t((v >> k) & 1) << v;
    for (int box = 0; box < 8; ++box) {
        // The outputs are xored in: start from a pattern to see that too.
        uint64_t y[4] = {0x0123456789ABCDEFull, 0, ~uint64_t{0}, 0xF0F0F0F00F0F0F0Full};
        const uint64_t start[4] = {y[0], y[1], y[2], y[3]};
        boxes[box](x[0], x[1], x[2], x[3], x[4], x[5], y[0], y[1], y[2], y[3]);
        for (int v = 0; v < 64; ++v) {
            const int value = substitution[box][(((v >> 4) & 2) | (v & 1)) * 16 + ((v >> 1) & 15)];
            for (int m = 0; m < 4; ++m)
                ASSERT_EQ((y[m] ^ start[m]) >> v & 1, uint64_t((value >> m) & 1))
                    << "box " << box + 1 << " input " << v << " output bit " << m;
        }
    }
}

// Every kernel, the tables alone and the default choice against the
// one-block cipher: random keys and blocks, every count from 0 to 300 (whole
// batches, padded and table-made remainders), at every misalignment, with
// the bytes around the blocks left alone.
TEST(SlicedDes, BatchesAgreeWithTheBlockCipher)
{
    if constexpr (std::endian::native == std::endian::little) {
        ASSERT_FALSE(SlicedDesKernels().empty());
    }
    struct Way {
        std::string name;
        const SlicedDesKernel* kernel;
        bool fastest;
    };
    std::vector<Way> ways = {{"tables", nullptr, false}, {"default", nullptr, true}};
    for (const SlicedDesKernel& kernel : SlicedDesKernels())
        ways.push_back({kernel.name, &kernel, false});

    std::mt19937 random(20261215);
    auto byte = [&] { return static_cast<uint8_t>(random() >> 24); };
    for (const Way& way : ways) {
        for (size_t count = 0; count <= 300; ++count) {
            SCOPED_TRACE(way.name + ", " + std::to_string(count) + " blocks");
            // Bit 0 of each key byte is parity: set, it keeps the string
            // free of NULs without narrowing the keys.
            char key[9] = {};
            for (int i = 0; i < 8; ++i)
                key[i] = static_cast<char>(byte() | 1);
            LittleEndianDes des;
            des.SetKey(key);
            const size_t offset = count % 8;
            std::vector<uint8_t> buffer(offset + 8 * count + 8);
            for (uint8_t& b : buffer)
                b = byte();
            std::vector<uint8_t> expected = buffer;
            for (size_t i = 0; i < count; ++i)
                des.DecryptBlock(expected.data() + offset + 8 * i);

            if (way.fastest)
                des.DecryptBlocks(buffer.data() + offset, count);
            else
                des.DecryptBlocks(buffer.data() + offset, count, way.kernel);
            if (buffer != expected) {
                ADD_FAILURE() << "differs from the block cipher";
                break;
            }
        }
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
