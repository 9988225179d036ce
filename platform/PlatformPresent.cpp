/*
 * Draws in two stages: images are first copied into the window's own 32-bit frame, and the touched
 * rectangles are collected in its drawing context. When the last user releases the context, those
 * rectangles go from the frame to SDL's window surface, copied one to one in a window and scaled
 * in full screen. The frame therefore keeps the whole picture in client coordinates, and can be
 * shown again at any time without drawing it anew.
 */
#include "platform/PlatformPresent.h"

#include <algorithm>
#include <vector>

#include "platform/FullScreenMapping.h"
#include "platform/PlatformWindowState.h"

namespace {

// Past this many rectangles one bounding box is cheaper to show.
constexpr size_t MaxDirtyRects = 64;

// Scaled to the window's measured size: SDL's surface may be larger than
// what the display shows of the window.
FullScreenMapping MappingFor(const PlatformWindow* window)
{
    return FullScreenMapping{window->clientWidth, window->clientHeight, window->shownWidth, window->shownHeight};
}

// The value is already packed in the surface's own format; only the pixel's width in bytes matters
// here. Three-byte pixels are stored low byte first, the order ReadPixel puts them together in.
void WritePixel(SDL_Surface* surface, int x, int y, Uint32 value)
{
    Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
    case 4:
        *reinterpret_cast<Uint32*>(p) = value;
        break;
    case 3:
        p[0] = value & 0xFF, p[1] = (value >> 8) & 0xFF, p[2] = (value >> 16) & 0xFF;
        break;
    case 2:
        *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(value);
        break;
    default:
        *p = static_cast<Uint8>(value);
        break;
    }
}

Uint32 ReadPixel(const SDL_Surface* surface, int x, int y)
{
    const Uint8* p =
        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
    case 4:
        return *reinterpret_cast<const Uint32*>(p);
    case 3:
        return p[0] | (p[1] << 8) | (p[2] << 16);
    case 2:
        return *reinterpret_cast<const Uint16*>(p);
    default:
        return *p;
    }
}

