/*
 * Walks a clip file front to back with a single cursor and rebuilds what it holds as plain values.
 * WalkClipFile pulls each field through Reader in exactly the order it lies in the file, so a read
 * added, dropped or moved shifts everything after it. Images come before sequences, which lets a
 * frame's image index be checked as soon as it is read. The first failed check ends the walk
 * through Fail.
 */
#include "tests/tools/ClipFileWalk.h"

#include <cstring>

#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"

namespace ZORBLAT2_TEST_FILE {

// Keeps at <= bytes.size(): a read that does not fit returns false and leaves the cursor where it
// was. It holds a reference, so the string must outlive it.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes(bytes) {}

    bool Int(int32_t& value)
    {
        // Subtracting from the size cannot wrap while the cursor stays within the string, whereas
        // at + count could for a huge count.
        if (bytes.size() - at < 4)
            return false;
        uint32_t bits = 0;
        // Little-endian. The cast to uint8_t stops a signed char of 0x80 or more from spreading
        // ones over the higher bytes.
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        value = static_cast<int32_t>(bits);
        at += 4;
        return true;
    }
    bool Bytes(size_t count, std::string& out)
    {
        if (bytes.size() - at < count)
            return false;
        out = bytes.substr(at, count);
        at += count;
        return true;
    }
    bool AtEnd() const { return at == bytes.size(); }

private:
    const std::string& bytes;
    size_t at = 0;
};

// Takes the clip by value and returns it with whatever was read before the failure.
WalkedClip Fail(WalkedClip clip, const std::string& why)
{
    clip.ok = false;
    clip.error = why;
    return clip;
}

}  // namespace ZORBLAT2_TEST_FILE

int WalkedImage::ColourAt(int x, int y) const
{
    // Three bytes a pixel, rows without padding: at width 3, pixel (1, 1) starts at (3 + 1) * 3 =
    // 12. Needs x and y inside the image and a raw kind, since JPEG kinds leave pixels empty.
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return pixels[at] | pixels[at + 1] << 8 | pixels[at + 2] << 16;
}

WalkedClip WalkClipFile(const std::string& bytes)
{
    using namespace ZORBLAT2_TEST_FILE;
    WalkedClip clip;
    Reader in(bytes);
    std::string signature;
    int32_t reserved = 0;
    if (!in.Bytes(12, signature) || signature != "qzw-anim clp")
        return Fail(clip, "bad signature");
    if (!in.Int(clip.imageCount) || !in.Int(clip.sequenceCount) || !in.Int(clip.surface) || !in.Int(reserved))
        return Fail(clip, "short header");
    if (clip.imageCount < 0 || clip.imageCount > 1000 || clip.sequenceCount < 0)
        return Fail(clip, "impossible counts");
    for (int i = 0; i < clip.imageCount; ++i) {
        WalkedImage image;
        if (!in.Int(image.width) || !in.Int(image.height) || !in.Int(image.kind))
            return Fail(clip, "short image record " + std::to_string(i));
        if (image.width <= 0 || image.height <= 0)
            return Fail(clip, "empty image " + std::to_string(i));
        // Widened before multiplying, so that large dimensions do not overflow int.
        const size_t area = static_cast<size_t>(image.width) * image.height;
        std::string data;
        if (image.kind == 10 || image.kind == 26) {
            if (!in.Int(image.decodedLength) || !in.Int(image.storedLength) || image.storedLength <= 0 ||
                !in.Bytes(static_cast<size_t>(image.storedLength), data))
                return Fail(clip, "short JPEG data in image " + std::to_string(i));
            std::string plain(data.size() + 10, '\0');
            const int length = DecryptBuffer(data.data(), static_cast<int>(data.size()), plain.data(),
                                             static_cast<int>(plain.size()), clipFrameKey);
            // The deciphered length must equal the stated one; the substr below then drops the
            // unused tail of the buffer.
            if (length <= 0 || length != image.decodedLength)
                return Fail(clip, "JPEG of image " + std::to_string(i) + " does not decipher to its length");
            image.jpeg = plain.substr(0, static_cast<size_t>(length));
        } else {
            if (!in.Bytes(area * 3, data))
                return Fail(clip, "short pixels in image " + std::to_string(i));
            image.pixels.assign(data.begin(), data.end());
        }
        // One byte a pixel, after the raw pixels or, for kind 26, after the JPEG data.
        if (image.kind == 4 || image.kind == 5 || image.kind == 6 || image.kind == 26) {
            if (!in.Bytes(area, data))
                return Fail(clip, "short mask in image " + std::to_string(i));
            image.mask.assign(data.begin(), data.end());
        }
        clip.images.push_back(std::move(image));
    }
    for (int s = 0; s < clip.sequenceCount; ++s) {
        int32_t count = 0;
        // A count of 0 is accepted and gives an empty sequence.
        if (!in.Int(count) || count < 0)
            return Fail(clip, "short sequence " + std::to_string(s));
        std::vector<WalkedFrame> frames;
        for (int f = 0; f < count; ++f) {
            WalkedFrame frame{};
            if (!in.Int(frame.xOffset) || !in.Int(frame.yOffset) || !in.Int(frame.imageIndex) ||
                !in.Int(frame.colourKey) || !in.Int(frame.frameAction) || !in.Int(frame.actionArg1) ||
                !in.Int(frame.actionArg2))
                return Fail(clip, "short frame record");
            if (frame.imageIndex < 0 || frame.imageIndex >= clip.imageCount)
                return Fail(clip, "frame names a missing image");
            frames.push_back(frame);
        }
        clip.sequences.push_back(std::move(frames));
    }
    if (!in.AtEnd())
        return Fail(clip, "bytes left after the last sequence");
    clip.ok = true;
    return clip;
}
