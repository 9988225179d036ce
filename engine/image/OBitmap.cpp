/*
 * Creates, shares, draws and masks 24-bit images whose pixels lie on a DibSection, possibly beside
 * other images. An image points to an OBitmapData block, which several images can share by a
 * count; the block holds one place on its surface, and the last release gives up both. Callers
 * count rows from the top while memory holds the bottom row first, so image row r is memory row
 * height - 1 - r. Drawing clips to a Span before it touches pixels, and does nothing on an image
 * without any.
 */
#include "engine/image/OBitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/image/OTextStyle.h"
#include "engine/image/PixelRows.h"
#include "platform/FontRasteriser.h"

namespace {

// An inclusive range of columns and rows.
struct Span {
    int64_t c0, c1, r0, r1;
    bool Empty() const { return c0 > c1 || r0 > r1; }
};

// The columns and rows of an image that a rectangle (or null: all) takes.
Span RangeOf(const OBitmapData* d, const tagRECT* rect)
{
    Span s{0, int64_t{d->width} - 1, 0, int64_t{d->height} - 1};
    if (rect) {
        s.c0 = std::max<int64_t>(rect->left, 0);
        // The rectangle's right and bottom are exclusive, hence the - 1: left 2 and right 5 take
        // columns 2 to 4. A reversed rectangle, or one outside the image, comes out Empty.
        s.c1 = std::min<int64_t>(int64_t{rect->right} - 1, s.c1);
        s.r0 = std::max<int64_t>(rect->top, 0);
        s.r1 = std::min<int64_t>(int64_t{rect->bottom} - 1, s.r1);
    }
    return s;
}

// Source range, after shifting by (x, y), clipped to a width x height
// destination.
Span ClipTo(Span s, int64_t x, int64_t y, int width, int height)
{
    // Source column c lands on x + c, so at x = -3 the first column drawn is 3, and at x = 8 on a
    // width of 10 the last is 1.
    s.c0 = std::max(s.c0, -x);
    s.c1 = std::min(s.c1, int64_t{width} - 1 - x);
    s.r0 = std::max(s.r0, -y);
    s.r1 = std::min(s.r1, int64_t{height} - 1 - y);
    return s;
}

FontSpec SpecOf(const OTextStyle& style, char (&face)[sizeof(OTextStyle::faceName) + 1])
{
    // A name that fills the whole array has no terminator of its own, so the buffer is one byte
    // longer and its last byte is set to zero. The buffer belongs to the caller and should live as
    // long as the spec.
    std::memcpy(face, style.faceName, sizeof(style.faceName));
    face[sizeof(style.faceName)] = '\0';
    FontSpec spec;
    spec.faceName = face;
    spec.pointSize = style.pointSize;
    spec.bold = (style.bits & TextStyleBits::Bold) != 0;
    spec.italic = (style.bits & TextStyleBits::Italic) != 0;
    spec.underline = (style.bits & TextStyleBits::Underline) != 0;
    return spec;
}

}  // namespace

OBitmap::OBitmap()
{
    Reset();
}

OBitmap::OBitmap(int width, int height, DibSection* surface)
{
    Reset();
    Create(width, height, -1, surface);
}

OBitmap::OBitmap(const OBitmap& source)
{
    // Reset puts an empty block in place, which Share then releases as it takes the source's.
    // Share does not copy the fill colour, so the new image keeps the one set by Reset.
    Reset();
    Share(&source);
}

OBitmap::~OBitmap()
{
    ReleaseData();
}

void OBitmap::ReleaseData()
{
    if (!data)
        return;
    // extraRefs counts the holders beyond the first. Three images on one block make it 2: two
    // releases only lower it, and the third frees the block.
    if (data->extraRefs > 0) {
        --data->extraRefs;
        data = nullptr;
        return;
    }
    delete[] data->mask;
    if (DibSection* surface = data->surface) {
        // The count must be read after Detach has lowered it; while other images remain on the
        // strip, the surface stays.
        surface->Detach(this);
        if (surface->users <= 0)
            delete surface;
    }
    delete data;
    data = nullptr;
}

