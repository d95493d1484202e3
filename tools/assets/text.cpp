/*
 * Turns text into cairo outlines through one shared pango context that sees only the registered
 * font files. initFonts must succeed first, because the other functions build their layouts from
 * that context. Each public function that touches pango takes the mutex, builds a layout, measures
 * it or adds its path, and releases it. drawTextFit and iconPathFit go through textPathFit and
 * take no lock themselves, as the mutex is not recursive.
 */
#include "text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <mutex>

namespace assetgen {

namespace {
std::mutex textMutex;  // pango contexts and fontconfig are not safe to share across threads
PangoContext* context = nullptr;

// The caller must hold textMutex and owns the returned layout, which it has to unref.
PangoLayout* makeLayout(const std::string& text, const TextStyle& style) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = pango_font_description_from_string(style.font.c_str());
    // An absolute size is in pixels, not points, so screen resolution plays no part: 32 becomes 32
    // * 1024 = 32768 pango units.
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (style.letterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(
            attrs, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// Keeps fractions of a pixel. The ink may start left of or above the origin, so x and y can be
// negative.
Box inkOf(PangoLayout* layout) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    return {ink.x / double(PANGO_SCALE), ink.y / double(PANGO_SCALE), ink.width / double(PANGO_SCALE),
            ink.height / double(PANGO_SCALE)};
}
}  // namespace

bool initFonts(const std::vector<std::string>& fontFiles, std::string& error) {
    std::lock_guard lock(textMutex);
    // A later call succeeds without looking at its list; fonts cannot be added once the context
    // exists.
    if (context) return true;
    // A newly created config holds no fonts, so the machine's installed ones stay out of sight.
    FcConfig* config = FcConfigCreate();
    for (const auto& file : fontFiles) {
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
            error = "cannot load font file " + file;
            FcConfigDestroy(config);
            return false;
        }
    }
    // The FreeType backend gives a fontconfig-based map, which the cast on the next line needs.
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config);  // the font map keeps its own reference
    context = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting and rounding would shift outlines by whole pixels at the layout size, and
    // textPathFit would then scale those shifts up.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    return true;
}

Box textInk(const std::string& text, const TextStyle& style) {
    std::lock_guard lock(textMutex);
    PangoLayout* layout = makeLayout(text, style);
    Box b = inkOf(layout);
    g_object_unref(layout);
    return b;
}

Box textPathFit(cairo_t* cr, const std::string& text, const TextStyle& style, const Box& box, bool stretch) {
    std::lock_guard lock(textMutex);
    PangoLayout* layout = makeLayout(text, style);
    const Box ink = inkOf(layout);
    // Text without ink, such as a space, would divide by zero below. It adds no path and reports
    // an empty box at the centre.
    if (ink.w <= 0 || ink.h <= 0) {
        g_object_unref(layout);
        return {box.x + box.w / 2, box.y + box.h / 2, 0, 0};
    }
    // Ink 40x20 in a 100x100 box gives sx = 2.5 and sy = 5. Keeping the aspect takes 2.5, so the
    // text covers 100x50 and starts 25 below the box's top.
    double sx = box.w / ink.w, sy = box.h / ink.h;
    if (!stretch) sx = sy = std::min(sx, sy);
    const double w = ink.w * sx, h = ink.h * sy;
    const double ox = box.x + (box.w - w) / 2, oy = box.y + (box.h - h) / 2;
    cairo_save(cr);
    // Points pass through these calls in reverse: the ink corner moves to 0,0, is scaled, then
    // lands on ox, oy. Path points are fixed when added, so the restore leaves them in place and a
    // later stroke is not scaled.
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -ink.x, -ink.y);
    cairo_move_to(cr, 0, 0);
    pango_cairo_layout_path(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
    return {ox, oy, w, h};
}

void textPathAt(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y) {
    std::lock_guard lock(textMutex);
    PangoLayout* layout = makeLayout(text, style);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
}

void drawTextFit(cairo_t* cr, const std::string& text, const TextStyle& style, const Box& box,
                 const Color& fill, const Color& outline, double outlineWidth) {
    cairo_new_path(cr);
    textPathFit(cr, text, style, box);
    if (outlineWidth > 0 && outline.a > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, outline.a);
        // The stroke is centred on the outline and the fill then covers its inner half. A width of
        // 3 strokes 6 and shows 3 outside, which may reach past the box.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
    cairo_fill(cr);
}

Box iconPathFit(cairo_t* cr, unsigned codepoint, const Box& box) {
    TextStyle style{"Material Icons", 96, 0};
    return textPathFit(cr, utf8(codepoint), style, box);
}

// For example, 0xE9 becomes C3 A9 and 0xE5CA becomes EE 97 8A: the first byte tells the length,
// each later one carries six bits.
std::string utf8(unsigned cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace assetgen
