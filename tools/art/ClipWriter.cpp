/*
 * Collects images and frame sequences and serializes them into one clip file held in a string.
 * AddImage and AddJpegImage encode the pixel data at once and return the index by which frame
 * records name the image. Bytes then writes the header, the images and the sequences, and checks
 * the indices only at that point. SingleFrame and Looks run this whole path for two common shapes.
 */
#include "tools/art/ClipWriter.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/datafile/FileKeys.h"
#include "tools/core/FixedSeedCipher.h"
#include "tools/art/JpegEncoder.h"

namespace {

void PutInt(std::string& out, int32_t value)
{
    // Shifting the unsigned copy makes negative values well defined: -2 is written as FE FF FF FF.
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(bits >> (8 * i) & 0xFF));
}

std::string MaskBytes(const Raster& image)
{
    return std::string(image.mask.begin(), image.mask.end());
}

}  // namespace

int ClipWriter::Add(Image image)
{
    // Checked before the push, so a refused image leaves the list and the indices already handed
    // out unchanged.
    if (static_cast<int>(images.size()) >= kMaxImages)
        throw std::logic_error("a clip file holds at most " + std::to_string(kMaxImages) + " images");
    images.push_back(std::move(image));
    return static_cast<int>(images.size()) - 1;
}

int ClipWriter::AddImage(const Raster& image)
{
    std::string data(image.pixels.begin(), image.pixels.end());
    // The mask follows the pixels directly, with no length in front of either part.
    if (image.HasMask())
        data += MaskBytes(image);
    return Add({image.width, image.height, image.HasMask() ? ClipImageKind::RawMasked : ClipImageKind::Raw,
                std::move(data)});
}

int ClipWriter::AddJpegImage(const Raster& image, int quality)
{
    const std::string jpeg = JpegEncoder::Encode(image, quality);
    const std::string stored = FixedSeedCipher::Encipher(jpeg, clipFrameKey);
    std::string data;
    // Two lengths come first, the plain JPEG's and then the enciphered one's. A mask is appended
    // after the stored bytes and is not enciphered.
    PutInt(data, static_cast<int32_t>(jpeg.size()));
    PutInt(data, static_cast<int32_t>(stored.size()));
    data += stored;
    if (image.HasMask())
        data += MaskBytes(image);
    return Add({image.width, image.height, image.HasMask() ? ClipImageKind::JpegMasked : ClipImageKind::Jpeg,
                std::move(data)});
}

void ClipWriter::AddSequence(std::vector<ClipFrameRecord> frames)
{
    sequences.push_back(std::move(frames));
}

std::string ClipWriter::Bytes() const
{
    int stripWidth = 0;
    int stripHeight = 0;
    for (const Image& image : images) {
        stripWidth += image.width;
        stripHeight = std::max(stripHeight, image.height);
    }
    // The surface word packs the strip as (width << 16) | height.
    const bool fits = stripWidth > 0 && stripWidth < 0x8000 && stripHeight < 0x10000;
    // Two 48 x 48 images give 96 << 16 | 48 = 6291504. A width below 0x8000 keeps the shifted
    // value positive in 32 bits. The word is 0 when sharing is off, there are no images or the
    // strip is too large.
    const int32_t surface = sharedSurface && fits ? (stripWidth << 16 | stripHeight) : 0;

    std::string out(ClipFile::signature, ClipFile::signatureSize);
    PutInt(out, static_cast<int32_t>(images.size()));
    PutInt(out, static_cast<int32_t>(sequences.size()));
    PutInt(out, surface);
    PutInt(out, 0);
    for (const Image& image : images) {
        PutInt(out, image.width);
        PutInt(out, image.height);
        PutInt(out, static_cast<int32_t>(image.kind));
        out += image.data;
    }
    for (const auto& frames : sequences) {
        PutInt(out, static_cast<int32_t>(frames.size()));
        for (const ClipFrameRecord& frame : frames) {
            // An index is valid from 0 to the image count minus one. The throw discards the partly
            // built string, so no caller sees half a file.
            if (frame.imageIndex < 0 || frame.imageIndex >= static_cast<int>(images.size()))
                throw std::logic_error("a frame names image " + std::to_string(frame.imageIndex) + " of " +
                                       std::to_string(images.size()));
            PutInt(out, frame.xOffset);
            PutInt(out, frame.yOffset);
            PutInt(out, frame.imageIndex);
            PutInt(out, frame.colourKey);
            PutInt(out, frame.frameAction);
            PutInt(out, frame.actionArg1);
            PutInt(out, frame.actionArg2);
        }
    }
    return out;
}

std::string ClipWriter::SingleFrame(const Raster& image, int colourKey)
{
    ClipWriter writer;
    // The inner AddImage runs first and its index goes into the record; the remaining fields keep
    // their defaults, so action and offsets are 0.
    writer.AddSequence({{writer.AddImage(image), colourKey}});
    return writer.Bytes();
}

std::string ClipWriter::Looks(const std::vector<Raster>& looks, int colourKey)
{
    if (looks.size() < 2)
        throw std::logic_error("a container needs at least two looks");
    ClipWriter writer;
    // Images and sequences grow in step, so look n is image n in sequence n, and the image limit
    // also bounds the number of looks.
    for (const Raster& look : looks)
        writer.AddSequence({{writer.AddImage(look), colourKey}});
    return writer.Bytes();
}
