/*
 * Turns a TrueType face into a BMFont text file with one PNG page, and copies whole font files.
 * buildBitmapFont measures each glyph with FreeType, packs the cells, draws the glyphs into them
 * with cairo, and then describes the same cells in the .fnt. Measuring and drawing must agree, so
 * both use the same pixel size without hinting; otherwise shapes would stray from their cells.
 */
#include "bitmap_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <cairo-ft.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "canvas.h"
#include "packer.h"
#include "sprite_sheet.h"

namespace assetgen {

namespace {

std::mutex freetypeMutex;  // one FT_Library per font, but face creation is serialised to be safe

struct Glyph {
    unsigned codepoint = 0;
    unsigned index = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int width = 0, height = 0;  // 0 for blanks such as the space
    PackRect place;
};

// Frees the face before the library that owns it. The null checks let it clean up after an opening
// that failed halfway.
struct FaceHandle {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    ~FaceHandle() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};

}  // namespace

bool buildBitmapFont(const BitmapFontRecipe& recipe, const std::string& fontsDir, std::string& error) {
    // Declared before the page canvas, so it is destroyed after it; cairo draws from this same
    // face.
    FaceHandle h;
    {
        std::lock_guard lock(freetypeMutex);
        // FreeType returns nonzero on failure, and the || keeps FT_New_Face from running without a
        // library.
        if (FT_Init_FreeType(&h.lib) || FT_New_Face(h.lib, recipe.source.c_str(), 0, &h.face)) {
            error = "cannot open " + recipe.source;
            return false;
        }
    }
    FT_Face face = h.face;
    FT_Set_Pixel_Sizes(face, 0, recipe.size);
    const int outline = recipe.outline;
    const int margin = outline + 1;  // room for the rim and the antialiased edge
    // FreeType gives these metrics in 1/64 pixel; 2350 means 36.7 and is rounded up to 37. The
    // line then grows by the rim above and below.
    const int ascender = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
    const int lineHeight = static_cast<int>(std::ceil(face->size->metrics.height / 64.0)) + 2 * outline;
    const int base = ascender + outline;

    std::vector<Glyph> glyphs;
    for (unsigned cp : recipe.codepoints) {
        const unsigned index = FT_Get_Char_Index(face, cp);
        if (index == 0) continue;  // the font lacks it; the tests name the ones the header needs
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) continue;
        Glyph g;
        g.codepoint = cp;
        g.index = index;
        // The advance is widened by the outline to make room for the rim: 20.4 pixels with an
        // outline of 3 becomes 23.
        g.xadvance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0)) + outline;
        // A space has no outline points. It keeps a size of 0 but is still listed, because its
        // advance is needed.
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
            FT_BBox box;
            FT_Outline_Get_CBox(&face->glyph->outline, &box);
            // The box is rounded outwards to whole pixels before the margin is added, so no partly
            // covered pixel is cut off.
            const int x0 = static_cast<int>(std::floor(box.xMin / 64.0)) - margin;
            const int x1 = static_cast<int>(std::ceil(box.xMax / 64.0)) + margin;
            const int y0 = static_cast<int>(std::floor(box.yMin / 64.0)) - margin;
            const int y1 = static_cast<int>(std::ceil(box.yMax / 64.0)) + margin;
            g.width = x1 - x0;
            g.height = y1 - y0;
            // Half the outline moves the glyph right, towards the middle of its widened advance.
            g.xoffset = x0 + outline / 2;
            // FreeType's y grows upwards, BMFont's downwards. With base 40, a glyph reaching 30
            // pixels up and a margin of 4, y1 is 34 and the cell starts 6 below the line top.
            g.yoffset = base - y1;
        }
        glyphs.push_back(g);
    }

    std::vector<PackRect> sizes;
    // Remembers which glyph each packed rectangle belongs to, since blanks are left out. It relies
    // on places coming back in the order of sizes.
    std::vector<size_t> drawn;
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].width > 0) {
            sizes.push_back({0, 0, glyphs[i].width, glyphs[i].height});
            drawn.push_back(i);
        }
    PackResult packed = packRects(sizes, recipe.padding, 2048);
    if (!packed.ok) {
        error = recipe.name + ": glyphs do not fit on one 2048 page";
        return false;
    }
    for (size_t k = 0; k < drawn.size(); ++k) glyphs[drawn[k]].place = packed.places[k];

    Canvas page(packed.width, packed.height);
    cairo_t* cr = page.cr();
    cairo_font_face_t* cface = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    cairo_set_font_face(cr, cface);
    cairo_set_font_size(cr, recipe.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    // Round joins keep sharp corners from growing spikes that would reach past the margin.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Glyph& g : glyphs) {
        if (g.width == 0) continue;
        // Pen origin inside the glyph's cell: the cell's left edge is xoffset right of the pen,
        // and its top is yoffset below the line top, where the baseline lies `base` down.
        cairo_glyph_t cg{g.index, static_cast<double>(g.place.x - (g.xoffset - outline / 2)),
                         static_cast<double>(g.place.y + base - g.yoffset)};
        // For example, a cell at y = 100 with base 40 and yoffset 6 has its baseline at 134, which
        // is y1 = 34 rows below the cell's top.
        cairo_new_path(cr);
        cairo_glyph_path(cr, &cg, 1);
        cairo_set_source_rgba(cr, 0.08, 0.06, 0.1, 0.9);
        // A stroke is centred on the contour, so double the width leaves a rim of one outline
        // outside. The white fill must follow, as it covers the inner half.
        cairo_set_line_width(cr, 2.0 * outline);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    // Makes the context let go of the font face before this function gives up its own reference.
    cairo_set_font_face(cr, nullptr);
    cairo_font_face_destroy(cface);

    const std::string pageFile = recipe.name + "_0.png";
    if (!page.writePng(fontsDir + "/" + pageFile)) {
        error = "cannot write " + pageFile;
        return false;
    }

    std::ostringstream o;
    o << "info face=\"" << (face->family_name ? face->family_name : recipe.name) << "\" size=" << recipe.size
      << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
      << recipe.padding << "," << recipe.padding << " outline=" << outline << "\n";
    o << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << packed.width
      << " scaleH=" << packed.height << " pages=1 packed=0\n";
    o << "page id=0 file=\"" << pageFile << "\"\n";
    o << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        o << "char id=" << g.codepoint << " x=" << (g.width ? g.place.x : 0)
          << " y=" << (g.width ? g.place.y : 0) << " width=" << g.width << " height=" << g.height
          << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
          << " page=0 chnl=15\n";
    }
    // Kerning pairs among the printable ASCII glyphs, where the font has a kerning table.
    std::vector<std::string> pairs;
    if (FT_HAS_KERNING(face)) {
        for (const Glyph& a : glyphs) {
            if (a.codepoint > 126) continue;
            for (const Glyph& b : glyphs) {
                if (b.codepoint > 126) continue;
                FT_Vector k;
                if (FT_Get_Kerning(face, a.index, b.index, FT_KERNING_UNFITTED, &k) == 0) {
                    // Rounded to whole pixels, and pairs that round to nothing are dropped: -90/64
                    // gives -1, -20/64 gives 0.
                    const long amount = std::lround(k.x / 64.0);
                    if (amount != 0)
                        pairs.push_back("kerning first=" + std::to_string(a.codepoint) + " second=" +
                                        std::to_string(b.codepoint) + " amount=" + std::to_string(amount));
                }
            }
        }
    }
    if (!pairs.empty()) {
        o << "kernings count=" << pairs.size() << "\n";
        for (const auto& p : pairs) o << p << "\n";
    }
    if (!writeTextFile(fontsDir + "/" + recipe.name + ".fnt", o.str())) {
        error = "cannot write " + recipe.name + ".fnt";
        return false;
    }
    return true;
}

// Reads each file whole and in binary mode, so no byte is translated on the way. The first failure
// ends the run, and copies made before it remain.
bool copyTrueTypeFonts(const std::vector<FontCopy>& fonts, const std::string& fontsDir, std::string& error) {
    for (const FontCopy& f : fonts) {
        std::ifstream in(f.source, std::ios::binary);
        if (!in) {
            error = "cannot read " + f.source;
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        if (!writeTextFile(fontsDir + "/" + f.name, ss.str())) {
            error = "cannot write " + f.name;
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
