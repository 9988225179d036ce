#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One image entry of a clip file, written as the reader expects it.
struct ClipImageEntry {
    int width = 0;
    int height = 0;
    int kind = 0;
    std::vector<uint8_t> pixels;   // raw kinds: blue-green-red, rows top first
    std::string jpeg;              // JPEG kinds: the plain JPEG file
    std::vector<uint8_t> mask;     // kinds 4, 5, 6, 26: rows top first
    // Replace the true lengths of a JPEG entry, to write damaged files.
    std::optional<int32_t> decodedLength;
    std::optional<int32_t> storedLength;

    // A raw image of one colour (0xRRGGBB); masked kinds get an opaque mask.
    static ClipImageEntry Raw(int width, int height, int colour, int kind = 0);
    // A JPEG image of the given record size (kind 10 or 26).
    static ClipImageEntry Jpeg(int width, int height, std::string jpeg, int kind = 10);
    void SetPixel(int column, int row, int colour);
};

struct ClipFrameEntry {
    int32_t x = 0;
    int32_t y = 0;
    int32_t image = 0;
    int32_t key = -1;
    int32_t action = 0;
    int32_t arg1 = 0;
    int32_t arg2 = 0;
};

// Builds the bytes of a clip file. Header fields can be overridden to make
// damaged files; JPEG images are enciphered under the clip-frame key.
struct ClipFileWriter {
    std::string signature = "qzw-anim clp";
    int32_t surface = 0;
    std::optional<int32_t> imageCount;      // default: images.size()
    std::optional<int32_t> sequenceCount;   // default: sequences.size()
    std::vector<ClipImageEntry> images;
    std::vector<std::vector<ClipFrameEntry>> sequences;

    std::string Bytes() const;
    // Offset at which image entry i begins (i == images.size(): the
    // sequences).
    size_t ImageOffset(size_t i) const;
};
