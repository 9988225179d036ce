#include "engine/clip/ClipLoader.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/clip/ClipFileFormat.h"
#include "engine/clip/ClipFileReader.h"
#include "engine/image/DibSection.h"
#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"
#include "engine/clip/FrameAction.h"
#include "engine/image/ImageLimits.h"
#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"

namespace {

struct ImageEntry {
    OBitmap* image;
    bool placed;
};

// One load: the image table and the strip live only this long.
class LoadPass {
public:
    LoadPass(OClip* clip, ClipFileReader& in, int64_t pixelBudget) : clip(clip), in(in), pixelBudget(pixelBudget) {}
    LoadPass(const LoadPass&) = delete;
    LoadPass& operator=(const LoadPass&) = delete;
    ~LoadPass();

    bool Run();

private:
    OClip* clip;
    ClipFileReader& in;
    int64_t pixelBudget;
    DibSection* strip = nullptr;
    std::vector<ImageEntry> table;
    std::vector<char> plain;
    int64_t pixels = 0;   // of the strip, or of every image read so far

    bool OpenStrip(int32_t word);
    bool ReadImage();
    bool ReadJpeg(OBitmap* image, int width, int height);
    bool ReadRaw(OBitmap* image, int width, int height);
    bool ReadMask(OBitmap* image, int width, int height);
    void PlaceAll();
    bool ReadSequence(int32_t sequenceCount);
};

LoadPass::~LoadPass()
{
    for (const ImageEntry& entry : table)
        if (!entry.placed)
            delete entry.image;
    if (!strip)
        return;
    // Let go of the loader's hold; with no image left on the strip nothing
    // else would ever delete it, and no clip may keep pointing at it.
    if (--strip->users > 0)
        return;
    delete strip;
    if (clip->sharedSurface == strip)
        clip->sharedSurface = nullptr;
    for (OClip* child : clip->sequences)
        if (child->sharedSurface == strip)
            child->sharedSurface = nullptr;
}

bool LoadPass::Run()
{
    clip->Clear();
    clip->Reset();
    // Whatever strip the clip had may have gone with its frames just now.
    clip->sharedSurface = nullptr;

    const uint8_t* header = in.Take(ClipFile::headerSize);
    if (!header || std::memcmp(header, ClipFile::signature, ClipFile::signatureSize) != 0)
        return false;
    const int32_t imageCount = ClipFileReader::IntAt(header + 12);
    const int32_t sequenceCount = ClipFileReader::IntAt(header + 16);
    const int32_t surfaceWord = ClipFileReader::IntAt(header + 20);
    if (imageCount > ClipFile::maxImages)
        return false;
    if (surfaceWord != 0 && !OpenStrip(surfaceWord))
        return false;

    for (int32_t i = 0; i < imageCount; ++i)
        if (!ReadImage())
            return false;

    if (sequenceCount == 0) {
        PlaceAll();
        return true;
    }
    for (int32_t s = 0; s < sequenceCount; ++s)
        if (!ReadSequence(sequenceCount))
            return false;
    return true;
}

bool LoadPass::OpenStrip(int32_t word)
{
    const int64_t width = static_cast<uint32_t>(word) >> 16;
    const int64_t height = word & 0xFFFF;
    if (width < 1 || height < 1 || height > maxImageSide ||
        width * height > int64_t{maxImageSide} * maxImageSide)
        return false;
    // The strip is what the images cost: they all lie on it.
    pixels = width * height;
    if (pixels > pixelBudget)
        return false;
    strip = new DibSection();
    if (!strip->Create(static_cast<int>(width), static_cast<int>(height))) {
        delete strip;
        strip = nullptr;
        return false;
    }
    // The loader's own hold: images may come and go during the load.
    ++strip->users;
    clip->sharedSurface = strip;
    return true;
}

bool LoadPass::ReadImage()
{
    const uint8_t* record = in.Take(ClipFile::imageRecordSize);
    if (!record)
        return false;
    const int32_t width = ClipFileReader::IntAt(record);
    const int32_t height = ClipFileReader::IntAt(record + 4);
    const int32_t kind = ClipFileReader::IntAt(record + 8);
    if (width < 1 || height < 1 || width > maxImageSide || height > maxImageSide)
        return false;
    if (!strip) {
        pixels += int64_t{width} * height;
        if (pixels > pixelBudget)
            return false;
    }

    // Every pixel is read or decoded below, or the image goes with the
    // failed load: it needs no fill first.
    OBitmap* image = new OBitmap();
    table.push_back({image, false});
    image->CreateForWriting(width, height, strip);
    // No pixels: the strip has no room left for it, or no memory.
    if (!image->HasPixels())
        return false;
    if (ClipFile::IsJpegKind(kind) ? !ReadJpeg(image, width, height) : !ReadRaw(image, width, height))
        return false;
    return !ClipFile::HasMask(kind) || ReadMask(image, width, height);
}

bool LoadPass::ReadJpeg(OBitmap* image, int width, int height)
{
    int32_t decodedLength = 0;
    int32_t storedLength = 0;
    if (!in.ReadInt(&decodedLength) || !in.ReadInt(&storedLength))
        return false;
    if (storedLength <= 0 || static_cast<uint64_t>(storedLength) > in.Remaining())
        return false;
    const uint8_t* stored = in.Take(static_cast<size_t>(storedLength));
    if (!stored)
        return false;
    const int capacity = storedLength > INT32_MAX - 10 ? INT32_MAX : storedLength + 10;
    plain.resize(static_cast<size_t>(capacity));
    const int length = DecryptBuffer(stored, storedLength, plain.data(), capacity, clipFrameKey);
    if (length <= 0 || length != decodedLength)
        return false;
    // A picture of the record's size decodes in place, on the strip. Any
    // other size would leave the image at odds with its record (and its
    // mask), so it fails the load.
    if (!image->LoadJpegFromMemory(plain.data(), length, nullptr))
        return false;
    return image->data->width == width && image->data->height == height;
}

bool LoadPass::ReadRaw(OBitmap* image, int width, int height)
{
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const uint8_t* rows = in.Take(rowBytes * static_cast<size_t>(height));
    if (!rows)
        return false;
    // File rows run top first; the top row is the last one in memory.
    const ptrdiff_t stride = image->data->surface->stride;
    uint8_t* out = image->Pixels() + static_cast<ptrdiff_t>(height - 1) * stride;
    for (int r = 0; r < height; ++r, rows += rowBytes, out -= stride)
        std::memcpy(out, rows, rowBytes);
    return true;
}

bool LoadPass::ReadMask(OBitmap* image, int width, int height)
{
    const size_t rowBytes = static_cast<size_t>(width);
    const size_t maskBytes = image->data->MaskBytes();
    const uint8_t* rows = in.Take(rowBytes * static_cast<size_t>(height));
    if (!rows)
        return false;
    uint8_t* mask = new (std::nothrow) uint8_t[maskBytes];
    if (!mask)
        return false;
    std::memset(mask, 255, maskBytes);
    // Mask rows follow the pixels' bottom-up order.
    for (int r = 0; r < height; ++r)
        std::memcpy(mask + static_cast<size_t>(height - 1 - r) * rowBytes, rows + static_cast<size_t>(r) * rowBytes, rowBytes);
    image->FreeMask();
    image->data->mask = mask;
    return true;
}

void LoadPass::PlaceAll()
{
    for (ImageEntry& entry : table) {
        entry.image->SetColourKey(-1);
        clip->AddFrame(entry.image);
        entry.placed = true;
    }
}

bool LoadPass::ReadSequence(int32_t sequenceCount)
{
    int32_t frameCount = 0;
    if (!in.ReadInt(&frameCount))
        return false;
    OClip* target = sequenceCount == 1 ? clip : clip->AddSequence();
    for (int32_t f = 0; f < frameCount; ++f) {
        const uint8_t* record = in.Take(ClipFile::frameRecordSize);
        if (!record)
            return false;
        const int32_t index = ClipFileReader::IntAt(record + 8);
        if (index < 0 || static_cast<size_t>(index) >= table.size())
            return false;
        ImageEntry& entry = table[static_cast<size_t>(index)];
        OBitmap* image = entry.placed ? new OBitmap(*entry.image) : entry.image;
        entry.placed = true;
        image->offsetX = ClipFileReader::IntAt(record);
        image->offsetY = ClipFileReader::IntAt(record + 4);
        const int32_t key = ClipFileReader::IntAt(record + 12);
        image->SetColourKey(key > 0xFFFFFF ? -1 : key);
        target->AddFrame(image);
        target->SetFrameAction(static_cast<FrameAction>(ClipFileReader::IntAt(record + 16)),
                               ClipFileReader::IntAt(record + 20), ClipFileReader::IntAt(record + 24), f, -1);
    }
    return true;
}

}  // namespace

bool ClipLoader::Load(OClip* clip, ClipFileReader& in, int64_t pixelBudget)
{
    if (!clip)
        return false;
    LoadPass pass(clip, in, pixelBudget);
    return pass.Run();
}

bool ClipLoader::LoadFromMemory(OClip* clip, const void* data, size_t size, int64_t pixelBudget)
{
    ClipFileReader in(data, size);
    return Load(clip, in, pixelBudget);
}
