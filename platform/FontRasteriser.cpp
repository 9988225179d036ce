/*
 * Measures and draws single-line text with FreeType, using faces that fontconfig finds. Measure
 * and Draw both fetch a Font from one process-wide cache and add up glyph advances to get the box;
 * Draw then fills the box, blends the glyphs over it and lays the underline last. A Font's glyph
 * slots, one per byte value, are filled on first use, so measuring alone renders nothing. The
 * cache is shared without a lock, so calls must not overlap.
 */
#include "platform/FontRasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Windows1252.h"

namespace {

// Both flags are set before the attempt they stand for, so a glyph that fails to load stays blank
// and is not tried again.
struct Glyph {
    bool measured = false;  // advance known
    bool rendered = false;  // coverage known
    int advance = 0;
    int left = 0;    // bitmap origin relative to the pen, x to the right
    int top = 0;     // and y up from the baseline
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;  // rows x width, top row first
};

struct Font {
    FT_Face face = nullptr;
    int pixels = 0;
    int ascender = 0;
    int descender = 0;        // positive, below the baseline
    int underlineTop = 0;     // rows below the box's top
    int underlineThickness = 1;
    // Bounds of any glyph's ink around the pen and the baseline (y up),
    // with room for hinting: a glyph drawn wholly outside a target is
    // not rendered at all.
    bool inkKnown = false;
    int inkLeft = 0;
    int inkRight = 0;
    int inkTop = 0;
    int inkBottom = 0;
    Glyph glyphs[256];
};

// The five codes the code page leaves unassigned keep their byte value.
uint32_t CodePoint(uint8_t byte)
{
    const uint32_t cp = CodePointFromWindows1252(byte);
    return cp != 0 ? cp : byte;
}

std::string Lower(const char* s)
{
    std::string out = s ? s : "";
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// FreeType's 26.6 values count 64ths of a pixel. Halves round away from zero: 96 (1.5 pixels)
// gives 128 / 64 = 2, and -96 gives -2.
int RoundedPixels(FT_Pos value26_6)
{
    return static_cast<int>((value26_6 + (value26_6 >= 0 ? 32 : -32)) / 64);
}

// Integer division cuts toward zero, so a negative value is rounded up in size first: -65 gives
// -((65 + 63) / 64) = -2.
int FloorPixels(FT_Pos value26_6)
{
    return static_cast<int>(value26_6 >= 0 ? value26_6 / 64 : -((-value26_6 + 63) / 64));
}

int CeilPixels(FT_Pos value26_6)
{
    return -FloorPixels(-value26_6);
}

class FontCache {
public:
    // Faces belong to the library, so they are closed before it is shut down. Remembered failures
    // have no font, which Close accepts.
    ~FontCache()
    {
        for (auto& entry : fonts_)
            Close(entry.second.font.get());
        fonts_.clear();
        if (library_)
            FT_Done_FreeType(library_);
        if (config_)
            FcConfigDestroy(config_);
    }

    // The font stays valid until the next call.
    Font* Get(const FontSpec& spec)
    {
        int pixels = FontRasteriser::PixelSize(spec.pointSize);
        // The key holds the pixel size, so point sizes 10 and -10 share an entry, both being 13
        // pixels. The style flags are bits: bold italic gives 3.
        Key key{Lower(spec.faceName), pixels, (spec.bold ? 1 : 0) | (spec.italic ? 2 : 0) | (spec.underline ? 4 : 0)};
        ++clock_;
        auto found = fonts_.find(key);
        if (found != fonts_.end()) {
            found->second.lastUse = clock_;
            return found->second.font.get();
        }
        // Texts can ask for any size: keep only the fonts used most recently.
        if (fonts_.size() >= kMaxFonts) {
            // The entry with the smallest clock value was used longest ago. It goes before the new
            // font is opened, which is why a pointer from an earlier Get may no longer be used
            // after this call.
            auto oldest = fonts_.begin();
            for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse)
                    oldest = it;
            Close(oldest->second.font.get());
            fonts_.erase(oldest);
        }
        std::unique_ptr<Font> font = Open(std::get<0>(key), pixels, spec);
        Font* result = font.get();
        fonts_.emplace(std::move(key), Entry{std::move(font), clock_});  // a failure is remembered too
        return result;
    }

    size_t Size() const { return fonts_.size(); }

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        std::unique_ptr<Font> font;
        uint64_t lastUse = 0;
    };
    static constexpr size_t kMaxFonts = 32;

