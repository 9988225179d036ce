// Reads the numbers the game shows in a shot, for the end-to-end scripts,
// so that a check compares a whole number and not a few pixels of it.
//   zorblat2-readnumber hud <shot.png> <digits.clp> <x> <y> <places>
//       prints the number of `places` HUD places whose first lies at (x, y),
//       each place matched against every frame of the digit clip the game
//       draws it with (the glint runs at any frame); "?" for a place that
//       shows no digit.
//   zorblat2-readnumber text <shot.png> <x> <y> <w> <h> <face> <points> <RRGGBB> <RRGGBB>
//       prints the decimal number in text of that face, size, colour and
//       background that ends rightmost in the rectangle, nothing when none
//       shows there.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/clip/ClipFileReader.h"
#include "engine/clip/ClipLoader.h"
#include "engine/clip/OClip.h"
#include "engine/image/OBitmap.h"
#include "platform/FontRasteriser.h"

namespace {

// A picture as 0xRRGGBB values, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

bool LoadPng(const char* path, Picture* out)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot read %s\n", path);
        cairo_surface_destroy(surface);
        return false;
    }
    out->width = cairo_image_surface_get_width(surface);
    out->height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    out->pixels.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height));
    for (int y = 0; y < out->height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < out->width; ++x)
            out->pixels[static_cast<size_t>(y) * static_cast<size_t>(out->width) + x] = row[x] & 0xFFFFFFu;
    }
    cairo_surface_destroy(surface);
    return true;
}

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

// --- HUD digits ------------------------------------------------------------

// One frame of a digit, drawn at its offset from the place: its colours
// and how clear each pixel is (0 opaque to 255 clear).
struct DigitFrame {
    Picture picture;
    std::vector<int> clear;
    int offsetX = 0;
    int offsetY = 0;
};

DigitFrame FrameOf(const OBitmap* image)
{
    DigitFrame frame;
    const OBitmapData* data = image->data;
    frame.picture.width = data->width;
    frame.picture.height = data->height;
    frame.offsetX = image->offsetX;
    frame.offsetY = image->offsetY;
    const int stride = data->surface->stride;
    for (int r = 0; r < data->height; ++r) {
        const uint8_t* row = image->Pixels() + static_cast<ptrdiff_t>(data->height - 1 - r) * stride;
        for (int c = 0; c < data->width; ++c) {
            const uint32_t colour = static_cast<uint32_t>(row[3 * c + 2]) << 16 |
                                    static_cast<uint32_t>(row[3 * c + 1]) << 8 | row[3 * c];
            const size_t m = static_cast<size_t>(data->height - 1 - r) * static_cast<size_t>(data->width) + c;
            const bool keyed = image->colourKey >= 0 && colour == static_cast<uint32_t>(image->colourKey);
            frame.picture.pixels.push_back(colour);
            frame.clear.push_back(keyed ? 255 : data->mask ? data->mask[m] : 0);
        }
    }
    return frame;
}

uint32_t Blend(uint32_t front, uint32_t back, int clear)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int f = static_cast<int>((front >> shift) & 0xFF), b = static_cast<int>((back >> shift) & 0xFF);
        out |= static_cast<uint32_t>((f * (255 - clear) + b * clear) / 255) << shift;
    }
    return out;
}

// Pixels of the place at (x, y) that differ from the frame drawn over the
// inset's colour.
int Mismatches(const Picture& shot, int x, int y, const DigitFrame& frame, uint32_t inset)
{
    int count = 0;
    for (int r = 0; r < frame.picture.height; ++r) {
        for (int c = 0; c < frame.picture.width; ++c) {
            const int sx = x + frame.offsetX + c;
            const int sy = y + frame.offsetY + r;
            if (!shot.Contains(sx, sy))
                return 1 << 20;
            const size_t i = static_cast<size_t>(r) * static_cast<size_t>(frame.picture.width) + c;
            if (!Near(shot.At(sx, sy), Blend(frame.picture.pixels[i], inset, frame.clear[i]), 40))
                ++count;
        }
    }
    return count;
}

int Hud(int argc, char** argv)
{
    if (argc != 7)
        return 2;
    Picture shot;
    if (!LoadPng(argv[2], &shot))
        return 1;
    FILE* file = std::fopen(argv[3], "rb");
    if (!file) {
        std::fprintf(stderr, "cannot open %s\n", argv[3]);
        return 1;
    }
    OClip clip;
    ClipFileReader reader(file);
    const bool loaded = ClipLoader::Load(&clip, reader);
    std::fclose(file);
    if (!loaded || clip.sequences.size() != 10) {
        std::fprintf(stderr, "%s is no clip of ten digits\n", argv[3]);
        return 1;
    }
    std::vector<std::vector<DigitFrame>> digits(10);
    for (size_t d = 0; d < 10; ++d) {
        for (const OBitmap* image : clip.sequences[d]->frames)
            digits[d].push_back(FrameOf(image));
    }
    const int x = std::atoi(argv[4]), y = std::atoi(argv[5]), places = std::atoi(argv[6]);
    constexpr int Spacing = 12;  // between the first pixels of two places
    if (!shot.Contains(x, y))
        return 1;
    // The top-left pixel of a place is clear in every frame.
    const uint32_t inset = shot.At(x, y);
    std::string number;
    for (int place = 0; place < places; ++place) {
        int best = 1 << 30, second = 1 << 30, bestDigit = -1;
        for (int d = 0; d < 10; ++d) {
            int least = 1 << 30;
            for (const DigitFrame& frame : digits[static_cast<size_t>(d)])
                least = std::min(least, Mismatches(shot, x + Spacing * place, y, frame, inset));
            if (least < best) {
                second = best;
                best = least;
                bestDigit = d;
            } else {
                second = std::min(second, least);
            }
        }
        // A shown digit matches one of its frames but for a few pixels,
        // and every other digit clearly worse.
        const bool clear = best <= 6 && second >= best + 10;
        number += clear ? static_cast<char>('0' + bestDigit) : '?';
    }
    std::printf("%s\n", number.c_str());
    return 0;
}