void OBitmap::Reset()
{
    ReleaseData();
    offsetX = 0;
    offsetY = 0;
    fillColour = 0xFFFFFF;
    alphaLevel = 0;
    data = new OBitmapData();
    frameAction = 0;
    actionArg1 = 0;
    actionArg2 = 0;
    savedObject = nullptr;
    colourKey = -1;
}

bool OBitmap::HasPixels() const
{
    return data && data->surface && data->surface->bits;
}

// Points to the image's bottom row, not its top; at x = 10, y = 0 that is 30 bytes into the
// surface. Step between rows by the surface's stride, not the image's width, as neighbours on the
// strip lie in between.
uint8_t* OBitmap::Pixels() const
{
    if (!HasPixels())
        return nullptr;
    const DibSection* s = data->surface;
    return s->bits + 3 * static_cast<ptrdiff_t>(data->x) + static_cast<ptrdiff_t>(data->y) * s->stride;
}

bool OBitmap::Create(int width, int height, int colour, DibSection* surface)
{
    if (!Place(width, height, surface, true))
        return false;
    // -1 keeps the fill colour the image already has. It has to be set before Fill, which paints
    // with it.
    if (colour != -1)
        fillColour = colour;
    Fill(nullptr);
    return true;
}

bool OBitmap::CreateForWriting(int width, int height, DibSection* surface)
{
    return Place(width, height, surface, false);
}

// The old data is given up before the new size is tested, so a failure does not bring the former
// picture back.
bool OBitmap::Place(int width, int height, DibSection* surface, bool clearPixels)
{
    // The given surface may be the one this image is leaving; keep it alive.
    if (surface)
        ++surface->users;
    ReleaseData();
    if (surface)
        --surface->users;
    data = new OBitmapData();
    if (width < 0 || height < 0)
        return false;
    // The size goes in before a surface is made, because CreateFor and Attach read it from this
    // block.
    data->width = width;
    data->height = height;
    DibSection* target = surface;
    if (!target) {
        target = new DibSection();
        if (!(clearPixels ? target->CreateFor(this) : target->CreateForWriting(width, height))) {
            delete target;
            return false;
        }
    }
    if (!target->Attach(this)) {
        // Only a surface made here is deleted; one passed in may carry other images.
        if (!surface)
            delete target;
        return false;
    }
    data->surface = target;
    return true;
}

void OBitmap::Fill(const tagRECT* rect)
{
    if (!HasPixels())
        return;
    Span s = RangeOf(data, rect);
    if (s.Empty())
        return;
    PixelRows::Block block{};
    block.dstStride = data->surface->stride;
    // Row r1 is the lowest of the range and so comes first in memory: with height 10 and rows 2 to
    // 4, the block covers memory rows 5 to 7.
    block.dst = Pixels() + (data->height - 1 - s.r1) * block.dstStride + 3 * s.c0;
    block.width = static_cast<int>(s.c1 - s.c0 + 1);
    block.rows = static_cast<int>(s.r1 - s.r0 + 1);
    PixelRows::Fill(block, fillColour);
}

void OBitmap::SetColourKey(int key)
{
    // -1 asks for the colour of the top-left pixel, which lies in the last memory row. An image
    // without pixels keeps the key it had.
    if (key == -1) {
        if (!HasPixels() || data->width < 1 || data->height < 1)
            return;
        key = static_cast<int>(PixelRows::ColourAt(Pixels() + static_cast<ptrdiff_t>(data->height - 1) * data->surface->stride));
    }
    colourKey = key;
}

