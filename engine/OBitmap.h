/*
 * Declares an image whose pixels live elsewhere: the object keeps its own offset, colour key and
 * alpha level, while size, mask and strip position sit in a counted OBitmapData that several
 * images may share, and the pixels in the DibSection that record points to.
 */
#pragma once

#include <cstdint>

#include "engine/DibSection.h"
#include "engine/OBitmapData.h"
#include "platform/Rect.h"

// The engine's only image type: 24-bit pixels on a (possibly shared) surface,
// with colour key, optional 8-bit mask, alpha level and drawing offset.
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
    void* savedObject = nullptr;
    // -1 lies outside 0 .. 0xFFFFFF, the range PixelRows takes as a key, so it marks no pixel
    // transparent.
    int colourKey = -1;

    OBitmap();
    OBitmap(int width, int height, DibSection* surface);
    OBitmap(const OBitmap& source);
    // A memberwise assignment would copy the data pointer without counting the new sharer in
    // extraRefs.
    OBitmap& operator=(const OBitmap&) = delete;
    virtual ~OBitmap();

    void Reset();
    bool Create(int width, int height, int colour, DibSection* surface);
    void Fill(const tagRECT* rect);
    void SetColourKey(int key);
    void Draw(const OBitmap* source, int x, int y, const tagRECT* sourceRect);
    void DrawSmooth(const OBitmap* source, double x, double y, const tagRECT* sourceRect);
    bool MaskFromPair(OBitmap* onWhite);
    bool CopyFrom(const OBitmap* source);
    bool Share(const OBitmap* source);
    void Smooth2x2(const OBitmap* source);
    uint8_t* Pixels() const;
    void TextOut(const char* text, int x, int y);
    bool TextExtent(const char* text, int* width, int* height);
    void FreeMask();

    // JPEG decoding and resampling.
    bool LoadJpeg(const char* path, DibSection* surface);
    bool LoadJpegFromMemory(const void* bytes, int size, DibSection* surface);
    OBitmap* ScaledCopy(int width, int height, DibSection* surface) const;
};
