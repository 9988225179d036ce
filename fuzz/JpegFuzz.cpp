// fuzz_jpeg: the JPEG decoder on arbitrary bytes, from memory and from a
// file (the same bytes must give the same answer and the same pixels); a
// decoded picture decodes again in place, on a strip between images it must
// not touch, and onto a small surface only when it fits there.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/image/DibSection.h"
#include "engine/image/ImageLimits.h"
#include "engine/image/OBitmap.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratchFile.h"
#include "fuzz/SeedWriter.h"
#include "tests/support/JpegFixture.h"

namespace {

constexpr int neighbourWidth = 5;
constexpr int neighbourColour = 0x5A3C1E;
constexpr int smallSide = 48;
constexpr int64_t largePicture = 1024 * 1024;

// Whether any frame header in the bytes (or what looks like one) states a
// picture of more than largePicture pixels. Those decode by the same code
// as small ones, but every one of them costs a fresh 3 MB to 48 MB several
// times over: the run leaves them to the unit tests.
bool ClaimsLargePicture(const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 9 <= size; ++i) {
        const uint8_t m = data[i + 1];
        if (data[i] != 0xFF || m < 0xC0 || m > 0xCF || m == 0xC4 || m == 0xC8 || m == 0xCC)
            continue;
        const int64_t height = data[i + 5] << 8 | data[i + 6];
        const int64_t width = data[i + 7] << 8 | data[i + 8];
        if (width * height > largePicture)
            return true;
    }
    return false;
}

const uint8_t* Row(const OBitmap& image, int r)
{
    return image.Pixels() + static_cast<ptrdiff_t>(r) * image.data->surface->stride;
}

// Same size and the same pixels, row by row (a row of the strip holds other
// images' pixels too).
bool SamePixels(const OBitmap& a, const OBitmap& b)
{
    const OBitmapData* d = a.data;
    if (d->width != b.data->width || d->height != b.data->height)
        return false;
    const size_t rowBytes = static_cast<size_t>(d->width) * 3;
    for (int r = 0; r < d->height; ++r)
        if (std::memcmp(Row(a, r), Row(b, r), rowBytes) != 0)
            return false;
    return true;
}

bool AllOneColour(const OBitmap& image, int colour)
{
    for (int r = 0; r < image.data->height; ++r) {
        const uint8_t* p = Row(image, r);
        for (int c = 0; c < image.data->width; ++c, p += 3)
            if ((p[0] | p[1] << 8 | p[2] << 16) != colour)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (ClaimsLargePicture(data, size))
        return -1;   // not kept in the corpus
    const int length = static_cast<int>(size);
    OBitmap image;
    const bool ok = image.LoadJpegFromMemory(data, length, nullptr);

    FUZZ_CHECK(WriteWholeFile(FuzzScratchFile("fuzz.jpg"), data, size));
    OBitmap fromFile;
    FUZZ_CHECK(fromFile.LoadJpeg(FuzzScratchFile("fuzz.jpg").c_str(), nullptr) == ok);
    if (!ok)
        return 0;

    FUZZ_CHECK(image.HasPixels() && fromFile.HasPixels());
    const int w = image.data->width;
    const int h = image.data->height;
    FUZZ_CHECK(w >= 1 && w <= maxImageSide && h >= 1 && h <= maxImageSide);
    FUZZ_CHECK(SamePixels(fromFile, image));
    // fromFile now stands for the picture.

    // Decoded again into an image of its size: same place, same pixels.
    const DibSection* surface = image.data->surface;
    FUZZ_CHECK(image.LoadJpegFromMemory(data, length, nullptr));
    FUZZ_CHECK(image.data->surface == surface && SamePixels(image, fromFile));

    // On a strip, between two images it must not touch.
    DibSection* strip = new DibSection();
    FUZZ_CHECK(strip->Create(neighbourWidth + w + 1, h));
    OBitmap before(neighbourWidth, h, strip);
    before.fillColour = neighbourColour;
    before.Fill(nullptr);
    OBitmap placed(w, h, strip);
    OBitmap after(1, h, strip);
    after.fillColour = neighbourColour;
    after.Fill(nullptr);
    FUZZ_CHECK(placed.LoadJpegFromMemory(data, length, nullptr));
    FUZZ_CHECK(placed.data->surface == strip && placed.data->x == neighbourWidth);
    FUZZ_CHECK(SamePixels(placed, fromFile));
    FUZZ_CHECK(AllOneColour(before, neighbourColour) && AllOneColour(after, neighbourColour));

    // A fresh image on a small surface: only a picture that fits decodes.
    DibSection* small = new DibSection();
    FUZZ_CHECK(small->Create(smallSide, smallSide));
    OBitmap holder(1, 1, small);   // keeps the surface alive whatever happens
    OBitmap fresh;
    const bool fits = w <= smallSide - 1 && h <= smallSide;
    FUZZ_CHECK(fresh.LoadJpegFromMemory(data, length, small) == fits);
    if (fits)
        FUZZ_CHECK(fresh.data->surface == small && SamePixels(fresh, fromFile));
    return 0;
}

void WriteSeeds(SeedWriter& seeds)
{
    constexpr int red = 0xFF0000;
    constexpr int green = 0x00FF00;
    constexpr int blue = 0x0000FF;
    JpegPicture quadrants(16, 16, 0xFFFFFF);
    quadrants.FillRect(0, 0, 8, 8, red);
    quadrants.FillRect(8, 0, 16, 8, green);
    quadrants.FillRect(0, 8, 8, 16, blue);
    JpegPicture odd(19, 7, blue);
    odd.FillRect(3, 1, 11, 6, red);

    JpegOptions grey;
    grey.colours = JpegColours::Grey;
    JpegOptions progressive;
    progressive.progressive = true;
    JpegOptions subsampled;
    subsampled.fullChroma = false;
    subsampled.quality = 40;
    JpegOptions cmyk;
    cmyk.colours = JpegColours::Cmyk;
    // Past the source's 4096-byte chunk.
    JpegOptions padded;
    padded.commentBytes = 5000;

    const std::string colour = EncodeJpeg(quadrants);
    seeds.Add(colour);
    seeds.Add(EncodeJpeg(quadrants, grey));
    seeds.Add(EncodeJpeg(quadrants, progressive));
    seeds.Add(EncodeJpeg(odd, subsampled));
    seeds.Add(EncodeJpeg(odd, progressive));
    seeds.Add(EncodeJpeg(quadrants, cmyk));
    seeds.Add(EncodeJpeg(odd, padded));
    seeds.Add(EncodeJpeg(JpegPicture(1, 1, green)));
    seeds.Add(EncodeJpeg(JpegPicture(1, 1, green), grey));
    seeds.Add(EncodeJpeg(JpegPicture(64, 2, red), subsampled));
    // Cut inside the scan, and cut in the headers.
    seeds.Add(colour.substr(0, colour.size() / 2));
    seeds.Add(colour.substr(0, 20));
    seeds.Add(std::string("\xFF\xD8", 2));
}
