// Drawing into an 800 x 600 back buffer: each OBitmap rule beside what an
// SDL user would pick for the same job on the same pixels, and beside
// memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/image/OBitmap.h"

namespace {

constexpr int kBackWidth = 800;
constexpr int kBackHeight = 600;
constexpr int kTile = 48;
constexpr int kKey = 0xFF00FF;

// Size of the drawn image and the place of its top left corner in the back buffer.
struct Size {
    int width, height, x, y;
};
// Indexed by the benchmark argument. The tile covers columns 101 to 148 and rows 77 to 124, well
// inside the buffer, and its rows start at an odd byte offset (3 * 101 = 303). The full image fits
// only at 0, 0.
constexpr Size kSizes[] = {{kTile, kTile, 101, 77}, {kBackWidth, kBackHeight, 0, 0}};

// Sprite art: 48 x 48 tiles of a shaded disc on the key colour, with a soft
// edge a few pixels wide. Mask 0 inside, 255 outside; the edge blends.
struct Art {
    int colour;
    int mask;
};

// The mask follows the squared distance from the tile's centre, which needs no root: up to 324 it
// is 0, from 484 on 255, and linear between. At column 44, row 24 the distance is 20, squared 400,
// so the mask is 76 * 255 / 160 = 121.
Art ArtAt(int c, int r)
{
    int dx = c % kTile - kTile / 2, dy = r % kTile - kTile / 2;
    int d2 = dx * dx + dy * dy;
    const int inner = 18 * 18, outer = 22 * 22;
    int mask = d2 <= inner ? 0 : d2 >= outer ? 255 : (d2 - inner) * 255 / (outer - inner);
    int colour = mask == 255 ? kKey : ((c * 5) & 0xFF) << 16 | ((r * 3) & 0xFF) << 8 | ((c + r) & 0xFF);
    if (colour == kKey)
        colour ^= 1;
    return {colour, mask};
}

// OBitmap keeps its rows bottom-up, while r counts from the top: in a 48-row image row 0 starts 47
// strides into the pixels.
uint8_t* Row(const OBitmap& image, int r)
{
    return image.Pixels() + static_cast<ptrdiff_t>(image.data->height - 1 - r) * image.data->surface->stride;
}

std::unique_ptr<OBitmap> Sprite(const Size& s, bool masked)
{
    auto image = std::make_unique<OBitmap>(s.width, s.height, nullptr);
    // The mask array is handed to the image's data and is not freed here. The () zeroes it.
    if (masked)
        image->data->mask = new uint8_t[image->data->MaskBytes()]();
    for (int r = 0; r < s.height; ++r) {
        uint8_t* p = Row(*image, r);
        for (int c = 0; c < s.width; ++c, p += 3) {
            Art a = ArtAt(c, r);
            // Blue goes first: 0x123456 is stored as the bytes 56, 34, 12.
            p[0] = static_cast<uint8_t>(a.colour);
            p[1] = static_cast<uint8_t>(a.colour >> 8);
            p[2] = static_cast<uint8_t>(a.colour >> 16);
            // The mask has one byte per pixel in the same bottom-up order as the colours, but its
            // rows are exactly width bytes long, without the surface's stride.
            if (masked)
                image->data->mask[static_cast<size_t>(s.height - 1 - r) * s.width + c] = static_cast<uint8_t>(a.mask);
        }
    }
    image->colourKey = kKey;
    return image;
}

// Starts from the same background colour as SdlBack, so that both sides blend over equal pixels.
std::unique_ptr<OBitmap> BackBuffer()
{
    auto back = std::make_unique<OBitmap>(kBackWidth, kBackHeight, nullptr);
    back->fillColour = 0x203040;
    back->Fill(nullptr);
    return back;
}

// Counts 3 bytes per pixel for 32-bit surfaces as well, so that byte rates compare by picture
// area: a tile is 48 * 48 * 3 = 6912 bytes. The iteration count comes first in the product, which
// keeps the arithmetic in 64 bits.
void Count(benchmark::State& state, const Size& s)
{
    state.SetItemsProcessed(state.iterations() * s.width * s.height);
    state.SetBytesProcessed(state.iterations() * s.width * s.height * 3);
}

// ---- OBitmap rules ----

void Draw(benchmark::State& state, bool masked, int alphaLevel)
{
    const Size& s = kSizes[state.range(0)];
    auto sprite = Sprite(s, masked);
    sprite->alphaLevel = alphaLevel;
    auto back = BackBuffer();
    // Set after BackBuffer() has painted, so the background stays 0x203040 and the red is there
    // only for Draw to use.
    back->fillColour = 0xFF0000;
    for (auto _ : state) {
        back->Draw(sprite.get(), s.x, s.y, nullptr);
        benchmark::ClobberMemory();
    }
    Count(state, s);
}

// The sprite's mask and alpha level alone choose the drawing rule; all four go through the same
// Draw call.
void BM_KeyedCopy(benchmark::State& state) { Draw(state, false, 0); }
void BM_KeyedBlend(benchmark::State& state) { Draw(state, false, 128); }
void BM_MaskedBlend(benchmark::State& state) { Draw(state, true, 0); }
void BM_Silhouette(benchmark::State& state) { Draw(state, false, 300); }

void BM_Fill(benchmark::State& state)
{
    const Size& s = kSizes[state.range(0)];
    auto back = BackBuffer();
    // Right and bottom lie one past the last pixel: the tile gives 101, 77, 149, 125.
    tagRECT rect{s.x, s.y, s.x + s.width, s.y + s.height};
    for (auto _ : state) {
        back->Fill(&rect);
        benchmark::ClobberMemory();
    }
    Count(state, s);
}

void BM_Memcpy(benchmark::State& state)
{
    const Size& s = kSizes[state.range(0)];
    auto sprite = Sprite(s, false);
    auto back = BackBuffer();
    // Each side steps by its own stride, since a tile's rows are shorter than the back buffer's.
    const int srcStride = sprite->data->surface->stride, dstStride = back->data->surface->stride;
    for (auto _ : state) {
        const uint8_t* src = sprite->Pixels();
        // Both images are bottom-up, so the copy starts at the lowest row of the target area and
        // works upwards. For the tile that is 600 - 77 - 48 = 475 strides in, plus 303 bytes.
        uint8_t* dst = back->Pixels() + static_cast<ptrdiff_t>(kBackHeight - s.y - s.height) * dstStride + 3 * s.x;
        for (int r = 0; r < s.height; ++r, src += srcStride, dst += dstStride)
            std::memcpy(dst, src, static_cast<size_t>(s.width) * 3);
        benchmark::ClobberMemory();
    }
    Count(state, s);
}

// ---- SDL on the same pixels ----

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The sprite art as an SDL surface: 24-bit blue-green-red bytes (as
// OBitmap's), 32-bit without alpha, or 32-bit with alpha = 255 - mask.
enum class Layout { Bgr24, Xrgb32, Argb32 };

// SDL rows run top-down, so r is used as it stands, unlike in Row(). Rows are stepped by pitch,
// which may include padding.
Surface SdlSprite(const Size& s, Layout layout)
{
    Uint32 format = layout == Layout::Bgr24 ? SDL_PIXELFORMAT_BGR24
        : layout == Layout::Xrgb32          ? SDL_PIXELFORMAT_XRGB8888
                                            : SDL_PIXELFORMAT_ARGB8888;
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 0, format));
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int r = 0; r < s.height; ++r)
        for (int c = 0; c < s.width; ++c) {
            Art a = ArtAt(c, r);
            uint8_t* p = pixels + r * surface->pitch + c * surface->format->BytesPerPixel;
            if (layout == Layout::Bgr24) {
                p[0] = static_cast<uint8_t>(a.colour);
                p[1] = static_cast<uint8_t>(a.colour >> 8);
                p[2] = static_cast<uint8_t>(a.colour >> 16);
            } else {
                // SDL's alpha is opacity, the reverse of the mask: mask 121 becomes alpha 134.
                Uint32 alpha = layout == Layout::Argb32 ? 255u - a.mask : 255u;
                Uint32 v = alpha << 24 | static_cast<Uint32>(a.colour);
                // The 32-bit formats are defined on the whole native word, so copying the word
                // gives the right byte order on any machine.
                std::memcpy(p, &v, 4);
            }
        }
    return surface;
}