void OBitmap::Draw(const OBitmap* source, int x, int y, const tagRECT* sourceRect)
{
    if (!source || !HasPixels() || !source->HasPixels())
        return;
    const OBitmapData* sd = source->data;
    if (x >= data->width || y >= data->height)
        return;
    Span s = ClipTo(RangeOf(sd, sourceRect), x, y, data->width, data->height);
    if (s.Empty())
        return;

    const int srcStride = sd->surface->stride;
    const int dstStride = data->surface->stride;
    // Bottom row of the range first: rows then go upward, in memory order.
    PixelRows::Block block;
    block.src = source->Pixels() + (sd->height - 1 - s.r1) * srcStride + 3 * s.c0;
    block.srcStride = srcStride;
    block.dst = Pixels() + (data->height - 1 - (y + s.r1)) * dstStride + 3 * (x + s.c0);
    block.dstStride = dstStride;
    block.width = static_cast<int>(s.c1 - s.c0 + 1);
    block.rows = static_cast<int>(s.r1 - s.r0 + 1);
    const int alpha = source->alphaLevel;

    // A mask takes precedence, and the colour key is then not used. Mask rows run bottom-up like
    // the pixels but are width bytes long with no padding, so they have their own stride. Without
    // a mask, alpha 0 copies and 1 to 255 blends; any other value, negatives included because the
    // unsigned cast makes them large, paints a silhouette in this image's fill colour, not the
    // source's.
    if (sd->mask)
        PixelRows::MaskedBlend(block, sd->mask + (sd->height - 1 - s.r1) * sd->width + s.c0, sd->width, alpha);
    else if (alpha == 0)
        PixelRows::KeyedCopy(block, source->colourKey);
    else if (static_cast<unsigned>(alpha) < 256)
        PixelRows::KeyedBlend(block, source->colourKey, alpha);
    else
        PixelRows::Silhouette(block, source->colourKey, fillColour);
}

void OBitmap::DrawSmooth(const OBitmap* source, double x, double y, const tagRECT* sourceRect)
{
    if (!source || !source->data->mask || !HasPixels() || !source->HasPixels())
        return;
    constexpr double kReach = 1e9;
    // Written as a negated test so that NaN is turned away too; the bound keeps the casts to int
    // in range.
    if (!(x > -kReach && x < kReach && y > -kReach && y < kReach))
        return;
    // Integer parts as truncation less one below zero: a negative whole
    // number n gives n - 1 with fraction 1.
    int ix = static_cast<int>(x);
    int iy = static_cast<int>(y);
    if (x < 0)
        --ix;
    if (y < 0)
        --iy;
    const double fx = x - ix, fy = y - iy;
    const OBitmapData* sd = source->data;
    if (ix >= data->width || iy >= data->height)
        return;
    Span s = ClipTo(RangeOf(sd, sourceRect), ix, iy, data->width, data->height);
    if (s.Empty())
        return;

    // Weights in 256ths: b and a for a column and its right-hand neighbour, d and c for the same
    // two in the row above. With x = 10.25 and y = 4.5, fx is 0.25 and fy 0.5, giving a = 96, b =
    // 32, c = 96, d = 32. Each is truncated, so the sum can fall just short of 256 but not exceed
    // it.
    const int a = static_cast<int>((1 - fx) * (1 - fy) * 256);
    const int b = static_cast<int>(fx * (1 - fy) * 256);
    const int c = static_cast<int>((1 - fx) * fy * 256);
    const int d = static_cast<int>(fx * fy * 256);
    const int srcStride = sd->surface->stride;
    const int dstStride = data->surface->stride;
    const uint8_t* srcBase = source->Pixels();
    uint8_t* dst = Pixels() + (data->height - 1 - (iy + s.r1)) * dstStride + 3 * (ix + s.c0);
    const int64_t alpha = source->alphaLevel;

    for (int64_t r = s.r1; r >= s.r0; --r, dst += dstStride) {
        // The row above is the next one in memory; the top row stands in
        // for its own neighbour, as the last column does.
        const int64_t memRow = sd->height - 1 - r;
        const int64_t upRow = r > 0 ? memRow + 1 : memRow;
        const uint8_t* row = srcBase + memRow * srcStride;
        const uint8_t* up = srcBase + upRow * srcStride;
        const uint8_t* maskRow = sd->mask + memRow * sd->width;
        const uint8_t* maskUp = sd->mask + upRow * sd->width;
        uint8_t* out = dst;
        for (int64_t col = s.c0; col <= s.c1; ++col, out += 3) {
            const int64_t next = col + 1 < sd->width ? col + 1 : col;
            int m = (b * maskRow[col] + a * maskRow[next] + d * maskUp[col] + c * maskUp[next]) >> 8;
            // The mask counts transparency, and alpha adds to it: mask 100 with alpha 160 gives
            // 260, which leaves the destination untouched, while a sum of 0 or less writes the
            // source colour unmixed.
            int64_t t = (m & 0xFF) + alpha;
            if (t >= 255)
                continue;
            for (int k = 0; k < 3; ++k) {
                int v = (b * row[3 * col + k] + a * row[3 * next + k] + d * up[3 * col + k] + c * up[3 * next + k]) >> 8;
                out[k] = t <= 0 ? static_cast<uint8_t>(v) : PixelRows::Mix(v, out[k], static_cast<int>(t));
            }
        }
    }
}