// Nearest-neighbour copy of a frame rectangle onto its place on the
// full-screen output; the same output pixel always samples the same frame
// pixel, whatever rectangle it is drawn for.
SDL_Rect ScaleRect(const PlatformWindow* window, SDL_Surface* output, const SDL_Rect& r)
{
    const FullScreenMapping m = MappingFor(window);
    // The end edge is exclusive and comes from the same mapping as a start edge. Rectangles
    // covering frame columns 0 to 9 and 10 to 19 both ask for OutputColumn(10), one as its end and
    // one as its start, so they meet without a gap or an overlap.
    const int x0 = std::max(m.OutputColumn(r.x), 0);
    const int x1 = std::min({m.OutputColumn(r.x + r.w), m.outputWidth, output->w});
    const int y0 = std::max(m.OutputRow(r.y), 0);
    const int y1 = std::min({m.OutputRow(r.y + r.h), m.outputHeight, output->h});
    // Nothing is left when the rectangle lies outside the output or shrinks to no output pixel at
    // all; Flush skips the zero width.
    if (x0 >= x1 || y0 >= y1) {
        return SDL_Rect{0, 0, 0, 0};
    }
    const SDL_Surface* frame = window->frame;
    // Every row samples the same columns: map them once.
    std::vector<int> columns(static_cast<size_t>(x1 - x0));
    for (int ox = x0; ox < x1; ++ox) {
        // The clamp keeps rounding at the edges from reading outside the frame. The frame is at
        // least one pixel wide, so the upper bound is never negative.
        columns[static_cast<size_t>(ox - x0)] = std::clamp(m.FrameColumn(ox), 0, frame->w - 1);
    }
    const bool sameFormat = output->format->format == frame->format->format;
    for (int oy = y0; oy < y1; ++oy) {
        const int fy = std::clamp(m.FrameRow(oy), 0, frame->h - 1);
        const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + fy * frame->pitch);
        if (sameFormat) {  // the frame's 32-bit pixels as they are
            Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output->pixels) + oy * output->pitch) + x0;
            for (const int fx : columns) {
                *dst++ = src[fx];
            }
            continue;
        }
        for (int ox = x0; ox < x1; ++ox) {
            const Uint32 p = src[columns[static_cast<size_t>(ox - x0)]];
            // Frame pixels are 0x00RRGGBB, so the channels are taken apart and packed again for
            // the output's format.
            WritePixel(output, ox, oy, SDL_MapRGB(output->format, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    }
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

bool ClipToClient(const PlatformWindow* window, SDL_Rect* r)
{
    const SDL_Rect client{0, 0, window->clientWidth, window->clientHeight};
    SDL_Rect out;
    if (!SDL_IntersectRect(r, &client, &out)) {
        return false;
    }
    *r = out;
    return true;
}

}  // namespace

namespace platform_detail {

void Flush(PlatformWindow* window, const std::vector<SDL_Rect>& rects)
{
    if (window->sdl == nullptr || window->frame == nullptr || rects.empty()) {
        return;
    }
    // Fetched anew for each flush, because SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* output = SDL_GetWindowSurface(window->sdl);
    if (output == nullptr) {
        return;
    }
    // A window surface is plain memory (never RLE or locked).
    std::vector<SDL_Rect> shown;
    shown.reserve(rects.size());
    for (SDL_Rect r : rects) {
        if (!ClipToClient(window, &r)) {
            continue;
        }
        if (window->fullScreen != nullptr) {
            const SDL_Rect s = ScaleRect(window, output, r);
            if (s.w > 0) {
                shown.push_back(s);
            }
        } else {
            SDL_Rect dest = r;
            // SDL writes the rectangle it really drew back into dest, so only the part that landed
            // on the surface is reported for update.
            SDL_BlitSurface(window->frame, &r, output, &dest);
            if (dest.w > 0 && dest.h > 0) {
                shown.push_back(dest);
            }
        }
    }
    if (!shown.empty()) {
        SDL_UpdateWindowSurfaceRects(window->sdl, shown.data(), static_cast<int>(shown.size()));
    }
}

void ShowWholeFrame(PlatformWindow* window)
{
    if (window->sdl == nullptr) {
        return;
    }
    if (window->fullScreen != nullptr) {
        SDL_Surface* output = SDL_GetWindowSurface(window->sdl);
        if (output == nullptr) {
            return;
        }
        // Blacks out the whole output first, since the scaled frame may leave bars around it that
        // would otherwise keep old pixels.
        SDL_FillRect(output, nullptr, SDL_MapRGB(output->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window->sdl);
    }
    Flush(window, {SDL_Rect{0, 0, window->clientWidth, window->clientHeight}});
}

// Turns a point on the window into a point of the frame, in place. Outside full screen the two are
// the same and the point stays as it is.
void ClientFromWindow(const PlatformWindow* window, int* x, int* y)
{
    if (window == nullptr || window->fullScreen == nullptr || window->sdl == nullptr) {
        return;
    }
    MappingFor(window).ToFrame(*x, *y, x, y);
}

}  // namespace platform_detail

using namespace platform_detail;

PlatformDC* PlatformGetDC(PlatformWindow* window)
{
    if (window == nullptr || window->sdl == nullptr || window->frame == nullptr) {
        return nullptr;
    }
    // A window has one context, shared by its users and counted. Nested users add to the same
    // dirty list, and nothing is shown until the last of them releases it.
    ++window->dc.users;
    return &window->dc;
}

void PlatformReleaseDC(PlatformWindow* window, PlatformDC* dc)
{
    // A null context from a failed PlatformGetDC ends here too, so callers may release whatever
    // they were given.
    if (window == nullptr || dc != &window->dc || dc->users <= 0) {
        return;
    }
    if (--dc->users == 0) {
        Flush(window, dc->dirty);
        dc->dirty.clear();  // keeps its room for the next frame
    }
}

PlatformDC* PlatformBeginPaint(PlatformWindow* window)
{
    PlatformDC* dc = PlatformGetDC(window);
    if (dc != nullptr) {
        // Clears the mark that makes the message queue produce WM_PAINT. Without a context it
        // stays set, and the paint is asked for again.
        window->paintPending = false;
    }
    return dc;
}

void PlatformEndPaint(PlatformWindow* window, PlatformDC* dc)
{
    if (window != nullptr && dc == &window->dc && dc->users > 0) {
        // One rectangle for the whole client area replaces the collected ones, which it covers. If
        // another user still holds the context, the area is shown at that user's release.
        dc->dirty.assign(1, SDL_Rect{0, 0, window->clientWidth, window->clientHeight});
    }
    PlatformReleaseDC(window, dc);
}

void PlatformPresent(PlatformDC* dc, const BgrImage& image, int sourceX, int sourceY, int w, int h, int destX,
                     int destY)
{
    if (dc == nullptr || dc->window == nullptr || dc->window->frame == nullptr || image.bits == nullptr) {
        return;
    }
    PlatformWindow* window = dc->window;
    // Clip to the image, then to the client area, moving both corners alike.
    if (sourceX < 0) {
        // With sourceX -3, w 10 and destX 5 this gives sourceX 0, w 7 and destX 8: the three
        // missing columns are dropped and the rest land where they would have.
        destX -= sourceX, w += sourceX, sourceX = 0;
    }
    if (sourceY < 0) {
        destY -= sourceY, h += sourceY, sourceY = 0;
    }
    w = std::min(w, image.width - sourceX);
    h = std::min(h, image.height - sourceY);
    if (destX < 0) {
        // The same shift the other way: destX -4 with sourceX 0 and w 7 becomes destX 0, sourceX 4
        // and w 3. The right edge in the image does not move, so the earlier clip still holds.
        sourceX -= destX, w += destX, destX = 0;
    }
    if (destY < 0) {
        sourceY -= destY, h += destY, destY = 0;
    }
    w = std::min(w, window->clientWidth - destX);
    h = std::min(h, window->clientHeight - destY);
    if (w <= 0 || h <= 0) {
        return;
    }
    SDL_Surface* frame = window->frame;
    for (int v = 0; v < h; ++v) {
        // Rows lie bottom-up: in an image 100 high, row 0 from the top is row 99 of the buffer.
        const uint8_t* src = image.bits + static_cast<ptrdiff_t>(image.height - 1 - (sourceY + v)) * image.stride +
                             3 * static_cast<ptrdiff_t>(image.x + sourceX);
        Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + (destY + v) * frame->pitch) + destX;
        for (int u = 0; u < w; ++u, src += 3) {
            // Packs bytes 0x10, 0x20, 0x30 (blue, green, red) into 0x302010, the frame's pixel
            // layout.
            dst[u] = static_cast<Uint32>(src[0]) | (static_cast<Uint32>(src[1]) << 8) |
                     (static_cast<Uint32>(src[2]) << 16);
        }
    }
    // Merging before the push bounds the list: with 64 rectangles collected, the next call leaves
    // two, the bounding box and the new one.
    if (dc->dirty.size() >= MaxDirtyRects) {
        SDL_Rect all = dc->dirty.front();
        for (const SDL_Rect& r : dc->dirty) {
            SDL_UnionRect(&all, &r, &all);
        }
        dc->dirty.assign(1, all);
    }
    dc->dirty.push_back(SDL_Rect{destX, destY, w, h});
}

bool PlatformReadWindowPixel(PlatformWindow* window, int x, int y, int* colour)
{
    if (window == nullptr || window->sdl == nullptr) {
        return false;
    }
    // Reads the output surface, not the frame, so in full screen the coordinates are those of the
    // scaled picture and its bars. On failure the colour is left untouched.
    SDL_Surface* output = SDL_GetWindowSurface(window->sdl);
    if (output == nullptr || x < 0 || y < 0 || x >= output->w || y >= output->h) {
        return false;
    }
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(ReadPixel(output, x, y), output->format, &r, &g, &b);
    *colour = (r << 16) | (g << 8) | b;
    return true;
}