    static void Close(Font* font)
    {
        if (font && font->face)
            FT_Done_Face(font->face);
    }

    std::unique_ptr<Font> Open(const std::string& lowerName, int pixels, const FontSpec& spec)
    {
        // The library and the configuration are set up at the first open and then kept, even if
        // that open fails further on.
        if (!library_ && FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return nullptr;
        }
        // A configuration of our own, so that other users of fontconfig in
        // the process keep theirs untouched.
        if (!config_ && !(config_ = FcInitLoadConfigAndFonts()))
            return nullptr;
        // fontconfig compares family names without regard to case; "Arial"
        // is asked for by its stand-in so that no alias file is needed.
        std::string family = lowerName == "arial" ? "Liberation Sans" : (spec.faceName ? spec.faceName : "");
        std::string file;
        int index = 0;
        // fontconfig answers with the nearest font it has, so an unknown family name normally
        // still yields a face.
        if (!Resolve(config_, family, spec.bold, spec.italic, &file, &index))
            return nullptr;
        auto font = std::make_unique<Font>();
        font->pixels = pixels;
        if (FT_New_Face(library_, file.c_str(), index, &font->face) != 0) {
            font->face = nullptr;
            return nullptr;
        }
        FT_Face face = font->face;
        // A width of 0 means the same as the height. A bitmap face can fail here when it has no
        // strike of this size.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
            FT_Done_Face(face);
            font->face = nullptr;
            return nullptr;
        }
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        font->ascender = RoundedPixels(face->size->metrics.ascender);
        // FreeType gives the descender as negative below the baseline; the sign is turned so that
        // ascender plus descender is the cell height.
        font->descender = -RoundedPixels(face->size->metrics.descender);
        int cell = font->ascender + font->descender;
        if (FT_IS_SCALABLE(face)) {
            FT_Long scale = face->size->metrics.y_scale;
            int thickness = RoundedPixels(FT_MulFix(face->underline_thickness, scale));
            // The face states the underline's centre in font units, negative below the baseline.
            // Scaled and negated it counts rows down: with ascender 12, centre 1 and thickness 1
            // the line's top is row 12 + 1 - 0 = 13.
            int centre = -RoundedPixels(FT_MulFix(face->underline_position, scale));
            font->underlineThickness = std::max(1, thickness);
            font->underlineTop = font->ascender + centre - font->underlineThickness / 2;
        } else {
            // Underline metrics mean something for scalable faces only, so others get a one-pixel
            // line just below the baseline.
            font->underlineTop = font->ascender + 1;
        }
        // Keeps the line inside the cell that Draw fills: a cell of 15 with thickness 1 allows
        // rows 0 to 14. The inner max keeps the upper limit from falling below the lower one,
        // which std::clamp requires.
        font->underlineTop = std::clamp(font->underlineTop, 0, std::max(0, cell - font->underlineThickness));
        if (FT_IS_SCALABLE(face)) {
            const FT_Size_Metrics& m = face->size->metrics;
            // At 16 pixels the margin is 2 + 2 = 4. The bounds are also rounded outward, down for
            // left and bottom and up for right and top, so that rounding cannot cut off ink.
            const int margin = 2 + pixels / 8;
            font->inkLeft = FloorPixels(FT_MulFix(face->bbox.xMin, m.x_scale)) - margin;
            font->inkRight = CeilPixels(FT_MulFix(face->bbox.xMax, m.x_scale)) + margin;
            font->inkBottom = FloorPixels(FT_MulFix(face->bbox.yMin, m.y_scale)) - margin;
            font->inkTop = CeilPixels(FT_MulFix(face->bbox.yMax, m.y_scale)) + margin;
            font->inkKnown = true;
        }
        return font;
    }

    // Finds the font file for a family and style. The configuration's rules are applied before the
    // defaults fill what is still unset, and FcFontMatch expects both to be done.
    static bool Resolve(FcConfig* config, const std::string& family, bool bold, bool italic, std::string* file, int* index)
    {
        FcPattern* pattern = FcPatternCreate();
        if (!pattern)
            return false;
        if (!family.empty())
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match)
            return false;
        FcChar8* path = nullptr;
        bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
        // The path belongs to the match, so it is copied before the match is destroyed. The index
        // picks a face within a collection file.
        if (ok) {
            *file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch)
                *index = 0;
        }
        FcPatternDestroy(match);
        return ok;
    }

    FT_Library library_ = nullptr;
    FcConfig* config_ = nullptr;
    std::map<Key, Entry> fonts_;
    uint64_t clock_ = 0;
};

