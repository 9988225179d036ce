// OBitmap::ScaledCopy: a resampled copy with a one-pixel keyed border.
#include "engine/image/OBitmap.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/image/ImageLimits.h"
#include "engine/jpeg/Resample.h"

namespace {

// The resamplers read rows exactly as wide as the picture. An image that
// lies on a wider strip is first copied out to such rows.
const uint8_t* TightPixels(const OBitmap& image, std::vector<uint8_t>& copy)
{
    const OBitmapData* d = image.data;
    const int rowBytes = DibSection::StrideFor(d->width);
    const int stride = d->surface->stride;
    if (rowBytes == stride)
        return image.Pixels();
    copy.resize(static_cast<size_t>(rowBytes) * d->height);
    for (int m = 0; m < d->height; ++m)
        std::memcpy(copy.data() + static_cast<size_t>(m) * rowBytes, image.Pixels() + static_cast<ptrdiff_t>(m) * stride,
                    static_cast<size_t>(d->width) * 3);
    return copy.data();
}

}  // namespace

OBitmap* OBitmap::ScaledCopy(int width, int height, DibSection* surface) const
{
    if (width <= 0 || height <= 0 || width > maxImageSide || height > maxImageSide || !HasPixels() ||
        data->width <= 0 || data->height <= 0)
        return nullptr;
    const int srcWidth = data->width;
    const int srcHeight = data->height;
    OBitmap picture(width, height, nullptr);
    if (!picture.HasPixels())
        return nullptr;
    std::vector<uint8_t> copy;
    const uint8_t* src = TightPixels(*this, copy);
    uint8_t* dst = picture.Pixels();
    if (width >= srcWidth && height >= srcHeight) {
        EnlargePixels(src, srcWidth, srcHeight, dst, width, height);
    } else if (width <= srcWidth && height <= srcHeight) {
        ShrinkPixels(src, srcWidth, srcHeight, dst, width, height);
    } else {
        // One axis grows, the other shrinks: neither filter covers that, so
        // enlarge along the growing axis first, then reduce the other.
        const int midWidth = width > srcWidth ? width : srcWidth;
        const int midHeight = height > srcHeight ? height : srcHeight;
        std::vector<uint8_t> mid(static_cast<size_t>(DibSection::StrideFor(midWidth)) * midHeight);
        EnlargePixels(src, srcWidth, srcHeight, mid.data(), midWidth, midHeight);
        ShrinkPixels(mid.data(), midWidth, midHeight, dst, width, height);
    }

    OBitmap* result = new OBitmap();
    result->fillColour = fillColour;
    if (!result->Create(width + 2, height + 2, -1, surface)) {
        delete result;
        return nullptr;
    }
    result->Draw(&picture, 1, 1, nullptr);
    result->SetColourKey(-1);
    return result;
}
