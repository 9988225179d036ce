#include "engine/clip/MakeZoomClip.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/image/DibSection.h"
#include "engine/image/ImageLimits.h"
#include "engine/image/OBitmap.h"
#include "engine/clip/OClip.h"

namespace {

// Replaces the image by its 2 x 2 smoothing, clipped to its own size.
void SmoothInPlace(OBitmap* image, int fill)
{
    image->fillColour = fill;
    OBitmap smoothed;
    smoothed.Smooth2x2(image);
    image->Draw(&smoothed, 0, 0, nullptr);
}

}  // namespace

OClip* MakeZoomClip(const OClip* pair, int fromSize, int toSize, int step)
{
    if (!pair || pair->frames.size() < 2)
        return nullptr;
    OBitmap* onBlack = pair->frames[0];
    OBitmap* onWhite = pair->frames[1];
    if (step < 1)
        step = INT_MAX;

    int64_t stripWidth = 10;
    int sizes = 0;
    for (int64_t s = fromSize; s <= toSize && stripWidth <= INT_MAX; s += step, ++sizes)
        stripWidth += std::max<int64_t>(s, 8) + 2;
    OClip* clip = new OClip(static_cast<DibSection*>(nullptr));
    if (sizes == 0 || stripWidth > INT_MAX || toSize > maxImageSide)
        return clip;
    DibSection* strip = new DibSection();
    if (!strip->Create(static_cast<int>(stripWidth), std::max(toSize, 8) + 2)) {
        delete strip;
        return clip;
    }
    // The clip's images own the strip; this hold keeps it while they come
    // and go, and lets it go with no image left on it.
    ++strip->users;

    for (int64_t s = fromSize; s <= toSize; s += step) {
        const int d = static_cast<int>(std::max<int64_t>(s, 8));
        onBlack->fillColour = 0x000000;
        onWhite->fillColour = 0xFFFFFF;
        OBitmap* black = onBlack->ScaledCopy(d, d, strip);
        OBitmap* white = onWhite->ScaledCopy(d, d, nullptr);
        if (!black || !white) {
            delete black;
            delete white;
            continue;
        }
        if (black->data->width % 2 == 1) {
            SmoothInPlace(black, 0x000000);
            SmoothInPlace(white, 0xFFFFFF);
        }
        if (black->MaskFromPair(white))
            delete white;   // on failure MaskFromPair has deleted it
        const int w = black->data->width;
        const int h = black->data->height;
        black->offsetX = w < toSize ? (toSize - w) / 2 : 0;
        black->offsetY = h < toSize ? (toSize - h) / 2 : 0;
        clip->AddFrame(black);
    }

    if (--strip->users <= 0)
        delete strip;
    return clip;
}