// Built at the first call and destroyed at program exit, which closes the fonts still held.
FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

// Glyph images are kept for text sizes; huge sizes are rendered per use so
// that a text cannot fill memory with them.
constexpr int kMaxCachedPixels = 160;

int AdvanceOf(Font& font, uint8_t byte)
{
    Glyph& g = font.glyphs[byte];
    if (!g.measured) {
        g.measured = true;
        // The load flags are the same as in RenderGlyph, so the advance fits the outline that is
        // drawn, not an embedded bitmap. If loading fails the advance stays 0.
        if (FT_Load_Char(font.face, CodePoint(byte), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
            g.advance = RoundedPixels(font.face->glyph->advance.x);
    }
    return g.advance;
}

// Each early return leaves the coverage empty, which Draw takes as nothing to blend; a space ends
// that way too.
void RenderGlyph(Font& font, uint8_t byte, Glyph& g)
{
    g.rendered = true;
    FT_Face face = font.face;
    if (FT_Load_Char(face, CodePoint(byte), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.rows == 0 || bitmap.width == 0)
        return;
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.rows = static_cast<int>(bitmap.rows);
    g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
    int pitch = std::abs(bitmap.pitch);
    // Stretches the bitmap's grey levels to 0 to 255: with 16 levels the value 15 becomes 15 * 255
    // / 15 = 255, while with 256 levels values stay as they are.
    int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int r = 0; r < g.rows; ++r) {
        // A negative pitch means the rows are stored bottom-up, so of 10 rows the top one is read
        // from stored row 9.
        const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(bitmap.pitch >= 0 ? r : g.rows - 1 - r) * pitch;
        for (int c = 0; c < g.width; ++c)
            g.coverage[static_cast<size_t>(r) * g.width + c] = static_cast<uint8_t>(row[c] * 255 / levels);
    }
}

// The glyph's image: the cached one, or for huge sizes one rendered into
// scratch.
const Glyph& ImageOf(Font& font, uint8_t byte, Glyph& scratch)
{
    Glyph& g = font.glyphs[byte];
    if (font.pixels > kMaxCachedPixels) {
        // Cleared first, or a glyph that fails to render would show the image of the one before.
        // The returned reference is good only until scratch is used again.
        scratch = Glyph{};
        RenderGlyph(font, byte, scratch);
        return scratch;
    }
    if (!g.rendered)
        RenderGlyph(font, byte, g);
    return g;
}

// Draw moves its pen by these same advances, so the box ends where the pen does.
int TextWidth(Font& font, const char* text)
{
    int width = 0;
    for (const char* p = text; *p; ++p)
        width += AdvanceOf(font, static_cast<uint8_t>(*p));
    return width;
}

// Fills columns x0 to x1 - 1 and rows y0 to y1 - 1. A box wholly outside the target is clipped to
// an empty range and draws nothing.
void FillBox(const PixelTarget& t, int x0, int y0, int x1, int y1, int colour)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, t.width);
    y1 = std::min(y1, t.height);
    for (int r = y0; r < y1; ++r) {
        uint8_t* p = t.topRow + r * t.rowStep + 3 * x0;
        for (int c = x0; c < x1; ++c, p += 3) {
            p[0] = static_cast<uint8_t>(colour);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour >> 16);
        }
    }
}