Surface SdlBack(Layout layout)
{
    Uint32 format = layout == Layout::Bgr24 ? SDL_PIXELFORMAT_BGR24 : SDL_PIXELFORMAT_XRGB8888;
    Surface back(SDL_CreateRGBSurfaceWithFormat(0, kBackWidth, kBackHeight, 0, format));
    SDL_FillRect(back.get(), nullptr, SDL_MapRGB(back->format, 0x20, 0x30, 0x40));
    return back;
}

void SdlBlit(benchmark::State& state, Layout layout, bool key, int alphaMod)
{
    const Size& s = kSizes[state.range(0)];
    Surface sprite = SdlSprite(s, layout);
    // The sprite with alpha is drawn onto a 32-bit buffer without alpha; the other layouts are
    // drawn onto their own kind.
    Surface back = SdlBack(layout == Layout::Argb32 ? Layout::Xrgb32 : layout);
    if (key)
        SDL_SetColorKey(sprite.get(), SDL_TRUE, SDL_MapRGB(sprite->format, 0xFF, 0x00, 0xFF));
    // Surface alpha mixes with the destination only when blending is on, so a value below 255
    // needs it as much as per-pixel alpha does. At 255 without pixel alpha the blit stays a plain
    // copy.
    SDL_SetSurfaceBlendMode(sprite.get(), layout == Layout::Argb32 || alphaMod < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetSurfaceAlphaMod(sprite.get(), static_cast<Uint8>(alphaMod));
    for (auto _ : state) {
        // Made anew for each blit, because SDL_BlitSurface writes the clipped rectangle back into
        // it.
        SDL_Rect at{s.x, s.y, s.width, s.height};
        SDL_BlitSurface(sprite.get(), nullptr, back.get(), &at);
        benchmark::ClobberMemory();
    }
    Count(state, s);
}

// Colour key: the job of the keyed copy (and of the silhouette, which SDL
// has no blitter for).
void BM_SdlColourKey24(benchmark::State& state) { SdlBlit(state, Layout::Bgr24, true, 255); }
void BM_SdlColourKey32(benchmark::State& state) { SdlBlit(state, Layout::Xrgb32, true, 255); }
// Surface alpha with the colour key: the keyed blend's job (alpha level 128
// leaves 128/256 of the destination).
void BM_SdlSurfaceAlpha24(benchmark::State& state) { SdlBlit(state, Layout::Bgr24, true, 128); }
void BM_SdlSurfaceAlpha32(benchmark::State& state) { SdlBlit(state, Layout::Xrgb32, true, 128); }
// Per-pixel alpha: the masked blend's job.
void BM_SdlPixelAlpha32(benchmark::State& state) { SdlBlit(state, Layout::Argb32, false, 255); }

void SdlFill(benchmark::State& state, Layout layout)
{
    const Size& s = kSizes[state.range(0)];
    Surface back = SdlBack(layout);
    // The colour is mapped to the surface's format once, outside the timed loop.
    Uint32 colour = SDL_MapRGB(back->format, 0x12, 0x34, 0x56);
    for (auto _ : state) {
        SDL_Rect at{s.x, s.y, s.width, s.height};
        SDL_FillRect(back.get(), &at, colour);
        benchmark::ClobberMemory();
    }
    Count(state, s);
}

void BM_SdlFillRect24(benchmark::State& state) { SdlFill(state, Layout::Bgr24); }
void BM_SdlFillRect32(benchmark::State& state) { SdlFill(state, Layout::Xrgb32); }

// Argument 0: a 48 x 48 tile; 1: a full 800 x 600 image.
#define ZB_SIZES ->Arg(0)->Arg(1)
// Registered in groups, each OBitmap rule followed by its SDL counterparts, so that the report
// lists them side by side.
BENCHMARK(BM_Memcpy) ZB_SIZES;
BENCHMARK(BM_KeyedCopy) ZB_SIZES;
BENCHMARK(BM_SdlColourKey24) ZB_SIZES;
BENCHMARK(BM_SdlColourKey32) ZB_SIZES;
BENCHMARK(BM_KeyedBlend) ZB_SIZES;
BENCHMARK(BM_SdlSurfaceAlpha24) ZB_SIZES;
BENCHMARK(BM_SdlSurfaceAlpha32) ZB_SIZES;
BENCHMARK(BM_MaskedBlend) ZB_SIZES;
BENCHMARK(BM_SdlPixelAlpha32) ZB_SIZES;
BENCHMARK(BM_Silhouette) ZB_SIZES;
BENCHMARK(BM_Fill) ZB_SIZES;
BENCHMARK(BM_SdlFillRect24) ZB_SIZES;
BENCHMARK(BM_SdlFillRect32) ZB_SIZES;

}  // namespace
