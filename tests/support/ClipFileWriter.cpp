/*
 * Turns the clip description held in ClipFileWriter into the bytes of a clip file, for tests of
 * the reader. Bytes writes a 28-byte header, then the image entries, then the sequences with their
 * frames. Entry encodes one image and serves ImageOffset as well, so the offsets agree with the
 * bytes written. Overridden counts and lengths change only the number stored, never the data that
 * follows.
 */
#include "tests/support/ClipFileWriter.h"

#include "engine/datafile/EncryptedFile.h"
#include "engine/datafile/FileKeys.h"

namespace {

// Least significant byte first: 258 becomes 02 01 00 00, and -1 four bytes FF.
void PutInt(std::string& out, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void PutBytes(std::string& out, const std::vector<uint8_t>& bytes)
{
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool IsJpegKind(int kind)
{
    return kind == 10 || kind == 26;
}

bool IsMaskedKind(int kind)
{
    return kind == 4 || kind == 5 || kind == 6 || kind == 26;
}

std::string Entry(const ClipImageEntry& image)
{
    std::string out;
    PutInt(out, image.width);
    PutInt(out, image.height);
    PutInt(out, image.kind);
    if (IsJpegKind(image.kind)) {
        const int plainSize = static_cast<int>(image.jpeg.size());
        // Leaves 8 bytes of room for the cipher to grow, then cuts the buffer to the size
        // EncryptBuffer returns.
        std::string cipher(static_cast<size_t>(plainSize) + 8, '\0');
        const int cipherSize = EncryptBuffer(image.jpeg.data(), plainSize, cipher.data(), plainSize + 8, clipFrameKey);
        cipher.resize(static_cast<size_t>(cipherSize));
        PutInt(out, image.decodedLength.value_or(plainSize));
        PutInt(out, image.storedLength.value_or(cipherSize));
        out += cipher;
    } else {
        PutBytes(out, image.pixels);
    }
    if (IsMaskedKind(image.kind))
        PutBytes(out, image.mask);
    return out;
}

}  // namespace

ClipImageEntry ClipImageEntry::Raw(int width, int height, int colour, int kind)
{
    ClipImageEntry e;
    e.width = width;
    e.height = height;
    e.kind = kind;
    // A zero or negative size gives an entry without pixels, so damaged sizes can be written too.
    const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    e.pixels.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        // Blue goes first: 0x102030 is stored as 30 20 10.
        e.pixels[3 * i] = static_cast<uint8_t>(colour);
        e.pixels[3 * i + 1] = static_cast<uint8_t>(colour >> 8);
        e.pixels[3 * i + 2] = static_cast<uint8_t>(colour >> 16);
    }
    if (IsMaskedKind(kind))
        e.mask.assign(count, 0);
    return e;
}

ClipImageEntry ClipImageEntry::Jpeg(int width, int height, std::string jpeg, int kind)
{
    ClipImageEntry e;
    e.width = width;
    e.height = height;
    e.kind = kind;
    e.jpeg = std::move(jpeg);
    if (IsMaskedKind(kind))
        e.mask.assign(static_cast<size_t>(width) * height, 0);
    return e;
}

// Works on raw pixels only, since Jpeg leaves them empty; column and row must lie within the
// image.
void ClipImageEntry::SetPixel(int column, int row, int colour)
{
    uint8_t* p = pixels.data() + 3 * (static_cast<size_t>(row) * width + column);
    p[0] = static_cast<uint8_t>(colour);
    p[1] = static_cast<uint8_t>(colour >> 8);
    p[2] = static_cast<uint8_t>(colour >> 16);
}

size_t ClipFileWriter::ImageOffset(size_t i) const
{
    // The header: a 12-byte signature and four 4-byte integers.
    size_t at = 28;
    // Entries vary in length, so each earlier one is encoded to measure it. An i past the end
    // gives the start of the sequences.
    for (size_t k = 0; k < i && k < images.size(); ++k)
        at += Entry(images[k]).size();
    return at;
}

std::string ClipFileWriter::Bytes() const
{
    std::string out = signature;
    // Pads a short signature with zeros and cuts a long one, which keeps the later fields in
    // place.
    out.resize(12, '\0');
    PutInt(out, imageCount.value_or(static_cast<int32_t>(images.size())));
    PutInt(out, sequenceCount.value_or(static_cast<int32_t>(sequences.size())));
    PutInt(out, surface);
    PutInt(out, 0);
    for (const ClipImageEntry& image : images)
        out += Entry(image);
    for (const auto& frames : sequences) {
        // Each sequence is its frame count followed by 28 bytes per frame.
        PutInt(out, static_cast<int32_t>(frames.size()));
        for (const ClipFrameEntry& f : frames) {
            PutInt(out, f.x);
            PutInt(out, f.y);
            PutInt(out, f.image);
            PutInt(out, f.key);
            PutInt(out, f.action);
            PutInt(out, f.arg1);
            PutInt(out, f.arg2);
        }
    }
    return out;
}