// Here x and y are the target position of the bitmap's top-left pixel. With x = -3 and a width of
// 8, glyph columns 3 to 7 land in target columns 0 to 4.
void BlendGlyph(const PixelTarget& t, const Glyph& g, int x, int y, int colour)
{
    const int channel[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    int c0 = std::max(0, -x), c1 = std::min(g.width, t.width - x);
    int r0 = std::max(0, -y), r1 = std::min(g.rows, t.height - y);
    for (int r = r0; r < r1; ++r) {
        const uint8_t* cover = g.coverage.data() + static_cast<size_t>(r) * g.width;
        uint8_t* p = t.topRow + (y + r) * t.rowStep + 3 * (x + c0);
        for (int c = c0; c < c1; ++c, p += 3) {
            int a = cover[c];
            if (a == 0)
                continue;
            // Adding 127 rounds to the nearest value. Full coverage gives exactly the text colour,
            // and coverage 128 of 255 over 0 gives (32640 + 127) / 255 = 128.
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>((channel[k] * a + p[k] * (255 - a) + 127) / 255);
        }
    }
}

}  // namespace

int FontRasteriser::PixelSize(int pointSize)
{
    // MulDiv rounds half away from zero; a non-positive size still draws.
    int64_t product = static_cast<int64_t>(pointSize) * 96;
    // 10 points give (960 + 36) / 72 = 13 pixels. A size of 0 gives 0, which the clamp raises to
    // 1; negative sizes count by magnitude.
    int64_t pixels = (product >= 0 ? product + 36 : product - 36) / 72;
    return static_cast<int>(std::clamp<int64_t>(pixels < 0 ? -pixels : pixels, 1, 1000));
}

bool FontRasteriser::Measure(const FontSpec& spec, const char* text, int* width, int* height)
{
    Font* font = Cache().Get(spec);
    if (!font)
        return false;
    // Null text measures 0 wide but still has the font's full height.
    int w = text ? TextWidth(*font, text) : 0;
    if (width)
        *width = w;
    if (height)
        *height = font->ascender + font->descender;
    return true;
}

bool FontRasteriser::Draw(const FontSpec& spec, const char* text, int x, int y,
    int textColour, int backgroundColour, const PixelTarget& target)
{
    Font* font = Cache().Get(spec);
    if (!font)
        return false;
    // Far outside any surface nothing can show; this also keeps the pen
    // arithmetic below far from overflow.
    constexpr int kReach = 1 << 24;
    // Having nothing to draw is still success; false is kept for a font that cannot be opened.
    if (!text || !*text || !target.topRow || x < -kReach || x > kReach || y < -kReach || y > kReach)
        return true;
    int width = TextWidth(*font, text);
    int cell = font->ascender + font->descender;
    FillBox(target, x, y, x + width, y + cell, backgroundColour);
    int pen = x;
    int baseline = y + font->ascender;
    Glyph scratch;
    for (const char* p = text; *p; ++p) {
        const uint8_t byte = static_cast<uint8_t>(*p);
        // The four tests ask whether the widest possible ink lies right of, left of, below or
        // above the target. A skipped glyph must still move the pen, or the visible ones after it
        // would shift.
        if (font->inkKnown && (pen + font->inkLeft >= target.width || pen + font->inkRight <= 0 ||
                                  baseline - font->inkTop >= target.height || baseline - font->inkBottom <= 0)) {
            pen += AdvanceOf(*font, byte);
            continue;
        }
        const Glyph& g = ImageOf(*font, byte, scratch);
        // The glyph's top counts up from the baseline while rows count down, hence the
        // subtraction.
        if (!g.coverage.empty())
            BlendGlyph(target, g, pen + g.left, baseline - g.top, textColour);
        pen += AdvanceOf(*font, byte);
    }
    // Drawn after the glyphs, so the line runs over any descenders that cross it.
    if (spec.underline) {
        int top = y + font->underlineTop;
        FillBox(target, x, top, x + width, top + font->underlineThickness, textColour);
    }
    return true;
}

size_t FontRasteriser::OpenFonts()
{
    return Cache().Size();
}
