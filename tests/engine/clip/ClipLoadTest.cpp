/*
 * Builds clip files in memory with ClipFileWriter, loads them and checks the frames, sequences,
 * colour keys, masks and pixels that come out. A test fills the writer's fields, takes Bytes()
 * once they are final, and passes the result either through a file to OClip::Load or straight to
 * ClipLoader::LoadFromMemory, which also takes a pixel budget. The first tests cover well-formed
 * files: plain images, frame records, several sequences, one shared strip and JPEG data. The later
 * ones mostly damage or cut a file, or squeeze its budget, and pin down what a failed load leaves
 * in the clip.
 */
#include "engine/clip/ClipLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"
#include "tests/support/ClipFileWriter.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PixelAccess.h"
#include "tests/support/ScratchDir.h"

namespace ZORBLAT2_TEST_FILE {

namespace {

// Colours are 0xRRGGBB, the form in which PixelAt results and colour keys are compared below.
constexpr int kRed = 0xFF0000;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0x0000FF;

// Loads the bytes as a file, the way the game does.
bool LoadFile(OClip& clip, const std::string& bytes)
{
    // The directory object is gone before the caller looks at the clip, so a loaded clip must not
    // depend on it.
    ScratchDir dir;
    dir.Write("a.clp", bytes);
    return clip.Load(dir.File("a.clp").c_str());
}

// An image whose top-left pixel is `corner` and the rest `colour`.
ClipImageEntry Cornered(int w, int h, int colour, int corner, int kind = 0)
{
    // The corner is set after the fill, so a test can tell a key read from the top-left pixel from
    // one read anywhere else.
    ClipImageEntry e = ClipImageEntry::Raw(w, h, colour, kind);
    e.SetPixel(0, 0, corner);
    return e;
}

TEST(ClipLoad, ImagesAloneBecomeFramesKeyedByTheirTopLeftPixel)
{
    ClipFileWriter file;
    // With no sequences in the file, the images become the clip's own frames in file order.
    file.images = {Cornered(3, 2, kRed, kGreen), Cornered(5, 4, kBlue, kRed)};
    // In a 4-row image (0, 3) is the last row. Were the rows flipped on loading, this pixel would
    // land at the top left and the key would be 0x123456 instead of kRed.
    file.images[1].SetPixel(0, 3, 0x123456);   // bottom-left: not the key
    OClip clip;
    // A leftover position, set so that the reset done by the load can be seen.
    clip.x = 50;
    ASSERT_TRUE(LoadFile(clip, file.Bytes()));
    EXPECT_EQ(clip.x, 0) << "the clip is reset";
    ASSERT_EQ(clip.frames.size(), 2u);
    EXPECT_EQ(clip.frameCount, 2);
    EXPECT_TRUE(clip.sequences.empty());
    EXPECT_EQ(clip.frames[0]->colourKey, kGreen);
    EXPECT_EQ(clip.frames[1]->colourKey, kRed);
    EXPECT_EQ(PixelAt(*clip.frames[1], 1, 1), kBlue);
    EXPECT_EQ(PixelAt(*clip.frames[1], 0, 3), 0x123456) << "file rows run top first";
    // The clip is as large as its larger image: 5 x 4 here, although frame 0 is 3 x 2.
    EXPECT_EQ(clip.width, 5);
    EXPECT_EQ(clip.height, 4);
    // The test sets no delay, so this is the value a clip has after its reset.
    EXPECT_EQ(clip.frameDelay, 100);
    // The draw list holds the frame object itself, not a copy of it.
    EXPECT_EQ(clip.drawList[0], clip.frames[0]);
    EXPECT_EQ(clip.sharedSurface, nullptr);
}

TEST(ClipLoad, FramesThatNameOneImageSharePixels)
{
    ClipFileWriter file;
    file.images = {Cornered(4, 4, kRed, kGreen)};
    // A record is x, y, image index, colour key, action and its two arguments. The first key is
    // used as stored, -1 falls back to the image's top-left pixel (kGreen), and -9 is kept as it
    // is.
    file.sequences = {{{1, 2, 0, 0x010203, 0, 0, 0}, {3, 4, 0, -1, 3, 7, 8}, {5, 6, 0, -9, 5, 1, 2}}};
    OClip clip;
    ASSERT_TRUE(LoadFile(clip, file.Bytes()));
    ASSERT_EQ(clip.frames.size(), 3u);
    EXPECT_TRUE(clip.sequences.empty()) << "one sequence is the clip itself";
    const struct { int x, y, key, action, arg1, arg2; } expected[] = {
        {1, 2, 0x010203, 0, 0, 0}, {3, 4, kGreen, 3, 7, 8}, {5, 6, -9, 5, 1, 2}};
    for (size_t i = 0; i < 3; ++i) {
        const OBitmap& f = *clip.frames[i];
        // The same data pointer means the same pixels: offsets, key and action belong to the
        // frame, so they can differ over one shared image.
        EXPECT_EQ(f.data, clip.frames[0]->data) << i;
        EXPECT_EQ(f.offsetX, expected[i].x) << i;
        EXPECT_EQ(f.offsetY, expected[i].y) << i;
        EXPECT_EQ(f.colourKey, expected[i].key) << i;
        EXPECT_EQ(f.frameAction, expected[i].action) << i;
        EXPECT_EQ(f.actionArg1, expected[i].arg1) << i;
        EXPECT_EQ(f.actionArg2, expected[i].arg2) << i;
    }
    // The count leaves out the first holder, so three frames on one image give 2.
    EXPECT_EQ(clip.frames[0]->data->extraRefs, 2);
}

TEST(ClipLoad, SeveralSequencesMakeAContainerShowingTheFirst)
{
    ClipFileWriter file;
    file.images = {ClipImageEntry::Raw(2, 2, kRed), ClipImageEntry::Raw(3, 3, kGreen), ClipImageEntry::Raw(4, 4, kBlue)};
    // Three sequences of one, two and one frames. The third number is the image index, so the
    // middle sequence shows image 1 and then image 0.
    file.sequences = {{{0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}, {{0, 0, 2}}};
    OClip clip;
    ASSERT_TRUE(LoadFile(clip, file.Bytes()));
    EXPECT_TRUE(clip.frames.empty());
    ASSERT_EQ(clip.sequences.size(), 3u);
    EXPECT_EQ(clip.sequenceCount, 3);
    EXPECT_EQ(clip.sequence, 0);
    EXPECT_EQ(clip.sequences[1]->frames.size(), 2u);
    EXPECT_EQ(clip.sequences[1]->parent, &clip);
    // Every child's AddFrame set the container's entry: the last child's
    // first frame is shown until the frame is set.
    EXPECT_EQ(clip.drawList[0], clip.sequences[2]->frames[0]);
    // The arguments are the frame and then the child. The call moves the draw entry from child 2
    // to child 0.
    clip.SetFrame(0, 0);
    EXPECT_EQ(clip.drawList[0], clip.sequences[0]->frames[0]);
    // The container keeps the largest width of its children (2, 3 and 4), even while the 2-wide
    // child is shown.
    EXPECT_EQ(clip.width, 4);
}

TEST(ClipLoad, TheSurfaceWordGivesOneStripAndUnplacedImagesGo)
{
    ClipFileWriter file;
    // The upper 16 bits are the strip's width and the lower 16 its height, so this asks for 64 x
    // 32.
    file.surface = (64 << 16) | 32;
    // The widths 16 + 20 + 28 fill the 64 columns exactly. Images are laid left to right in file
    // order, at columns 0, 16 and 36.
    file.images = {ClipImageEntry::Raw(16, 32, kRed), ClipImageEntry::Raw(20, 8, kGreen), ClipImageEntry::Raw(28, 10, kBlue)};
    // The only sequence names image 2 and then image 0, and leaves image 1 out.
    file.sequences = {{{0, 0, 2}, {0, 0, 0}}};
    OClip clip;
    ASSERT_TRUE(LoadFile(clip, file.Bytes()));
    DibSection* strip = clip.sharedSurface;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width, 64);
    EXPECT_EQ(strip->height, 32);
    ASSERT_EQ(clip.frames.size(), 2u);
    EXPECT_EQ(clip.frames[0]->data->surface, strip);
    // Image 2 sits at 16 + 20 = 36, so image 1 took its columns on the strip even though no frame
    // uses it.
    EXPECT_EQ(clip.frames[0]->data->x, 36);
    EXPECT_EQ(clip.frames[1]->data->x, 0);
    // The last pixel of the 28 x 10 image, which lies in the strip's last column, 36 + 27 = 63.
    EXPECT_EQ(PixelAt(*clip.frames[0], 27, 9), kBlue);
    EXPECT_EQ(strip->users, 2) << "the image no frame names is deleted";
}

TEST(ClipLoad, AStripNoImageKeepsIsReleased)
{
    // In none of these cases does a frame hold an image: no images at all, one empty sequence, or
    // two empty sequences that become children without frames. An empty sequence also stops the
    // images from becoming frames by themselves.
    const struct { const char* name; int images; std::vector<std::vector<ClipFrameEntry>> sequences; } cases[] = {
        {"no images", 0, {}},
        {"no frame names an image", 2, {{}}},
        {"children and no frames", 1, {{}, {}}},
    };
    for (const auto& c : cases) {
        ClipFileWriter file;
        file.surface = (8 << 16) | 8;
        for (int i = 0; i < c.images; ++i)
            file.images.push_back(ClipImageEntry::Raw(4, 4, kRed));
        file.sequences = c.sequences;
        OClip clip;
        ASSERT_TRUE(LoadFile(clip, file.Bytes())) << c.name;
        // Freed, not leaked (the leak checker watches), and not pointed at.
        EXPECT_EQ(clip.sharedSurface, nullptr) << c.name;
        // Only the last case has children; they must not be left pointing at the freed strip
        // either.
        for (const OClip* child : clip.sequences)
            EXPECT_EQ(child->sharedSurface, nullptr) << c.name;
    }
}

TEST(ClipLoad, ColourKeysFollowTheirRules)
{
    // A stored key from 0 to 0xFFFFFF is used as it stands, so 0 is a real black key. A value of
    // -1 or one above 0xFFFFFF, such as 0x1000000, takes the image's top-left pixel, here kGreen.
    // Another negative value, here -2, stays unchanged.
    const struct { int32_t stored; int key; } cases[] = {
        {0x123456, 0x123456}, {0, 0x000000}, {-1, kGreen}, {0x1000000, kGreen}, {0x7FFFFFFF, kGreen}, {-2, -2},
    };
    for (const auto& c : cases) {
        ClipFileWriter file;
        file.images = {Cornered(2, 2, kRed, kGreen)};
        file.sequences = {{{0, 0, 0, c.stored}}};
        OClip clip;
        ASSERT_TRUE(LoadFile(clip, file.Bytes()));
        EXPECT_EQ(clip.frames[0]->colourKey, c.key) << std::hex << c.stored;
    }
}

TEST(ClipLoad, MaskedImagesKeepTheirMaskBottomUp)
{
    // These kinds carry a mask after a raw picture, while kind 7 further down does not, so a mask
    // cannot be told from the 4 bit of the kind alone.
    for (int kind : {4, 5, 6}) {
        ClipFileWriter file;
        file.images = {ClipImageEntry::Raw(3, 2, kRed, kind)};
        // One byte per pixel, 3 x 2 = 6, top row first. The first byte must come back at (0, 0)
        // and the last at (2, 1), whichever way up the rows are held in memory.
        file.images[0].mask = {1, 2, 3, 4, 5, 6};
        OClip clip;
        ASSERT_TRUE(LoadFile(clip, file.Bytes())) << kind;
        OBitmap& f = *clip.frames[0];
        ASSERT_NE(f.data->mask, nullptr) << kind;
        EXPECT_EQ(MaskAt(f, 0, 0), 1) << kind;
        EXPECT_EQ(MaskAt(f, 2, 1), 6) << kind;
    }
    ClipFileWriter plain;
    plain.images = {ClipImageEntry::Raw(3, 2, kRed, 7)};
    OClip clip;
    ASSERT_TRUE(LoadFile(clip, plain.Bytes()));
    EXPECT_EQ(clip.frames[0]->data->mask, nullptr);
}

// 16 x 16: red top half, blue bottom half.
std::string HalvesJpeg()
{
    // The halves differ so that a picture decoded upside down would show blue where red is
    // expected.
    JpegPicture p(16, 16, kBlue);
    p.FillRect(0, 0, 16, 8, kRed);
    return EncodeJpeg(p);
}

TEST(ClipLoad, JpegImagesDecodeOntoTheStripWithTheirMask)
{
    ClipFileWriter file;
    // The strip is 40 wide, exactly 8 + 16 + 16, so a decoder that wrote too many columns would
    // run into a neighbour or off the end.
    file.surface = (40 << 16) | 16;
    // Both kinds here are JPEG pictures; 10 comes without a mask and 26 with one.
    file.images = {ClipImageEntry::Raw(8, 8, kGreen), ClipImageEntry::Jpeg(16, 16, HalvesJpeg(), 10),
                   ClipImageEntry::Jpeg(16, 16, HalvesJpeg(), 26)};
    file.images[2].mask.assign(256, 0);
    // One byte out of 256 differs, so the mask's direction shows: row 0 must read 200 and row 15
    // must read 0.
    file.images[2].mask[0] = 200;   // top-left
    OClip clip;
    ASSERT_TRUE(LoadFile(clip, file.Bytes()));
    ASSERT_EQ(clip.frames.size(), 3u);
    for (int i : {1, 2}) {
        OBitmap& f = *clip.frames[i];
        EXPECT_EQ(f.data->surface, clip.sharedSurface) << i;
        // The JPEG images start where the image before them ends: column 8 for frame 1 and 8 + 16
        // = 24 for frame 2.
        EXPECT_EQ(f.data->x, 8 + 16 * (i - 1)) << i;
        // JPEG is lossy and colour bleeds near the red and blue edge, so the samples are taken
        // well away from row 8 and compared with a tolerance of 12.
        EXPECT_TRUE(NearColour(PixelAt(f, 4, 2), kRed, 12)) << std::hex << PixelAt(f, 4, 2);
        EXPECT_TRUE(NearColour(PixelAt(f, 4, 13), kBlue, 12)) << std::hex << PixelAt(f, 4, 13);
    }
    EXPECT_EQ(clip.frames[1]->data->mask, nullptr);
    ASSERT_NE(clip.frames[2]->data->mask, nullptr);
    EXPECT_EQ(MaskAt(*clip.frames[2], 0, 0), 200);
    EXPECT_EQ(MaskAt(*clip.frames[2], 0, 15), 0);
    // Column 7 is the last of the raw image and touches the first JPEG column on the strip.
    EXPECT_EQ(PixelAt(*clip.frames[0], 7, 7), kGreen) << "the neighbour on the strip is untouched";
}

// The picture as the library decodes it from its own memory source, rows
// top first, 0xRRGGBB per pixel.
std::vector<int> LibraryDecodeOfClipJpeg(const std::string& jpeg)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler must be in place before the decompressor is created, since creating it can
    // already report an error. The standard handler ends the process on a fatal error, so this
    // helper is for data the library can decode.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    // The source reads from the string without copying it, so jpeg has to live until the decoding
    // is done.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // Three samples a pixel, as a colour JPEG decodes to RGB by default. The output size is known
    // only after jpeg_start_decompress.
    std::vector<JSAMPLE> row(cinfo.output_width * 3);
    std::vector<int> colours;
    // The library moves output_scanline on as rows are read, which is what ends this loop.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (size_t i = 0; i < row.size(); i += 3)
            colours.push_back(row[i] << 16 | row[i + 1] << 8 | row[i + 2]);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return colours;
}

// Grain over a gradient at an odd size: chroma upsampling reaches the right
// edge, and each row ends before its stride does.
std::string OddGrainyJpeg()
{
    // A row of 37 pixels takes 111 bytes, and neither 37 nor 21 is a multiple of 8, so the blocks
    // at the right and bottom edges are only partly used.
    JpegPicture p(37, 21, 0);
    unsigned grain = 7;
    for (int r = 0; r < p.height; ++r)
        for (int c = 0; c < p.width; ++c) {
            // A generator with a fixed start and unsigned wrap-around, so the picture is the same
            // on each run.
            grain = grain * 1103515245u + 12345u;
            // The upper bits are used because the lowest bits of such a generator repeat after a
            // short period. The result is 0 to 47.
            const int n = static_cast<int>((grain >> 16) % 48);
            p.Set(c, r, (c * 6 + n) << 16 | (r * 10 + n) << 8 | (200 - n));
        }
    JpegOptions options;
    options.quality = 80;
    options.fullChroma = false;
    return EncodeJpeg(p, options);
}

// A frame holds exactly what the library decodes, on a surface of its own
// and on a strip, whole or cut short (the fake end marker), with nothing
// written past a row's pixels.
TEST(ClipLoad, AJpegFrameHoldsExactlyTheLibrarysDecode)
{
    const std::string whole = OddGrainyJpeg();
    // FF DA is the marker that starts the scan, so what lies before it is the header part of the
    // JPEG.
    const size_t scan = whole.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    // The cut case keeps the headers and about half of what follows, so decoding starts normally
    // and then runs out of data. The strip of 45 x 24 is larger than the picture in both
    // directions.
    const struct { const char* name; std::string jpeg; int surface; } cases[] = {
        {"own surface", whole, 0},
        {"strip", whole, (45 << 16) | 24},
        {"cut short", whole.substr(0, scan + (whole.size() - scan) / 2), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference comes from the same library with the same bytes, so the comparison can be
        // exact, with no tolerance for JPEG loss.
        const std::vector<int> expected = LibraryDecodeOfClipJpeg(c.jpeg);
        ClipFileWriter file;
        file.surface = c.surface;
        file.images = {ClipImageEntry::Jpeg(37, 21, c.jpeg)};
        OClip clip;
        ASSERT_TRUE(LoadFile(clip, file.Bytes()));
        ASSERT_EQ(clip.frames.size(), 1u);
        const OBitmap& frame = *clip.frames[0];
        // Differences are counted instead of checked one by one, so a failure gives one number and
        // not up to 777 messages.
        int differing = 0;
        for (int r = 0; r < 21; ++r)
            for (int col = 0; col < 37; ++col)
                differing += PixelAt(frame, col, r) != expected[static_cast<size_t>(r) * 37 + col];
        EXPECT_EQ(differing, 0);
        // A row's pixels take 3 * width bytes and the rest up to the stride is padding. The
        // padding must still be 0, which shows that a decoded row was not written past its pixels.
        const DibSection* s = frame.data->surface;
        for (int r = 0; r <= s->height; ++r)
            for (int i = 3 * s->width; i < s->stride; ++i)
                ASSERT_EQ(s->bits[static_cast<size_t>(r) * s->stride + i], 0) << "row " << r;
    }
}

TEST(ClipLoad, TheMemoryEntryReadsTheSameFile)
{
    ClipFileWriter file;
    file.images = {ClipImageEntry::Raw(3, 3, kRed), ClipImageEntry::Jpeg(16, 16, HalvesJpeg())};
    const std::string bytes = file.Bytes();
    OClip clip;
    ASSERT_TRUE(ClipLoader::LoadFromMemory(&clip, bytes.data(), bytes.size()));
    ASSERT_EQ(clip.frames.size(), 2u);
    EXPECT_EQ(PixelAt(*clip.frames[0], 2, 2), kRed);
    // One byte short is already a failure. The clip is the one loaded above, so this also runs a
    // failing load over a filled clip.
    EXPECT_FALSE(ClipLoader::LoadFromMemory(&clip, bytes.data(), bytes.size() - 1));
    // A null pointer with length 0 is refused with a plain false.
    EXPECT_FALSE(ClipLoader::LoadFromMemory(&clip, nullptr, 0));
}

// Damaged files: each fails the load, leaves no frame and crashes nothing
// (the sanitizers watch for reads and writes past any buffer).
TEST(ClipLoad, DamagedFilesFailWithNoFrames)
{
    using Edit = std::function<void(ClipFileWriter&)>;
    // Swaps the raw image for a valid JPEG one, so a case that calls it first breaks just the
    // field it sets afterwards.
    auto jpegImage = [](ClipFileWriter& f) { f.images = {ClipImageEntry::Jpeg(16, 16, HalvesJpeg())}; };
    // An edit starts from a valid file with one 4 x 4 raw image. Sizes of 0x10000 x 0x10000 make
    // 2^32 pixels, which is 0 in 32 bits, so a product check in int would let them through. The
    // surface word 0xFFFF1000 asks for 65535 x 4096: the height is allowed, but the pixel count is
    // too large. A sequenceCount of 1 promises frame records that were not written.
    const struct { const char* name; Edit edit; } cases[] = {
        {"1001 images", [](ClipFileWriter& f) { f.imageCount = 1001; }},
        {"more images than written", [](ClipFileWriter& f) { f.imageCount = 2; }},
        {"width 0", [](ClipFileWriter& f) { f.images[0] = ClipImageEntry::Raw(0, 4, kRed); }},
        {"width -1", [](ClipFileWriter& f) { f.images[0].width = -1; }},
        {"width 4097", [](ClipFileWriter& f) { f.images[0] = ClipImageEntry::Raw(4097, 1, kRed); }},
        {"height 0", [](ClipFileWriter& f) { f.images[0] = ClipImageEntry::Raw(4, 0, kRed); }},
        {"height 4097", [](ClipFileWriter& f) { f.images[0] = ClipImageEntry::Raw(1, 4097, kRed); }},
        {"sizes whose product wraps", [](ClipFileWriter& f) { f.images[0].width = f.images[0].height = 0x10000; }},
        {"pixels past the end", [](ClipFileWriter& f) { f.images[0].width = f.images[0].height = 4096; }},
        {"image wider than the strip", [](ClipFileWriter& f) { f.surface = (3 << 16) | 4; }},
        {"image taller than the strip", [](ClipFileWriter& f) { f.surface = (4 << 16) | 3; }},
        {"second image past the strip's end", [](ClipFileWriter& f) {
             // The strip is 6 wide: image 0 takes columns 0 to 3 and image 1 would need 4 to 7.
             f.surface = (6 << 16) | 4;
             f.images.push_back(ClipImageEntry::Raw(4, 4, kRed));
             f.sequences = {{{0, 0, 1}}};
         }},
        {"strip of width 0", [](ClipFileWriter& f) { f.surface = 4; }},
        {"strip of height 0", [](ClipFileWriter& f) { f.surface = 4 << 16; }},
        {"strip taller than any picture", [](ClipFileWriter& f) { f.surface = (4 << 16) | 4097; }},
        {"strip of too many pixels", [](ClipFileWriter& f) { f.surface = static_cast<int32_t>(0xFFFF1000u); }},
        {"frame names image -1", [](ClipFileWriter& f) { f.sequences = {{{0, 0, -1}}}; }},
        {"frame names image 1 of 1", [](ClipFileWriter& f) { f.sequences = {{{0, 0, 1}}}; }},
        {"frame records past the end", [](ClipFileWriter& f) { f.sequenceCount = 1; }},
        {"stored length past the end", [&](ClipFileWriter& f) { jpegImage(f); f.images[0].storedLength = 0x7FFFFFFF; }},
        {"stored length negative", [&](ClipFileWriter& f) { jpegImage(f); f.images[0].storedLength = -8; }},
        {"stored length 0", [&](ClipFileWriter& f) { jpegImage(f); f.images[0].storedLength = 0; }},
        {"decoded length wrong", [&](ClipFileWriter& f) { jpegImage(f); f.images[0].decodedLength = 5; }},
        {"corrupt JPEG", [&](ClipFileWriter& f) { jpegImage(f); f.images[0].jpeg = std::string(400, '\x33'); }},
        {"JPEG of another size", [&](ClipFileWriter& f) {
             jpegImage(f);
             f.images[0].width = 8;
             f.images[0].kind = 26;
             // The mask fits the declared 8 x 16, so the load has to fail on the picture's real
             // size of 16 x 16 and not on the mask.
             f.images[0].mask.assign(8 * 16, 0);
         }},
    };
    for (const auto& c : cases) {
        ClipFileWriter file;
        file.images = {ClipImageEntry::Raw(4, 4, kRed)};
        c.edit(file);
        OClip clip;
        EXPECT_FALSE(LoadFile(clip, file.Bytes())) << c.name;
        EXPECT_TRUE(clip.frames.empty()) << c.name;
        EXPECT_EQ(clip.frameCount, 0) << c.name;
        EXPECT_EQ(clip.sharedSurface, nullptr) << c.name;
    }
}

// The budget is what a few hundred bytes of JPEG could otherwise claim
// again and again; here a small one stands in for the default.
TEST(ClipLoad, AllImagesOfAFileShareOnePixelBudget)
{
    const std::string jpeg = EncodeJpeg(JpegPicture(16, 16, kRed));
    // The budget counts pixels: 4 x 256 = 1024. Four images use it up exactly and still load,
    // while the fifth would need 1280 and fails the whole file, leaving no frames.
    for (int count : {4, 5}) {
        ClipFileWriter file;
        for (int i = 0; i < count; ++i)
            file.images.push_back(ClipImageEntry::Jpeg(16, 16, jpeg));
        const std::string bytes = file.Bytes();
        OClip clip;
        EXPECT_EQ(ClipLoader::LoadFromMemory(&clip, bytes.data(), bytes.size(), 4 * 16 * 16), count == 4) << count;
        EXPECT_EQ(clip.frames.size(), count == 4 ? 4u : 0u) << count;
    }
}

// A strip costs its whole size however little of it the images take, and
// the images on it cost nothing more.
TEST(ClipLoad, AFileWithAStripCostsTheStrip)
{
    // The strip costs 64 x 32 = 2048. One 16 x 32 image covers only 512 of that, yet a budget of
    // 2047 fails. Four such images fill the strip and load with 2048; were they charged as well,
    // the cost would be 4096.
    const struct { const char* name; int images; int64_t budget; bool loads; } cases[] = {
        {"strip within the budget", 1, 64 * 32, true},
        {"strip over the budget", 1, 64 * 32 - 1, false},
        {"images filling the strip", 4, 64 * 32, true},
    };
    for (const auto& c : cases) {
        ClipFileWriter file;
        file.surface = (64 << 16) | 32;
        for (int i = 0; i < c.images; ++i)
            file.images.push_back(ClipImageEntry::Raw(16, 32, kRed));
        const std::string bytes = file.Bytes();
        OClip clip;
        EXPECT_EQ(ClipLoader::LoadFromMemory(&clip, bytes.data(), bytes.size(), c.budget), c.loads) << c.name;
        EXPECT_EQ(clip.frames.size(), c.loads ? static_cast<size_t>(c.images) : 0u) << c.name;
    }
}

TEST(ClipLoad, ASignatureWrongInAnyByteFails)
{
    for (size_t i = 0; i < 12; ++i) {
        ClipFileWriter file;
        file.images = {ClipImageEntry::Raw(2, 2, kRed)};
        // Flipping one bit makes the byte wrong whatever its right value is.
        file.signature[i] ^= 0x20;
        OClip clip;
        EXPECT_FALSE(LoadFile(clip, file.Bytes())) << i;
        EXPECT_TRUE(clip.frames.empty()) << i;
    }
    OClip clip;
    // A missing file and a null path both come back as false.
    EXPECT_FALSE(clip.Load("/nonexistent/zorblat2/clip.clp"));
    EXPECT_FALSE(clip.Load(nullptr));
}

TEST(ClipLoad, AFileCutInsideTheThirdImageFailsAfterTwo)
{
    ClipFileWriter file;
    file.surface = (30 << 16) | 4;
    file.images = {ClipImageEntry::Raw(4, 4, kRed), ClipImageEntry::Raw(4, 4, kGreen), ClipImageEntry::Raw(4, 4, kBlue)};
    file.sequences = {{{0, 0, 0}}};
    // Ends 32 bytes into image 2, so images 0 and 1 are whole and the third is not. The only frame
    // names image 0, which was read completely, but the load still fails.
    const std::string bytes = file.Bytes().substr(0, file.ImageOffset(2) + 12 + 20);
    OClip clip;
    // An old frame, handed over to the clip, to show that the previous content goes even when the
    // new load fails.
    clip.AddFrame(new OBitmap(1, 1, nullptr));
    EXPECT_FALSE(LoadFile(clip, bytes));
    EXPECT_TRUE(clip.frames.empty()) << "the old frames went, no new one was built";
    EXPECT_EQ(clip.sharedSurface, nullptr) << "the two images read went with their strip";
}

TEST(ClipLoad, AFailureKeepsWhatWasBuilt)
{
    ClipFileWriter file;
    file.surface = (12 << 16) | 4;
    file.images = {ClipImageEntry::Raw(4, 4, kRed), ClipImageEntry::Raw(4, 4, kGreen), ClipImageEntry::Raw(4, 4, kBlue)};
    // The last record names image 9, which does not exist. By then both sequences exist and three
    // frames are built, and those stay. A false result therefore does not mean an empty clip: a
    // fault while reading images leaves nothing, a fault in a frame record leaves the part before
    // it.
    file.sequences = {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 9}}};
    OClip clip;
    EXPECT_FALSE(LoadFile(clip, file.Bytes()));
    ASSERT_EQ(clip.sequences.size(), 2u);
    EXPECT_EQ(clip.sequences[0]->frames.size(), 2u);
    EXPECT_EQ(clip.sequences[1]->frames.size(), 1u);
    ASSERT_NE(clip.sharedSurface, nullptr);
    // Images 0 and 1 are the two users; image 0 counts once although two frames name it.
    EXPECT_EQ(clip.sharedSurface->users, 2) << "image 2 was never placed";
    EXPECT_EQ(PixelAt(*clip.sequences[1]->frames[0], 3, 3), kGreen);
}

}  // namespace

}  // namespace ZORBLAT2_TEST_FILE
