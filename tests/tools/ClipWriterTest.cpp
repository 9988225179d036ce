/*
 * Checks the bytes ClipWriter produces, by two routes. The first test computes offsets by hand and
 * compares fields in place, which pins down the layout without help from the walker. The JPEG and
 * surface tests pass the bytes through WalkClipFile and look at the values it returns. The last
 * one expects no bytes at all, but an exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

#include "tests/tools/ClipFileWalk.h"
#include "tools/art/ClipWriter.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Does no bounds check, so the caller must have established the size first.
int32_t IntAt(const std::string& bytes, size_t at)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(bits);
}

// A picture whose every pixel differs: colour 0xRRGGBB = (x, y, 0x40).
Raster Gradient(int width, int height)
{
    // Pixel (0, 1) gets 0x002840, which a file in blue, green, red order holds as 40 28 00.
    Raster image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetColour(x, y, (x * 40) << 16 | (y * 40) << 8 | 0x40);
    return image;
}

// The width and height a JPEG file declares.
std::pair<int, int> JpegSize(const std::string& jpeg)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before the decompressor is created. Its standard handler
    // ends the process on a fatal error, so a broken JPEG stops the run instead of failing one
    // expectation.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from the string's memory, which must stay alive until the destroy
    // call.
    jpeg_mem_src(&cinfo, reinterpret_cast<unsigned char*>(const_cast<char*>(jpeg.data())),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    const std::pair<int, int> size{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
    jpeg_destroy_decompress(&cinfo);
    return size;
}

TEST(ClipWriterTest, RawImagesAndFramesLandAtTheirOffsets)
{
    Raster plain = Gradient(3, 2);
    Raster masked = Gradient(2, 2);
    masked.mask = {0, 64, 128, 255};
    ClipWriter writer;
    ASSERT_EQ(writer.AddImage(plain), 0);
    ASSERT_EQ(writer.AddImage(masked), 1);
    // The initialisers start with image and colour key and end with the offsets, while the file
    // puts the offsets first; the array first below is in file order.
    writer.AddSequence({{0, 0x123456, 1, 7, 8, -3, 4}, {1}, {0, kTopLeftColourKey, 3, 2, -1}});
    const std::string bytes = writer.Bytes();

    // 12 signature bytes and four ints make 28. The plain image takes 12 + 18 bytes, so the masked
    // one starts at 58; that takes 12 + 12 + 4, so the sequence starts at 86.
    const size_t plainAt = 28;
    const size_t maskedAt = plainAt + 12 + 3 * 2 * 3;
    const size_t framesAt = maskedAt + 12 + 2 * 2 * 3 + 4;
    // Has to be an ASSERT, because the reads below rely on this size: 86 + 4 + 3 * 28 = 174.
    ASSERT_EQ(bytes.size(), framesAt + 4 + 3 * 28);
    EXPECT_EQ(bytes.substr(0, 12), "qzw-anim clp");
    EXPECT_EQ(IntAt(bytes, 12), 2);
    EXPECT_EQ(IntAt(bytes, 16), 1);
    // Width in the upper half, 3 + 2 = 5, and height in the lower.
    EXPECT_EQ(IntAt(bytes, 20), 5 << 16 | 2) << "one strip as wide as both images";
    EXPECT_EQ(IntAt(bytes, plainAt), 3);
    EXPECT_EQ(IntAt(bytes, plainAt + 4), 2);
    EXPECT_EQ(IntAt(bytes, plainAt + 8), 0);
    // Top row first, each pixel blue, green, red.
    const std::string topLeft = bytes.substr(plainAt + 12, 3);
    // The explicit length keeps the NUL bytes, at which a plain literal would end.
    EXPECT_EQ(topLeft, std::string("\x40\x00\x00", 3));
    const std::string secondRowFirst = bytes.substr(plainAt + 12 + 9, 3);
    EXPECT_EQ(secondRowFirst, std::string("\x40\x28\x00", 3));
    EXPECT_EQ(IntAt(bytes, maskedAt + 8), 4);
    EXPECT_EQ(bytes.substr(maskedAt + 12 + 12, 4), std::string("\x00\x40\x80\xff", 4)) << "mask after the pixels";
    EXPECT_EQ(IntAt(bytes, framesAt), 3);
    const int32_t first[] = {-3, 4, 0, 0x123456, 1, 7, 8};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(IntAt(bytes, framesAt + 4 + 4 * i), first[i]) << "field " << i;
    EXPECT_EQ(IntAt(bytes, framesAt + 4 + 28 + 8), 1);
    EXPECT_EQ(IntAt(bytes, framesAt + 4 + 28 + 12), kNoColourKey);
    EXPECT_EQ(IntAt(bytes, framesAt + 4 + 56 + 12), -1);
    EXPECT_EQ(IntAt(bytes, framesAt + 4 + 56 + 24), -1);
}

TEST(ClipWriterTest, JpegImagesAreEncipheredWholeFiles)
{
    struct Case {
        bool masked;
        int kind;
    } cases[] = {{false, 10}, {true, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Raster picture = Gradient(40, 24);
        if (c.masked)
            picture.mask.assign(40 * 24, 7);
        ClipWriter writer;
        writer.AddSequence({{writer.AddJpegImage(picture, 80)}});
        const WalkedClip clip = WalkClipFile(writer.Bytes());
        // Stops here on a failed walk, since images[0] may not exist then.
        ASSERT_TRUE(clip.ok) << clip.error;
        ASSERT_EQ(clip.images.size(), 1u);
        const WalkedImage& image = clip.images[0];
        EXPECT_EQ(image.kind, c.kind);
        // Padding is never absent: a JPEG of 1003 bytes is stored as 1008, and one of 1000 also as
        // 1008.
        EXPECT_EQ(image.storedLength, image.decodedLength - image.decodedLength % 8 + 8);
        // The two bytes that open every JPEG file.
        EXPECT_EQ(image.jpeg.substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(JpegSize(image.jpeg), std::make_pair(40, 24));
        EXPECT_EQ(image.mask.size(), c.masked ? 40u * 24 : 0u);
    }
}

TEST(ClipWriterTest, SurfaceWordOnlyWhenAStripFits)
{
    struct Case {
        int width;
        int images;
        bool shared;
        int32_t surface;
    } cases[] = {
        {100, 3, true, 300 << 16 | 4},
        {100, 3, false, 0},
        {20000, 2, true, 0},  // 40000 wide does not fit 15 bits
    };
    for (const Case& c : cases) {
        ClipWriter writer;
        writer.SetSharedSurface(c.shared);
        for (int i = 0; i < c.images; ++i)
            writer.AddImage(Raster(c.width, 4));
        EXPECT_EQ(WalkClipFile(writer.Bytes()).surface, c.surface) << c.width << " x " << c.images;
    }
}

// AddSequence has to accept the bad index, as it stands outside EXPECT_THROW; the refusal is due
// only when Bytes puts the file together. With one image added, index 1 is the first that is
// missing.
TEST(ClipWriterTest, FrameNamingAMissingImageIsRefused)
{
    ClipWriter writer;
    writer.AddImage(Raster(2, 2));
    writer.AddSequence({{1}});
    EXPECT_THROW(writer.Bytes(), std::logic_error);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
