// fuzz_clip: the clip-file loader on arbitrary bytes, from memory and from a
// real file (the two readers must agree), then every frame it built drawn
// by each rule into a small image, the clip played for a few frame steps and
// copied. A mask or an image whose size is not what the loader claims shows
// up as a read past its buffer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip/ClipFileFormat.h"
#include "engine/clip/ClipFileReader.h"
#include "engine/clip/ClipLoader.h"
#include "engine/image/DibSection.h"
#include "engine/image/ImageLimits.h"
#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratchFile.h"
#include "fuzz/SeedWriter.h"
#include "tests/support/ClipFileWriter.h"
#include "tests/support/JpegFixture.h"

namespace {

// A few hundred bytes of JPEG may ask for a 4096 x 4096 picture; a quarter
// of that per file keeps one run's memory small and the run fast.
constexpr int64_t pixelBudget = int64_t{1} << 20;
constexpr size_t maxInput = 65536;

bool SameImage(const OBitmap& a, const OBitmap& b)
{
    const OBitmapData* d = a.data;
    const OBitmapData* e = b.data;
    if (d->width != e->width || d->height != e->height || d->x != e->x || d->extraRefs != e->extraRefs ||
        a.offsetX != b.offsetX || a.offsetY != b.offsetY || a.colourKey != b.colourKey ||
        a.frameAction != b.frameAction || a.actionArg1 != b.actionArg1 || a.actionArg2 != b.actionArg2 ||
        a.HasPixels() != b.HasPixels() || (d->mask != nullptr) != (e->mask != nullptr))
        return false;
    if (!a.HasPixels())
        return true;
    const size_t rowBytes = static_cast<size_t>(d->width) * 3;
    for (int r = 0; r < d->height; ++r)
        if (std::memcmp(a.Pixels() + static_cast<ptrdiff_t>(r) * d->surface->stride,
                        b.Pixels() + static_cast<ptrdiff_t>(r) * e->surface->stride, rowBytes) != 0)
            return false;
    return !d->mask || std::memcmp(d->mask, e->mask, static_cast<size_t>(d->width) * d->height) == 0;
}

// Everything a load decides: two loads of one file must agree.
bool SameClip(const OClip& a, const OClip& b)
{
    if (a.width != b.width || a.height != b.height || a.frameCount != b.frameCount ||
        a.sequenceCount != b.sequenceCount || (a.sharedSurface != nullptr) != (b.sharedSurface != nullptr) ||
        a.frames.size() != b.frames.size() || a.sequences.size() != b.sequences.size())
        return false;
    for (size_t i = 0; i < a.frames.size(); ++i)
        if (!SameImage(*a.frames[i], *b.frames[i]))
            return false;
    for (size_t i = 0; i < a.sequences.size(); ++i)
        if (!SameClip(*a.sequences[i], *b.sequences[i]))
            return false;
    return true;
}

void ForEachFrame(OClip& clip, void (*visit)(OBitmap&, void*), void* context)
{
    for (OBitmap* image : clip.frames)
        visit(*image, context);
    for (OClip* child : clip.sequences)
        ForEachFrame(*child, visit, context);
}

// What a loaded clip promises: frames of 1 .. 4096 pixels a side with
// pixels, a size that is the largest frame's, and a strip only when an image
// lies on it.
void CheckLoaded(const OClip& clip, DibSection* strip, bool* stripUsed)
{
    int width = 0;
    int height = 0;
    for (const OBitmap* image : clip.frames) {
        FUZZ_CHECK(image->HasPixels());
        const OBitmapData* d = image->data;
        FUZZ_CHECK(d->width >= 1 && d->width <= maxImageSide && d->height >= 1 && d->height <= maxImageSide);
        FUZZ_CHECK(d->x >= 0 && d->x + d->width <= d->surface->width && d->height <= d->surface->height);
        if (d->surface == strip)
            *stripUsed = true;
        width = std::max(width, d->width);
        height = std::max(height, d->height);
    }
    for (const OClip* child : clip.sequences) {
        FUZZ_CHECK(child->parent == &clip);
        FUZZ_CHECK(child->sharedSurface == strip);
        CheckLoaded(*child, strip, stripUsed);
        width = std::max(width, child->width);
        height = std::max(height, child->height);
    }
    FUZZ_CHECK(clip.width == width && clip.height == height);
}

// The canvas every frame is drawn into: small, so that most frames are
// clipped on some side.
OBitmap& Canvas()
{
    static OBitmap canvas(40, 30, nullptr);
    return canvas;
}

void DrawEveryWay(OBitmap& image, void*)
{
    OBitmap& canvas = Canvas();
    const int w = image.data->width;
    const int h = image.data->height;
    // The file's offsets and action arguments make a rectangle of any values.
    const tagRECT wild{image.offsetX, image.offsetY, image.actionArg1, image.actionArg2};
    const tagRECT inner{1, 1, w - 1, h - 1};
    const int savedAlpha = image.alphaLevel;
    // As loaded, then a keyed blend, a silhouette and the other silhouette.
    for (int alpha : {savedAlpha, 128, 256, -1}) {
        image.alphaLevel = alpha;
        canvas.Draw(&image, image.offsetX, image.offsetY, nullptr);
        canvas.Draw(&image, 0, 0, nullptr);
        canvas.Draw(&image, 40 - w, 30 - h, &inner);
        canvas.Draw(&image, -1, -1, &wild);
    }
    image.alphaLevel = savedAlpha;
    if (image.data->mask) {
        canvas.DrawSmooth(&image, image.offsetX + 0.5, image.offsetY + 0.25, nullptr);
        canvas.DrawSmooth(&image, 40.0 - w - 0.5, 30.0 - h - 0.75, &wild);
    }
}

void DrawShown(const OClip& clip)
{
    if (!clip.drawList.empty() && clip.drawList[0])
        Canvas().Draw(clip.drawList[0], 3, 2, nullptr);
}

// The clip as the game runs it: frame steps by the file's actions.
void Play(OClip& clip)
{
    clip.SetFrame(0, 0);
    for (int step = 0; step < 12; ++step) {
        clip.Tick(clip.frameDelay);
        for (OClip* child : clip.sequences)
            DrawShown(*child);
        DrawShown(clip);
    }
}

bool LoadThroughFile(OClip& clip, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(FuzzScratchFile("fuzz.clp").c_str(), "w+b");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
    FUZZ_CHECK(std::fflush(file) == 0);
    std::rewind(file);
    ClipFileReader in(file);
    const bool ok = ClipLoader::Load(&clip, in, pixelBudget);
    std::fclose(file);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto clip = std::make_unique<OClip>();
    const bool ok = ClipLoader::LoadFromMemory(clip.get(), data, size, pixelBudget);

    OClip fromFile;
    FUZZ_CHECK(LoadThroughFile(fromFile, data, size) == ok);
    FUZZ_CHECK(SameClip(*clip, fromFile));

    if (ok) {
        bool stripUsed = false;
        CheckLoaded(*clip, clip->sharedSurface, &stripUsed);
        FUZZ_CHECK(stripUsed == (clip->sharedSurface != nullptr));
    }
    // A failed load keeps what it built: that is drawn and played too.
    ForEachFrame(*clip, DrawEveryWay, nullptr);
    auto copy = std::make_unique<OClip>(clip.get());
    Play(*clip);
    // Copies share pixels: either one may go first.
    if (size % 2)
        clip.reset();
    Play(*copy);
    return 0;
}

namespace {

// A data clip cut to the input cap: its header and the whole images that
// fit, each then a frame of its own.
std::string CutToFit(const std::string& file)
{
    if (file.size() <= maxInput)
        return file;
    if (file.size() < ClipFile::headerSize)
        return "";
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    const int32_t imageCount = ClipFileReader::IntAt(bytes + 12);
    size_t at = ClipFile::headerSize;
    int32_t kept = 0;
    for (; kept < imageCount; ++kept) {
        if (at + ClipFile::imageRecordSize + 8 > file.size())
            break;
        const int64_t w = ClipFileReader::IntAt(bytes + at);
        const int64_t h = ClipFileReader::IntAt(bytes + at + 4);
        const int kind = ClipFileReader::IntAt(bytes + at + 8);
        int64_t length = ClipFile::imageRecordSize;
        length += ClipFile::IsJpegKind(kind) ? 8 + int64_t{ClipFileReader::IntAt(bytes + at + 16)} : w * h * 3;
        if (ClipFile::HasMask(kind))
            length += w * h;
        if (length <= 0 || at + static_cast<uint64_t>(length) > maxInput)
            break;
        at += static_cast<size_t>(length);
    }
    std::string cut = file.substr(0, at);
    for (int i = 0; i < 4; ++i) {
        cut[12 + i] = static_cast<char>((static_cast<uint32_t>(kept) >> (8 * i)) & 0xFF);
        cut[16 + i] = '\0';
    }
    return cut;
}

}  // namespace

void WriteSeeds(SeedWriter& seeds)
{
    constexpr int red = 0xFF0000;
    constexpr int green = 0x00FF00;
    constexpr int blue = 0x0000FF;
    JpegPicture halves(16, 16, blue);
    halves.FillRect(0, 0, 16, 8, red);
    const std::string jpeg = EncodeJpeg(halves);
    JpegOptions grey;
    grey.colours = JpegColours::Grey;

    // The shapes of the loader's tests: loose frames, one sequence, a
    // container, a strip, masks, JPEG images, actions.
    std::vector<ClipFileWriter> files(8);
    files[0].images = {ClipImageEntry::Raw(3, 2, red), ClipImageEntry::Raw(5, 4, blue)};
    files[0].images[0].SetPixel(0, 0, green);
    files[1].images = {ClipImageEntry::Raw(4, 4, red)};
    files[1].sequences = {{{1, 2, 0, 0x010203, 0, 0, 0}, {3, 4, 0, -1, 3, 7, 8}, {5, 6, 0, -9, 5, 1, 2}}};
    files[2].images = {ClipImageEntry::Raw(2, 2, red), ClipImageEntry::Raw(3, 3, green), ClipImageEntry::Raw(4, 4, blue)};
    files[2].sequences = {{{0, 0, 0, -1, 0}}, {{0, 0, 1, -2, 3, 0, 2}, {0, 0, 0, 0, 4, 1, 1000}}, {{0, 0, 2, -1, 2}}};
    files[3].surface = (64 << 16) | 32;
    files[3].images = {ClipImageEntry::Raw(16, 32, red), ClipImageEntry::Raw(20, 8, green), ClipImageEntry::Raw(28, 10, blue)};
    files[3].sequences = {{{0, 0, 2}, {0, 0, 0, -1, 1}}};
    files[4].images = {ClipImageEntry::Raw(3, 2, red, 4), ClipImageEntry::Raw(2, 3, green, 5), ClipImageEntry::Raw(1, 1, blue, 6)};
    files[4].images[0].mask = {0, 60, 120, 180, 240, 255};
    files[5].surface = (40 << 16) | 16;
    files[5].images = {ClipImageEntry::Raw(8, 8, green), ClipImageEntry::Jpeg(16, 16, jpeg, 10),
                       ClipImageEntry::Jpeg(16, 16, jpeg, 26)};
    files[5].images[2].mask.assign(256, 100);
    files[6].images = {ClipImageEntry::Jpeg(8, 4, EncodeJpeg(JpegPicture(8, 4, 0x808080), grey), 26)};
    files[6].sequences = {{{-3, -2, 0, -1, 5, 9, 9}, {0, 0, 0, -1, 2}}};
    files[7].images = {ClipImageEntry::Raw(1, 1, red)};
    files[7].sequences = {{}, {{0, 0, 0}}};
    for (const ClipFileWriter& file : files)
        seeds.Add(file.Bytes());

    for (const std::string& path : seeds.DataFiles()) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".clp") != 0)
            continue;
        const std::string cut = CutToFit(SeedWriter::ReadFile(path));
        OClip clip;
        if (!cut.empty() && ClipLoader::LoadFromMemory(&clip, cut.data(), cut.size(), pixelBudget))
            seeds.Add(cut);
    }
}
