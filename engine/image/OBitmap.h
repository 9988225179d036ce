#pragma once

#include <cstdint>

#include "engine/image/DibSection.h"
#include "engine/image/OBitmapData.h"
#include "platform/Rect.h"

// The engine's only image type: 24-bit pixels on a (possibly shared) surface,
// with colour key, optional 8-bit mask, alpha level and drawing offset.
//
// Pixel (c, r), r counted from the top, lies at
// Pixels() + (height - 1 - r) * stride + 3c; its mask byte at
// mask[(height - 1 - r) * width + c]. Transparency grows toward invisible:
// mask 0 and alphaLevel 0 are opaque.
class OBitmap {
public:
    int offsetX = 0;
    int offsetY = 0;
    int fillColour = 0xFFFFFF;
    int alphaLevel = 0;
    OBitmapData* data = nullptr;
    int frameAction = 0;
    int actionArg1 = 0;
    int actionArg2 = 0;
    void* savedObject = nullptr;   // unused here: text needs no device context
    int colourKey = -1;

    OBitmap();
    // Create(width, height, -1, surface): white pixels, or none when that fails.
    OBitmap(int width, int height, DibSection* surface);
    // Shares the source's pixels (Share).
    OBitmap(const OBitmap& source);
    OBitmap& operator=(const OBitmap&) = delete;
    virtual ~OBitmap();

    // Every field to its default and a fresh empty description (this
    // image's share of the old one is let go).
    void Reset();
    // New pixels of width x height on the given surface (attached at its
    // next free x) or on one of their own; colour -1 keeps fillColour. The
    // image is filled with fillColour. False when there is no pixel memory:
    // the surface could not be made, or the image does not fit the strip.
    bool Create(int width, int height, int colour, DibSection* surface);
    // The same for a caller that writes every pixel before any is read (a
    // loader that deletes the image when that fails): the pixels are neither
    // filled nor, on a surface of their own, cleared; fillColour stays.
    bool CreateForWriting(int width, int height, DibSection* surface);
    // Fills the rectangle (clamped to the image) or the whole image.
    void Fill(const tagRECT* rect);
    // -1 takes the colour value of the top-left pixel.
    void SetColourKey(int key);
    // Draws the source (or the part of it inside sourceRect) with its
    // top-left corner at (x, y), clipped. The rule is the source's: masked
    // blend (mask + alphaLevel), keyed copy (alphaLevel 0), keyed blend
    // (1 .. 255) or a silhouette in this image's fillColour (above 255 or
    // negative).
    void Draw(const OBitmap* source, int x, int y, const tagRECT* sourceRect);
    // Sub-pixel variant of Draw; draws only masked sources.
    void DrawSmooth(const OBitmap* source, double x, double y, const tagRECT* sourceRect);
    // This image is the picture on black, onWhite the same picture on white:
    // this image gets a mask and un-premultiplied colours. On false
    // (different sizes, or no pixels) onWhite has been deleted; on true it
    // stays the caller's.
    bool MaskFromPair(OBitmap* onWhite);
    // Re-created at the source's size on a surface of its own; mask and the
    // pixels that are not the source's key are copied (none when the source
    // has an alpha level).
    bool CopyFrom(const OBitmap* source);
    bool Share(const OBitmap* source);
    // One pixel wider and taller than the source; inner pixels are 2 x 2
    // averages, the outer ring the source's fillColour.
    void Smooth2x2(const OBitmap* source);
    // First byte of the image's bottom row in memory; null without pixels.
    uint8_t* Pixels() const;
    // Text in CurrentTextStyle on an opaque box of its background colour.
    // Text placed at y has its top on surface row y, that is image row
    // y - 1 for an image as tall as its surface.
    void TextOut(const char* text, int x, int y);
    // Width and height of the text in CurrentTextStyle; false (outputs
    // untouched) for an image without pixels or when no font opens.
    bool TextExtent(const char* text, int* width, int* height);
    void FreeMask();

    // Whether pixel memory exists to draw into or from.
    bool HasPixels() const;

    // Decodes a JPEG file or block into this image, rows straight into its
    // pixel memory. An image of the picture's size keeps its place (on a
    // shared strip too); otherwise it is created anew at that size on the
    // given surface (null: one of its own). Colour and greyscale pictures up
    // to 4096 on each side decode; CMYK, damaged data and empty input give
    // false (the library's message goes to the standard error stream), and
    // the image may then hold part of the picture. A picture that ends early
    // decodes with what it has.
    bool LoadJpeg(const char* path, DibSection* surface);
    bool LoadJpegFromMemory(const void* bytes, int size, DibSection* surface);
    // A new image (the caller's) of width + 2 x height + 2 on the surface:
    // this picture resampled by area into the inside, a one-pixel border of
    // this image's fillColour around it, and that colour as its key. Null
    // for a size of 0 or less (or above 4096), or without pixels.
    OBitmap* ScaledCopy(int width, int height, DibSection* surface) const;

private:
    // Create without the fill: new pixels on the surface or on one of their
    // own, cleared or not.
    bool Place(int width, int height, DibSection* surface, bool clearPixels);
    // Lets go of this image's share of its description: the last holder
    // frees the mask, detaches and deletes a surface left without users.
    void ReleaseData();
};
