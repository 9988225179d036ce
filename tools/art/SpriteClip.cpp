/*
 * Packs sprite sequences into clip files and lays masked frames on plain backdrops. Bytes and
 * JpegBytes both go through Write, which stores each distinct picture once, builds a record for
 * each frame and hands the records to a ClipWriter sequence by sequence. BlackAndWhitePair instead
 * adds two pictures made by OnBackdrop and no sequence. Empty input and frames larger than their
 * backdrop throw std::logic_error.
 */
#include "tools/art/SpriteClip.h"

#include <map>
#include <stdexcept>

#include "tools/art/ClipWriter.h"
#include "tools/art/UiStyle.h"

namespace {

// A jpegQuality of 0 or less selects AddImage instead of AddJpegImage.
std::string Write(const std::vector<SpriteSequence>& sequences, bool sharedSurface, int jpegQuality)
{
    if (sequences.empty())
        throw std::logic_error("a sprite needs a sequence");
    ClipWriter writer;
    writer.SetSharedSurface(sharedSurface);
    // Identical pictures (same size, pixels and mask) share one image.
    std::map<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>, int> stored;
    for (const SpriteSequence& sequence : sequences) {
        if (sequence.empty())
            throw std::logic_error("a sprite sequence needs a frame");
        std::vector<ClipFrameRecord> records;
        for (const SpriteFrame& frame : sequence) {
            const Raster& image = frame.image;
            // The width joins the key because pixels alone do not tell a shape: 2 x 3 and 3 x 2
            // pictures both have 18 bytes. The height follows from the width and the byte count.
            std::vector<uint8_t> shape = image.pixels;
            shape.push_back(static_cast<uint8_t>(image.width));
            shape.push_back(static_cast<uint8_t>(image.width >> 8));
            auto found = stored.find({shape, image.mask});
            int index;
            if (found != stored.end()) {
                index = found->second;
            } else {
                index = jpegQuality > 0 ? writer.AddJpegImage(image, jpegQuality) : writer.AddImage(image);
                // The key is moved from here, so shape must not be used after this.
                stored.emplace(std::make_pair(std::move(shape), image.mask), index);
            }
            ClipFrameRecord record;
            record.imageIndex = index;
            record.colourKey = image.HasMask() ? UiStyle::kKeyColour : kNoColourKey;
            record.frameAction = frame.frameAction;
            record.xOffset = frame.xOffset;
            record.yOffset = frame.yOffset;
            records.push_back(record);
        }
        writer.AddSequence(std::move(records));
    }
    return writer.Bytes();
}

}  // namespace

std::string SpriteClip::Bytes(const std::vector<SpriteSequence>& sequences, bool sharedSurface)
{
    return Write(sequences, sharedSurface, 0);
}

std::string SpriteClip::JpegBytes(const std::vector<SpriteSequence>& sequences, int quality, bool sharedSurface)
{
    return Write(sequences, sharedSurface, quality);
}

Raster SpriteClip::OnBackdrop(const Raster& frame, int width, int height, int backdrop)
{
    if (frame.width > width || frame.height > height)
        throw std::logic_error("a frame larger than its backdrop");
    Raster out(width, height);
    // An odd remainder goes to the right and bottom: a frame 33 wide in 48 gets 7 on the left and
    // 8 on the right.
    const int left = (width - frame.width) / 2;
    const int top = (height - frame.height) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.SetColour(x, y, backdrop);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const int colour = frame.ColourAt(x, y);
            const int clear = frame.HasMask() ? frame.mask[static_cast<size_t>(y) * frame.width + x] : 0;
            // Mixes one channel by the mask byte, where 127 rounds to the nearest value. With over
            // 200, under 0 and clear 128 it is (200 * 127 + 127) / 255 = 100; on white the same
            // pixel gives 228.
            auto channel = [&](int shift) {
                const int over = (colour >> shift) & 0xFF;
                const int under = (backdrop >> shift) & 0xFF;
                return (over * (255 - clear) + under * clear + 127) / 255;
            };
            out.SetColour(left + x, top + y, channel(16) << 16 | channel(8) << 8 | channel(0));
        }
    }
    return out;
}

std::string SpriteClip::BlackAndWhitePair(const Raster& frame, int width, int height)
{
    ClipWriter writer;
    writer.SetSharedSurface(false);
    // Black has to come first, as the reader tells the two pictures apart by their order.
    writer.AddImage(OnBackdrop(frame, width, height, 0x000000));
    writer.AddImage(OnBackdrop(frame, width, height, 0xFFFFFF));
    return writer.Bytes();
}