// --- Text numbers --------------------------------------------------------

// A glyph as the game's rasteriser draws it alone: its box, full text
// colour where it is ink, the background where it is not.
struct Glyph {
    Picture picture;
};

bool Render(const FontSpec& font, char digit, uint32_t text, uint32_t background, Glyph* out)
{
    const char string[2] = {digit, 0};
    int width = 0, height = 0;
    if (!FontRasteriser::Measure(font, string, &width, &height) || width <= 0 || height <= 0)
        return false;
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    PixelTarget target;
    target.topRow = bgr.data();
    target.rowStep = static_cast<ptrdiff_t>(width) * 3;
    target.width = width;
    target.height = height;
    if (!FontRasteriser::Draw(font, string, 0, 0, static_cast<int>(text), static_cast<int>(background), target))
        return false;
    out->picture.width = width;
    out->picture.height = height;
    for (size_t i = 0; i < bgr.size(); i += 3)
        out->picture.pixels.push_back(static_cast<uint32_t>(bgr[i + 2]) << 16 | static_cast<uint32_t>(bgr[i + 1]) << 8 |
                                      bgr[i]);
    return true;
}

// Pixels where the glyph at (x, y) disagrees with the shot on what is ink:
// its full ink must show the text colour, its bare background must not
// (text laid over another background keeps only its ink); edge pixels,
// blended, are not judged.
int Mismatches(const Picture& shot, int x, int y, const Glyph& glyph, uint32_t text, uint32_t background)
{
    int count = 0;
    for (int r = 0; r < glyph.picture.height; ++r) {
        for (int c = 0; c < glyph.picture.width; ++c) {
            if (!shot.Contains(x + c, y + r))
                return 1 << 20;
            const uint32_t drawn = glyph.picture.At(c, r);
            const bool ink = Near(shot.At(x + c, y + r), text, 40);
            if ((Near(drawn, text, 24) && !ink) || (drawn == background && ink))
                ++count;
        }
    }
    return count;
}

uint32_t Colour(const char* hex) { return static_cast<uint32_t>(std::strtoul(hex, nullptr, 16)) & 0xFFFFFFu; }

int Text(int argc, char** argv)
{
    if (argc != 11)
        return 2;
    Picture shot;
    if (!LoadPng(argv[2], &shot))
        return 1;
    const int rx = std::atoi(argv[3]), ry = std::atoi(argv[4]), rw = std::atoi(argv[5]), rh = std::atoi(argv[6]);
    FontSpec font;
    font.faceName = argv[7];
    font.pointSize = std::atoi(argv[8]);
    const uint32_t text = Colour(argv[9]);
    const uint32_t background = Colour(argv[10]);
    std::vector<Glyph> glyphs(10);
    for (int d = 0; d < 10; ++d) {
        if (!Render(font, static_cast<char>('0' + d), text, background, &glyphs[static_cast<size_t>(d)])) {
            std::fprintf(stderr, "the font %s does not open\n", argv[7]);
            return 1;
        }
    }
    // A glyph matches where at most this many of its pixels disagree.
    constexpr int Slack = 3;
    // The rightmost glyph first: its box may stand anywhere in the rectangle.
    int endX = -1, atX = 0, atY = 0, lastDigit = -1, lastMismatches = 1 << 30;
    for (int y = ry; y < ry + rh; ++y) {
        for (int x = rx; x < rx + rw; ++x) {
            for (int d = 0; d < 10; ++d) {
                const Glyph& glyph = glyphs[static_cast<size_t>(d)];
                if (x + glyph.picture.width > rx + rw || y + glyph.picture.height > ry + rh)
                    continue;
                const int m = Mismatches(shot, x, y, glyph, text, background);
                if (m > Slack)
                    continue;
                const int end = x + glyph.picture.width;
                if (end > endX || (end == endX && m < lastMismatches)) {
                    endX = end;
                    atX = x;
                    atY = y;
                    lastDigit = d;
                    lastMismatches = m;
                }
            }
        }
    }
    if (lastDigit < 0)
        return 0;
    // Then leftwards, box against box: the rasteriser does not kern.
    std::string number(1, static_cast<char>('0' + lastDigit));
    for (;;) {
        int best = Slack + 1, bestDigit = -1;
        for (int d = 0; d < 10; ++d) {
            const Glyph& glyph = glyphs[static_cast<size_t>(d)];
            const int m = Mismatches(shot, atX - glyph.picture.width, atY, glyph, text, background);
            if (m < best) {
                best = m;
                bestDigit = d;
            }
        }
        if (bestDigit < 0)
            break;
        number.insert(number.begin(), static_cast<char>('0' + bestDigit));
        atX -= glyphs[static_cast<size_t>(bestDigit)].picture.width;
    }
    std::printf("%s\n", number.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int result = 2;
    if (argc >= 2 && std::strcmp(argv[1], "hud") == 0)
        result = Hud(argc, argv);
    else if (argc >= 2 && std::strcmp(argv[1], "text") == 0)
        result = Text(argc, argv);
    if (result == 2)
        std::fprintf(stderr,
                     "usage: zorblat2-readnumber hud <shot.png> <digits.clp> <x> <y> <places>\n"
                     "       zorblat2-readnumber text <shot.png> <x> <y> <w> <h> <face> <points> <RRGGBB> "
                     "<RRGGBB>\n");
    return result;
}
