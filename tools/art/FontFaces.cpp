/*
 * Finds the regular and bold font files through fontconfig, opens them with FreeType and wraps
 * them as cairo font faces that can be set on a drawing context. Apply takes its face from Get,
 * which loads it on first request and returns the same pointer from then on. Loading needs both
 * file paths, which are looked up together, so a missing bold file also makes the regular style
 * fail. A failed step throws and leaves nothing cached, so the next request tries again.
 */
#include "tools/art/FontFaces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr const char* kFamily = "Liberation Sans";

// The library handle is made on first use and stays open, since closing it would also destroy the
// faces opened from it.
FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            throw std::runtime_error("cannot start FreeType");
        return made;
    }();
    return library;
}

// The file fontconfig knows for the family and style; no substitutes.
std::string FontFile(FcConfig* config, const char* style)
{
    // FcFontList returns just the fonts that match the pattern, where a match query would offer
    // the nearest substitute.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(config, pattern, wanted);
    std::string file;
    if (found) {
        // The first font with a file name wins. The path belongs to the font set, so it is copied
        // into the string before the set is destroyed.
        for (int i = 0; i < found->nfont && file.empty(); ++i) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
                file = reinterpret_cast<const char*>(path);
        }
        FcFontSetDestroy(found);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    if (file.empty())
        throw std::runtime_error(std::string("font ") + kFamily + " " + style +
                                 " not found (install fonts-liberation2)");
    return file;
}

// Both files, looked up once with a fontconfig configuration of our own
// that is gone again afterwards.
const std::string& FontFileOf(FontFaces::Style style)
{
    static const std::pair<std::string, std::string> files = [] {
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config)
            throw std::runtime_error("cannot start fontconfig");
        // FontFile throws when a style is missing; the configuration is released on that way out
        // too.
        try {
            std::pair<std::string, std::string> found{FontFile(config, "Regular"), FontFile(config, "Bold")};
            FcConfigDestroy(config);
            return found;
        } catch (...) {
            FcConfigDestroy(config);
            throw;
        }
    }();
    return style == FontFaces::Style::Bold ? files.second : files.first;
}

cairo_font_face_t* Load(FontFaces::Style style)
{
    const std::string& file = FontFileOf(style);
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), file.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot load font file " + file);
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Cairo identifies user data by the address of its key, so the key is static and its value is
    // irrelevant.
    static const cairo_user_data_key_t key{};
    // Cairo may keep the face in its caches; the FreeType face goes with it.
    cairo_font_face_set_user_data(cairoFace, &key, face,
                                  [](void* data) { FT_Done_Face(static_cast<FT_Face>(data)); });
    return cairoFace;
}

}  // namespace

cairo_font_face_t* FontFaces::Get(Style style)
{
    static cairo_font_face_t* regular = nullptr;
    static cairo_font_face_t* bold = nullptr;
    // A reference to the static pointer, so that the assignment below fills the cache. The cache
    // keeps the reference to the face, and callers must not destroy it.
    cairo_font_face_t*& slot = style == Style::Bold ? bold : regular;
    if (!slot)
        slot = Load(style);
    return slot;
}

void FontFaces::Apply(cairo_t* cr, Style style, double pixelSize)
{
    cairo_set_font_face(cr, Get(style));
    cairo_set_font_size(cr, pixelSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Without metric hinting, glyph advances are not rounded to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}