// Works out transparency from one picture drawn on black (this image) and on white. Where it is
// solid the two agree, and where it is clear they differ by 255, so the difference serves as the
// mask value. If the sizes differ or memory runs out, onWhite is deleted unless it is this image,
// so its pointer must not be used after that.
bool OBitmap::MaskFromPair(OBitmap* onWhite)
{
    if (!onWhite)
        return false;
    const bool usable = HasPixels() && onWhite->HasPixels() && data->width == onWhite->data->width &&
        data->height == onWhite->data->height;
    uint8_t* mask = usable ? new (std::nothrow) uint8_t[data->MaskBytes()] : nullptr;
    if (!mask) {
        if (onWhite != this)
            delete onWhite;
        return false;
    }
    std::memset(mask, 255, data->MaskBytes());
    // Freed only once the new mask exists, so a failure keeps the old one.
    FreeMask();
    data->mask = mask;
    const int w = data->width;
    for (int m = 0; m < data->height; ++m) {
        uint8_t* black = Pixels() + static_cast<ptrdiff_t>(m) * data->surface->stride;
        const uint8_t* white = onWhite->Pixels() + static_cast<ptrdiff_t>(m) * onWhite->data->surface->stride;
        uint8_t* maskRow = mask + static_cast<ptrdiff_t>(m) * w;
        for (int col = 0; col < w; ++col, black += 3, white += 3) {
            int diff = 255;
            for (int k = 0; k < 3; ++k)
                diff = std::min(diff, std::abs(black[k] - white[k]));
            // The smallest difference of the three channels counts. Drawing on black scaled the
            // colour by (255 - diff) / 255, which the division undoes: 80 on black and 165 on
            // white differ by 85, and 80 * 255 / 170 gives 120. A diff of 255 is left out as the
            // divisor would be zero. The cap matters where the white version is darker: 200
            // against 100 would give 329.
            maskRow[col] = static_cast<uint8_t>(diff);
            if (diff > 0 && diff < 255)
                for (int k = 0; k < 3; ++k)
                    black[k] = static_cast<uint8_t>(std::min(255, black[k] * 255 / (255 - diff)));
        }
    }
    return true;
}

bool OBitmap::CopyFrom(const OBitmap* source)
{
    if (!source)
        return false;
    // Holding a share keeps the source's pixels while this image is made
    // anew, even when the source is this image.
    OBitmap keep(*source);
    const int sourceAlpha = source->alphaLevel;
    const int sourceKey = source->colourKey;
    const OBitmapData* sd = keep.data;
    // The old picture is gone from here on, so a false result below still leaves this image
    // remade. The new pixels start in this image's own fill colour.
    Create(sd->width, sd->height, -1, nullptr);
    if (sd->mask) {
        data->mask = new (std::nothrow) uint8_t[sd->MaskBytes()];
        if (data->mask)
            std::memcpy(data->mask, sd->mask, sd->MaskBytes());
    }
    if (!sd->surface || !sd->surface->bitmapHandle || !HasPixels())
        return false;
    if (sourceAlpha != 0)
        return true;
    PixelRows::Block block{Pixels(), data->surface->stride, keep.Pixels(), sd->surface->stride, sd->width, sd->height};
    PixelRows::KeyedCopy(block, sourceKey);
    return true;
}

