/*
 * Tests JPEG decoding at two levels. The JpegDecode tests encode small pictures of known colours,
 * load them into an OBitmap from a file or from memory, and probe pixels, also after cut or
 * damaged input. The JpegSource tests drive the libjpeg source manager by hand, calling its init,
 * fill and skip functions in the order the library would, or let libjpeg itself read through it.
 * The encoded bytes are made during the test, so no stored pictures are needed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/jpeg/JpegSource.h"
#include "engine/image/OBitmap.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PixelAccess.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

constexpr int kRed = 0xFF0000;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0x0000FF;
constexpr int kWhite = 0xFFFFFF;
constexpr int kTolerance = 12;

// 16 x 16 in four solid 8 x 8 quadrants: each JPEG block is one colour, so
// the decoded colours are near exact and any flip or channel swap shows.
JpegPicture Quadrants()
{
    // The white ground is what remains visible in the lower right quadrant. The right and bottom
    // edges passed to FillRect are exclusive.
    JpegPicture p(16, 16, kWhite);
    p.FillRect(0, 0, 8, 8, kRed);
    p.FillRect(8, 0, 16, 8, kGreen);
    p.FillRect(0, 8, 8, 16, kBlue);
    return p;
}

// A failed ASSERT in here ends just this helper, not the test that called it.
void ExpectQuadrants(const OBitmap& image)
{
    ASSERT_TRUE(image.HasPixels());
    ASSERT_EQ(image.data->width, 16);
    ASSERT_EQ(image.data->height, 16);
    // Each probe lies well inside its quadrant, away from the colour edge between 7 and 8. An
    // upside-down picture would show blue at 3,3, and so would exchanged red and blue channels.
    const struct { int c, r, colour; } probes[] = {{3, 3, kRed}, {12, 3, kGreen}, {3, 12, kBlue}, {12, 12, kWhite}};
    for (const auto& p : probes)
        EXPECT_TRUE(NearColour(PixelAt(image, p.c, p.r), p.colour, kTolerance))
            << std::hex << PixelAt(image, p.c, p.r) << " at " << std::dec << p.c << "," << p.r;
}

bool DecodeMemory(OBitmap& image, const std::string& jpeg)
{
    return image.LoadJpegFromMemory(jpeg.data(), static_cast<int>(jpeg.size()), nullptr);
}

TEST(JpegDecode, FileAndMemoryGiveTheTopRowFirstInBlueGreenRed)
{
    const std::string jpeg = EncodeJpeg(Quadrants());
    ScratchDir dir;
    dir.Write("q.jpg", jpeg);
    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        OBitmap image;
        ASSERT_TRUE(fromFile ? image.LoadJpeg(dir.File("q.jpg").c_str(), nullptr) : DecodeMemory(image, jpeg));
        ExpectQuadrants(image);
    }
}

TEST(JpegDecode, ProgressivePicturesDecodeToo)
{
    JpegOptions options;
    options.progressive = true;
    OBitmap image;
    ASSERT_TRUE(DecodeMemory(image, EncodeJpeg(Quadrants(), options)));
    ExpectQuadrants(image);
}

TEST(JpegDecode, GreyPicturesComeOutAsGreyColourAndCmykIsRefused)
{
    // The expected grey repeats the green byte: 0x004000 becomes 0x404040. A luma mix would weigh
    // green by 0.587 and turn 64 into about 38, outside the tolerance of 4.
    JpegPicture p(16, 8, 0x004000);
    p.FillRect(8, 0, 16, 8, 0x00C000);
    JpegOptions grey;
    grey.colours = JpegColours::Grey;
    OBitmap image;
    ASSERT_TRUE(DecodeMemory(image, EncodeJpeg(p, grey)));
    EXPECT_TRUE(NearColour(PixelAt(image, 3, 4), 0x404040, 4)) << std::hex << PixelAt(image, 3, 4);
    EXPECT_TRUE(NearColour(PixelAt(image, 12, 4), 0xC0C0C0, 4)) << std::hex << PixelAt(image, 12, 4);

    JpegOptions cmyk;
    cmyk.colours = JpegColours::Cmyk;
    OBitmap refused;
    EXPECT_FALSE(DecodeMemory(refused, EncodeJpeg(p, cmyk)));
}

TEST(JpegDecode, BadInputFailsWithoutACrash)
{
    const std::string good = EncodeJpeg(Quadrants());
    // The cases go from no bytes at all to a complete picture that is refused for its width of
    // 4097. The 20 bytes of the headers-only case stop before any scan data.
    const struct { const char* name; std::string bytes; } cases[] = {
        {"empty", ""},
        {"garbage", std::string(300, '\x5A')},
        {"start marker only", std::string("\xFF\xD8", 2)},
        {"headers only", good.substr(0, 20)},
        {"wider than any picture", EncodeJpeg(JpegPicture(4097, 1, kRed))},
    };
    for (const auto& c : cases) {
        OBitmap image;
        EXPECT_FALSE(DecodeMemory(image, c.bytes)) << c.name;
    }
    // One image takes all three failing calls, so each must also leave it fit for the next.
    OBitmap image;
    EXPECT_FALSE(image.LoadJpegFromMemory(nullptr, 100, nullptr));
    EXPECT_FALSE(image.LoadJpeg("/nonexistent/zorblat2/picture.jpg", nullptr));
    EXPECT_FALSE(image.LoadJpeg(nullptr, nullptr));
}

TEST(JpegDecode, ACutPictureDecodesWithAFakeEnd)
{
    JpegPicture p(64, 64, kBlue);
    p.FillRect(0, 0, 64, 16, kRed);
    const std::string jpeg = EncodeJpeg(p);
    // FF DA opens the scan, whose compressed data runs up to the end marker. The count of 2 makes
    // find compare exactly these two bytes.
    const size_t scan = jpeg.find("\xFF\xDA", 0, 2);
    ASSERT_NE(scan, std::string::npos);
    OBitmap image;
    // Keeps all headers and about half of the scan, so the upper rows decode from real data while
    // the end marker is gone. Only a pixel in the red band at the top is probed; how the rows
    // after the cut look is left open.
    ASSERT_TRUE(DecodeMemory(image, jpeg.substr(0, scan + (jpeg.size() - scan) / 2)));
    ASSERT_EQ(image.data->width, 64);
    EXPECT_TRUE(NearColour(PixelAt(image, 5, 5), kRed, kTolerance)) << std::hex << PixelAt(image, 5, 5);
}

// A second frame header where the end marker belongs: the library fails in
// its last call, after every row has been written. Control must come back,
// the decoder be released (the leak checker watches) and the image stay usable.
TEST(JpegDecode, ALibraryErrorAfterTheRowsReturnsFalseAndReleasesAll)
{
    std::string jpeg = EncodeJpeg(Quadrants());
    // FF C0 is the frame header of a baseline picture, so the default options have to produce one.
    const size_t sof = jpeg.find("\xFF\xC0", 0, 2);
    ASSERT_NE(sof, std::string::npos);
    // The length is big-endian and counts its own two bytes but not the marker, hence length + 2
    // for the whole segment: three colour components give 00 11, or 17, and 19 bytes are copied.
    // The casts keep bytes from 0x80 up from turning negative where char is signed.
    const size_t length = (static_cast<uint8_t>(jpeg[sof + 2]) << 8) | static_cast<uint8_t>(jpeg[sof + 3]);
    ASSERT_EQ(jpeg.substr(jpeg.size() - 2), std::string("\xFF\xD9", 2));
    std::string broken = jpeg.substr(0, jpeg.size() - 2) + jpeg.substr(sof, length + 2);

    OBitmap image;
    EXPECT_FALSE(DecodeMemory(image, broken));
    ExpectQuadrants(image);   // the rows were in before the error
    // Starts at another size, so it has to be made anew for the picture, and shows that a later
    // decode works after the failed one.
    OBitmap other(4, 4, nullptr);
    EXPECT_TRUE(DecodeMemory(other, jpeg));
    ExpectQuadrants(other);
}

TEST(JpegDecode, APictureOfTheImageSizeDecodesInPlaceOnItsStrip)
{
    DibSection* strip = new DibSection();
    ASSERT_TRUE(strip->Create(40, 16));
    OBitmap left(8, 8, strip);
    // Images on one strip lie side by side: left takes columns 0 to 7 and right starts at column
    // 8.
    OBitmap right(16, 16, strip);
    left.fillColour = 0x123456;
    left.Fill(nullptr);
    const std::string jpeg = EncodeJpeg(Quadrants());

    ASSERT_TRUE(DecodeMemory(right, jpeg));
    // The same surface and the same x mean that the decoder wrote into the existing place instead
    // of replacing it.
    EXPECT_EQ(right.data->surface, strip);
    EXPECT_EQ(right.data->x, 8);
    ExpectQuadrants(right);
    // Rows written with a wrong start or length would spill into the neighbour and change its
    // colour.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            ASSERT_EQ(PixelAt(left, c, r), 0x123456);

    // Another size is made anew, here on a surface of its own.
    ASSERT_TRUE(DecodeMemory(left, jpeg));
    EXPECT_NE(left.data->surface, strip);
    ExpectQuadrants(left);
}

// The source on its own: a memory block whole or a file in chunks of 4096
// bytes, then a fake end marker with the premature-end warning, only when
// asked for more.
struct SourceFixture {
    // Keeps a pointer to err, so a fixture must not be copied or moved.
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    FILE* file = nullptr;
    SourceFixture()
    {
        // The error manager has to be in place before jpeg_create_decompress, which reports its
        // own failures through it. The standard one ends the process on a fatal error, so the
        // tests using it keep to input that gives warnings at most.
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
    }
    ~SourceFixture()
    {
        jpeg_destroy_decompress(&cinfo);
        // Null when the bytes came from memory or when the test opened the file itself.
        if (file)
            std::fclose(file);
    }
    // Installs the source over these bytes, from a file in dir or from memory.
    void Install(const std::vector<uint8_t>& bytes, bool fromFile, ScratchDir& dir)
    {
        if (!fromFile) {
            JpegMemorySource(&cinfo, bytes.data(), static_cast<int>(bytes.size()));
            return;
        }
        dir.Write("source", std::string(bytes.begin(), bytes.end()));
        file = std::fopen(dir.File("source").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        JpegFileSource(&cinfo, file);
    }
    // Plays the library's part of asking for more input and returns how many bytes the source now
    // offers. init_source has to be called before the first fill, as the library does.
    size_t Fill()
    {
        (*cinfo.src->fill_input_buffer)(&cinfo);
        return cinfo.src->bytes_in_buffer;
    }
};

std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    // i * 7 alone repeats every 256 bytes, so the same place in two chunks would look alike. The
    // added i >> 8 sets them apart: byte 0 is 0 and byte 4096 is 16.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    return bytes;
}

TEST(JpegSource, HandsOutTheBlockOrFileChunksThenAFakeEndMarker)
{
    const struct { bool fromFile; size_t size; std::vector<size_t> chunks; } cases[] = {
        {true, 4096, {4096}}, {true, 5000, {4096, 904}}, {true, 10, {10}},
        {false, 10000, {10000}}, {false, 10, {10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fromFile ? "file " : "memory ") << c.size);
        const std::vector<uint8_t> block = Pattern(c.size);
        ScratchDir dir;
        SourceFixture f;
        f.Install(block, c.fromFile, dir);
        if (!c.fromFile) {
            // Installs the same source a second time, because Install drops the return value, and
            // expects the size back.
            EXPECT_EQ(JpegMemorySource(&f.cinfo, block.data(), static_cast<int>(block.size())), static_cast<int>(c.size));
        }
        (*f.cinfo.src->init_source)(&f.cinfo);
        size_t offset = 0;
        for (size_t chunk : c.chunks) {
            ASSERT_EQ(f.Fill(), chunk);
            EXPECT_EQ(f.cinfo.src->next_input_byte[0], block[offset]);
            EXPECT_EQ(f.cinfo.src->next_input_byte[chunk - 1], block[offset + chunk - 1]);
            offset += chunk;
        }
        // Real data up to the last byte gives no warning; the next fill is the first that has to
        // make up an end marker.
        EXPECT_EQ(f.err.num_warnings, 0);
        ASSERT_EQ(f.Fill(), 2u);
        EXPECT_EQ(f.cinfo.src->next_input_byte[0], 0xFF);
        EXPECT_EQ(f.cinfo.src->next_input_byte[1], JPEG_EOI);
        EXPECT_EQ(f.err.num_warnings, 1);
    }
}

TEST(JpegSource, SkipsAcrossChunksAndPastTheEnd)
{
    const std::vector<uint8_t> block = Pattern(10000);
    // Here next is the offset in the block and left the bytes still in the buffer. Skipping 5000
    // in a file uses up the first 4096, fetches the next chunk and drops 904 of it, leaving 4096 -
    // 904 = 3192. Skipping 4096 empties the buffer without fetching more, and a zero or negative
    // count changes nothing.
    const struct { bool fromFile; long skip; size_t next; size_t left; } cases[] = {
        {true, 0, 0, 4096}, {true, -5, 0, 4096}, {true, 100, 100, 3996}, {true, 4096, 4096, 0}, {true, 5000, 5000, 3192},
        {false, 5000, 5000, 5000}, {false, 10000, 10000, 0},
        // Past the end: two bytes of fake end marker per fill, all skipped.
        {false, 12000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fromFile ? "file " : "memory ") << c.skip);
        ScratchDir dir;
        SourceFixture f;
        f.Install(block, c.fromFile, dir);
        (*f.cinfo.src->init_source)(&f.cinfo);
        f.Fill();
        (*f.cinfo.src->skip_input_data)(&f.cinfo, c.skip);
        EXPECT_EQ(f.cinfo.src->bytes_in_buffer, c.left);
        // With nothing left there is no byte to look at. The skip of 12000 ends this way too,
        // after 2000 / 2 = 1000 fake fills have been used up.
        if (c.left > 0) {
            EXPECT_EQ(f.cinfo.src->next_input_byte[0], block[c.next]);
        }
    }
}

// Read system calls of this process so far.
uint64_t ReadCalls()
{
    // Each line is a name with its colon, then a number, so reading the two in pairs finds the
    // counter. The result is 0 if the file cannot be opened or has no such line.
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "syscr:")
            return value;
    return 0;
}

// A skip far past the end of a file takes a fill per two bytes of fake end
// marker; none of them may go back to the file once it has ended (the C
// library would make a system call for each).
TEST(JpegSource, AFileAtItsEndIsNotReadAgain)
{
    ScratchDir dir;
    dir.Write("ten", std::string(10, '\x11'));
    FILE* file = std::fopen(dir.File("ten").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // The fixture's own file pointer stays null, so the fclose at the end of the test is the only
    // one.
    SourceFixture f;
    JpegFileSource(&f.cinfo, file);
    (*f.cinfo.src->init_source)(&f.cinfo);
    ASSERT_EQ(f.Fill(), 10u);
    const uint64_t before = ReadCalls();
    (*f.cinfo.src->skip_input_data)(&f.cinfo, 60000);   // 30000 fills
    // The bound is not zero because reading the counter itself costs some read calls.
    EXPECT_LT(ReadCalls() - before, 100u);
    ASSERT_EQ(f.Fill(), 2u);
    EXPECT_EQ(f.cinfo.src->next_input_byte[1], JPEG_EOI);
    std::fclose(file);
}

TEST(JpegSource, APictureOfExactlyOneChunkNeedsNoFakeEnd)
{
    const JpegPicture picture = Quadrants();
    JpegOptions options;
    // Encoding once without a comment gives the size to pad: 700 plain bytes would need a comment
    // of 4096 - 700 - 4 = 3392.
    const size_t plain = EncodeJpeg(picture).size();
    // Keeps the unsigned subtraction below from wrapping round.
    ASSERT_LT(plain + 4, 4096u);
    options.commentBytes = static_cast<int>(4096 - plain - 4);   // marker and length: 4 bytes
    const std::string jpeg = EncodeJpeg(picture, options);
    ASSERT_EQ(jpeg.size(), 4096u);

    const std::vector<uint8_t> bytes(jpeg.begin(), jpeg.end());
    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        ScratchDir dir;
        SourceFixture f;
        f.Install(bytes, fromFile, dir);
        // From here libjpeg asks for input itself. The end marker closes the only chunk, so asking
        // for more than that chunk would show as a warning.
        jpeg_read_header(&f.cinfo, TRUE);
        jpeg_start_decompress(&f.cinfo);
        std::vector<JSAMPLE> row(16 * 3);
        JSAMPROW rows[1] = {row.data()};
        while (f.cinfo.output_scanline < f.cinfo.output_height)
            jpeg_read_scanlines(&f.cinfo, rows, 1);
        // Needs all rows to have been read, and itself reads on to the end marker.
        jpeg_finish_decompress(&f.cinfo);
        EXPECT_EQ(f.err.num_warnings, 0);
    }
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
