#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture to encode: rows top first, 0xRRGGBB per pixel.
struct JpegPicture {
    int width = 0;
    int height = 0;
    std::vector<int> colours;

    JpegPicture(int width, int height, int colour);
    void Set(int column, int row, int colour) { colours[static_cast<size_t>(row) * width + column] = colour; }
    int At(int column, int row) const { return colours[static_cast<size_t>(row) * width + column]; }
    // Fills columns [c0, c1) and rows [r0, r1).
    void FillRect(int c0, int r0, int c1, int r1, int colour);
};

enum class JpegColours { Colour, Grey, Cmyk };

struct JpegOptions {
    int quality = 95;
    JpegColours colours = JpegColours::Colour;
    bool progressive = false;
    // Full chroma resolution: sharp colour edges stay where they are.
    bool fullChroma = true;
    // A comment marker of this many bytes, to pad the file to a size.
    int commentBytes = 0;
};

// The picture as a JPEG file, encoded by libjpeg. Grey takes each pixel's
// green channel; CMYK stores the inverted red, green, blue and a zero black.
std::string EncodeJpeg(const JpegPicture& picture, const JpegOptions& options = {});

// True when every channel of the two colours differs by at most tolerance.
bool NearColour(int a, int b, int tolerance);