// Both images then use one block, so pixels or a mask changed through one show in the other until
// either is created anew. Alpha, colour key and offsets are copies and may differ later.
bool OBitmap::Share(const OBitmap* source)
{
    if (!source || !source->data)
        return false;
    // Going on would release the very block about to be taken. Two different images already on one
    // block are fine: the count is then at least 1, so ReleaseData only lowers it.
    if (source == this)
        return true;
    OBitmapData* shared = source->data;
    ReleaseData();
    data = shared;
    ++data->extraRefs;
    alphaLevel = source->alphaLevel;
    colourKey = source->colourKey;
    offsetX = source->offsetX;
    offsetY = source->offsetY;
    return true;
}

// Makes this image one pixel wider and taller than the source, each inner pixel being the average
// of a 2 x 2 group of source pixels. A 4 x 4 source gives 5 x 5: the inner 3 x 3 is averaged and
// the outer ring keeps the source's fill colour.
void OBitmap::Smooth2x2(const OBitmap* source)
{
    if (!source)
        return;
    // Keeps the pixels through Create when source is this image. A share does not carry the fill
    // colour, so that is read from source itself.
    OBitmap keep(*source);
    const OBitmapData* sd = keep.data;
    if (!Create(sd->width + 1, sd->height + 1, source->fillColour, nullptr) || !keep.HasPixels())
        return;
    const int srcStride = sd->surface->stride;
    const int dstStride = data->surface->stride;
    // Image row R of this image is memory row (source height - R); source
    // rows R - 1 and R are memory rows (height - R) and (height - 1 - R).
    for (int r = 1; r <= sd->height - 1; ++r) {
        const uint8_t* upper = keep.Pixels() + static_cast<ptrdiff_t>(sd->height - r) * srcStride;
        const uint8_t* lower = upper - srcStride;
        uint8_t* out = Pixels() + static_cast<ptrdiff_t>(sd->height - r) * dstStride + 3;
        // The shift rounds down: 10, 20, 30 and 41 add up to 101 and give 25.
        for (int col = 1; col <= sd->width - 1; ++col, out += 3, upper += 3, lower += 3)
            for (int k = 0; k < 3; ++k)
                out[k] = static_cast<uint8_t>((upper[k] + upper[k + 3] + lower[k] + lower[k + 3]) >> 2);
    }
}

// Takes the mask from all images sharing the block; Draw then goes by their alpha and colour key.
// Clearing the pointer keeps ReleaseData from deleting the mask twice.
void OBitmap::FreeMask()
{
    if (!data)
        return;
    delete[] data->mask;
    data->mask = nullptr;
}

// Font and colours come from CurrentTextStyle, which must be set before the call. TextExtent reads
// the same style, so a measurement holds only while it is unchanged.
void OBitmap::TextOut(const char* text, int x, int y)
{
    if (!text || !HasPixels())
        return;
    char face[sizeof(OTextStyle::faceName) + 1];
    FontSpec spec = SpecOf(CurrentTextStyle, face);
    const int stride = data->surface->stride;
    PixelTarget target;
    // The top row is the last in memory, so the target walks down the picture with a negative
    // step.
    target.topRow = Pixels() + static_cast<ptrdiff_t>(data->height - 1) * stride;
    target.rowStep = -stride;
    target.width = data->width;
    target.height = data->height;
    // Surface row 0 is the spare row above the strip's top row; an image
    // shorter than its surface starts further down.
    int64_t row = int64_t{y} - 1 - (int64_t{data->surface->height} - data->height);
    // An image 30 high on a surface 40 high, with y = 15, gets row 15 - 1 - 10 = 4. The clamp
    // makes the later cast to int fit for extreme y.
    row = std::clamp<int64_t>(row, -(int64_t{1} << 30), int64_t{1} << 30);
    FontRasteriser::Draw(spec, text, x, static_cast<int>(row), CurrentTextStyle.textColour,
        CurrentTextStyle.backgroundColour, target);
}

bool OBitmap::TextExtent(const char* text, int* width, int* height)
{
    if (!HasPixels())
        return false;
    char face[sizeof(OTextStyle::faceName) + 1];
    FontSpec spec = SpecOf(CurrentTextStyle, face);
    // Null text is measured as an empty string, whereas TextOut draws nothing for it.
    return FontRasteriser::Measure(spec, text ? text : "", width, height);
}
