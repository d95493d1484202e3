// verdanell-asset-preview: a mock table built only from the generated files, read back the way
// the game reads them (plist frames, backdrop rules, card assembly, bitmap font), so a person
// can look at a theme as a player would see it.
//
//   verdanell-asset-preview --assets DIR --theme T [--bg T] [--size WxH] --out FILE.png

#include <pugixml.hpp>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "card_compose.h"
#include "card_parts.h"

using namespace assetgen;

namespace {

using FrameMap = std::map<std::string, std::unique_ptr<Canvas>>;

// Returns null when the file can't be read. Cairo reports that through the surface's status, and
// even the error surface has to be destroyed. The pixels are painted onto a new Canvas, so the
// cairo surface isn't needed afterwards.
std::unique_ptr<Canvas> loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    auto c = std::make_unique<Canvas>(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_set_source_surface(c->cr(), s, 0, 0);
    cairo_paint(c->cr());
    cairo_surface_destroy(s);
    return c;
}

// Cuts every frame of a plist out of its texture (texture name from the plist unless given).
bool loadSheet(const std::string& dir, const std::string& plist, const std::string& texture, FrameMap& out) {
    pugi::xml_document doc;
    if (!doc.load_file((dir + "/" + plist).c_str())) return false;
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames, meta;
    // A plist dict is a flat run of key elements, each followed by its value, so a value is found
    // as the next sibling of its key.
    for (pugi::xml_node k = root.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) == "frames") frames = k.next_sibling("dict");
        if (std::string(k.text().get()) == "metadata") meta = k.next_sibling("dict");
    }
    std::string textureFile = texture;
    // A texture name given by the caller wins; the metadata is searched only while the name is
    // still empty.
    for (pugi::xml_node k = meta.child("key"); k && textureFile.empty(); k = k.next_sibling("key"))
        if (std::string(k.text().get()) == "textureFileName")
            textureFile = k.next_sibling("string").text().get();
    auto tex = loadPng(dir + "/" + textureFile);
    if (!tex) return false;
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling("dict");
        int x = 0, y = 0, w = 0, h = 0;
        bool rotated = false;
        for (pugi::xml_node f = d.child("key"); f; f = f.next_sibling("key")) {
            const std::string key = f.text().get();
            // The value is taken whatever its element type, because a plist boolean is an empty
            // element whose tag name is the value.
            pugi::xml_node v = f.next_sibling();
            if (key == "frame") std::sscanf(v.text().get(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h);
            if (key == "rotated") rotated = std::string(v.name()) == "true";
        }
        // A rotated frame is stored turned 90 degrees clockwise: w x h in the texture is h x w.
        auto c = std::make_unique<Canvas>(rotated ? h : w, rotated ? w : h);
        cairo_t* cr = c->cr();
        if (rotated) {
            cairo_translate(cr, 0, w);
            cairo_rotate(cr, -M_PI / 2);
        }
        cairo_set_source_surface(cr, tex->surface(), -x, -y);
        cairo_rectangle(cr, 0, 0, rotated ? h : w, rotated ? w : h);
        cairo_fill(cr);
        out[k.text().get()] = std::move(c);
    }
    return true;
}

// All measures are in texture pixels of the page image; Table::label scales them while drawing.
struct BitmapFont {
    int lineHeight = 0, base = 0;
    struct Char {
        int x, y, w, h, xo, yo, adv;
    };
    std::map<unsigned, Char> chars;
    std::unique_ptr<Canvas> page;
};

// Reads an integer attribute such as " x=12". The leading space keeps a key from matching the tail
// of a longer one, and the + 2 steps over that space and the equals sign. A missing attribute
// reads as 0.
int field(const std::string& line, const std::string& key) {
    const auto at = line.find(" " + key + "=");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + key.size() + 2);
}

bool loadFont(const std::string& dir, const std::string& fnt, BitmapFont& f) {
    std::ifstream in(dir + "/" + fnt);
    std::string line;
    while (std::getline(in, line)) {
        // The trailing space in the tag matters: "char " must not match the "chars count=" line of
        // the same format.
        if (line.rfind("common ", 0) == 0) {
            f.lineHeight = field(line, "lineHeight");
            f.base = field(line, "base");
        } else if (line.rfind("page ", 0) == 0) {
            const auto q = line.find("file=\"");
            f.page = loadPng(dir + "/" + line.substr(q + 6, line.find('"', q + 6) - q - 6));
        } else if (line.rfind("char ", 0) == 0) {
            f.chars[field(line, "id")] = {
                field(line, "x"),       field(line, "y"),       field(line, "width"),   field(line, "height"),
                field(line, "xoffset"), field(line, "yoffset"), field(line, "xadvance")};
        }
    }
    // A page that failed to load is null, so it makes the whole font unusable here and label need
    // not check for it.
    return f.page && f.lineHeight > 0;
}

// The drawing surface with the engine's coordinates: callers give y upwards from the bottom, while
// cairo counts it downwards. One point is one output pixel, and cs * 2 is the number of texture
// pixels per point. With a short side of 1080 that is about 1.185, so a 200 pixel texture is
// 168.75 points wide.
class Table {
public:
    Table(int w, int h) : W(w), H(h), canvas(w, h, true), cs(640.0 / std::min(w, h)) {}

    double pt(double px) const { return px / (cs * 2); }  // texture pixels -> points

    // Draws a frame centred at (x, y) in engine coordinates (y up), scale s, rotation in degrees clockwise.
    void sprite(const Canvas& c, double x, double y, double s = 1, double rotation = 0) {
        cairo_t* cr = canvas.cr();
        cairo_save(cr);
        // Cairo applies the last transform to the drawing first: the image is centred on the
        // origin, then scaled, turned and finally moved. In another order it would not turn about
        // its own centre.
        cairo_translate(cr, x, H - y);
        cairo_rotate(cr, rotation * M_PI / 180);
        cairo_scale(cr, s / (cs * 2), s / (cs * 2));
        cairo_translate(cr, -c.width() / 2.0, -c.height() / 2.0);
        cairo_set_source_surface(cr, c.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // A bitmap-font label with anchor (ax, ay) at (x, y), y up.
    void label(const BitmapFont& f, const std::string& text, double x, double y, double ax, double ay) {
        // The width must be known before drawing, since ax shifts the start of the text.
        // Characters absent from the font are skipped in both passes, so the anchor still fits
        // what is drawn. Text is read byte by byte, which suits ASCII labels.
        double width = 0;
        for (unsigned char c : text)
            if (f.chars.count(c)) width += f.chars.at(c).adv;
        const double k = 1 / (cs * 2);
        double penX = x - width * k * ax;
        // Top of the line, counted downwards: with ay 1 it lies at y, with ay 0 a full line height
        // above it.
        const double top = H - y - f.lineHeight * k * (1 - ay);
        cairo_t* cr = canvas.cr();
        for (unsigned char c : text) {
            auto it = f.chars.find(c);
            if (it == f.chars.end()) continue;
            const auto& ch = it->second;
            cairo_save(cr);
            cairo_translate(cr, penX + ch.xo * k, top + ch.yo * k);
            cairo_scale(cr, k, k);
            // Painting covers the whole clip, so without this cell the neighbouring glyphs of the
            // page would appear too.
            cairo_rectangle(cr, 0, 0, ch.w, ch.h);
            cairo_clip(cr);
            cairo_set_source_surface(cr, f.page->surface(), -ch.x, -ch.y);
            cairo_paint(cr);
            cairo_restore(cr);
            penX += ch.adv * k;
        }
    }

    const int W, H;
    Canvas canvas;
    const double cs;  // content scale: 640 / the short side
};

int usage() {
    std::fprintf(stderr,
                 "usage: verdanell-asset-preview --assets DIR --theme T [--bg T] [--size WxH] --out FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, theme, bgTheme, out;
    int W = 1080, H = 1920;
    // Options are read in pairs, so a single argument left at the end is ignored. An unknown
    // option ends the run with the usage text.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--assets")
            dir = v;
        else if (a == "--theme")
            theme = v;
        else if (a == "--bg")
            bgTheme = v;
        else if (a == "--out")
            out = v;
        else if (a == "--size")
            std::sscanf(v.c_str(), "%dx%d", &W, &H);
        else
            return usage();
    }
    if (dir.empty() || theme.empty() || out.empty() || W <= 0 || H <= 0) return usage();
    if (bgTheme.empty()) bgTheme = theme;

    FrameMap cards, menu;
    // A theme may have its own picture of the menu sheet. The frame rectangles still come from the
    // shared menu.plist, so both pictures need the same layout.
    const std::string menuTexture =
        std::ifstream(dir + "/menu_" + bgTheme + ".png") ? "menu_" + bgTheme + ".png" : "";
    if (!loadSheet(dir, "cards_" + theme + ".plist", "", cards) ||
        !loadSheet(dir, "menu.plist", menuTexture, menu)) {
        std::fprintf(stderr, "cannot read the sheets of %s\n", theme.c_str());
        return 1;
    }
    // The pointer stays owned by cards, and an unknown name gives null.
    auto frame = [&](const std::string& n) -> const Canvas* {
        auto it = cards.find(n);
        return it == cards.end() ? nullptr : it->second.get();
    };
    Table t(W, H);
    const bool landscape = H < W;

    // Backdrop, chosen and turned as the game does.
    std::string bgFile = "bg_" + bgTheme + ".png";
    // A square table counts as portrait. The ipad picture needs an exact 3:4 shape, such as
    // 1536x2048, and an existing file. A landscape table without its own picture gets the portrait
    // one turned by 90 degrees.
    bool landscapeImage = false, ipad = false;
    if (landscape && std::ifstream(dir + "/bg_" + bgTheme + "Landscape.png")) {
        bgFile = "bg_" + bgTheme + "Landscape.png";
        landscapeImage = true;
    } else if (!landscape && W * 4 == H * 3 && std::ifstream(dir + "/bg_" + bgTheme + "ipad.png")) {
        bgFile = "bg_" + bgTheme + "ipad.png";
        ipad = true;
    }
    auto bg = loadPng(dir + "/" + bgFile);
    if (!bg) return 1;
    t.sprite(*bg, W / 2.0, H / 2.0, ipad ? 0.45 : 1, landscape && !landscapeImage ? 90 : 0);

    // Sizes and places of the table layout.
    const double spacer = landscape ? 4 : 2, bar = H / 10.0;
    // The widest a card may be: a portrait table 1080 wide gives (1080 - 16) / 7 = 152.
    const double A = landscape ? (W - spacer * 15) / 10 : (W - spacer * 8) / 7;
    const double backW = t.pt(frame("card_back")->width());
    // Cards are shrunk to fit but never enlarged.
    const double scale = backW >= A ? A / backW : 1;
    const double cw = backW * scale, ch = t.pt(frame("card_back")->height()) * scale;
    const CardFaceMetrics fm = measureCardFaces(frame);
    const double faceUp = std::floor(t.pt(fm.maxHeight)) + 8, faceDown = ch / 10;
    // The width left over becomes equal gaps, eight around seven cards in portrait. With W 1080
    // and cw 152, m is 2, the step p is 154 and the first centre x0 is 78; the seventh card then
    // ends at 1078, one gap before the edge.
    const double m = landscape ? (W - cw * 10) / 14 : (W - cw * 7) / 8, p = cw + m, x0 = m + cw / 2;
    double stockX, stockY, wasteX, wasteY, foundX, colX, topY;
    if (landscape) {
        // In landscape the foundations take a column on the left and the stock and waste stand on
        // the right, with the waste above the stock. The ten card widths and fourteen gaps behind
        // m add up to W in this arrangement.
        stockX = W - cw / 2 - m, stockY = H / 2.0, wasteX = stockX - cw, wasteY = stockY + spacer + ch;
        foundX = x0, colX = x0 + p + 2 * m, topY = H - (bar + ch / 2);
    } else {
        stockX = x0 + 6 * p, stockY = H - (ch / 2 + spacer * 8 + bar), wasteX = x0 + 5 * p - cw,
        wasteY = stockY;
        foundX = x0, colX = x0, topY = stockY - (ch + spacer * 12);
    }

    // A game in progress: a fixed deal so previews can be compared run to run.
    std::vector<int> deck(52);
    // A card id holds suit and rank: id / 13 is the suit and id % 13 + 1 the rank, so 28 is suit
    // 2, rank 3. The shuffle below swaps from the end down, and its fixed seed gives the same deal
    // on each run.
    for (int i = 0; i < 52; ++i) deck[i] = i;
    Random rnd("preview");
    for (int i = 51; i > 0; --i) std::swap(deck[i], deck[rnd.next() % (i + 1)]);
    size_t next = 0;
    auto faceUpCard = [&](int id, double x, double y) {
        auto c = composeFaceUp(frame, theme, id / 13, id % 13 + 1, t.cs * 2);
        if (c) t.sprite(*c, x, y, scale);
    };
    t.sprite(*frame("waste_empty"), stockX, stockY, scale);
    for (int i = 0; i < 3; ++i) t.sprite(*frame("card_back"), stockX, stockY + i * 0.0, scale);
    for (int i = 0; i < 4; ++i) {
        const double fx = landscape ? foundX : foundX + p * i;
        const double fy = landscape ? topY - (ch + spacer) * i : stockY;
        t.sprite(*frame("foundation_empty"), fx, fy, scale);
        if (i < 2) faceUpCard(i == 0 ? 2 * 13 + 2 : 3 * 13, fx, fy);  // 3 of hearts, ace of spades
    }
    // Later cards cover earlier ones, so the last of the three is the fully visible one. The fan
    // runs right in portrait and down in landscape.
    for (int k = 0; k < 3; ++k)
        faceUpCard(deck[next++], landscape ? wasteX : wasteX + k * cw * 0.28,
                   landscape ? wasteY - k * cw * 0.28 : wasteY);
    for (int col = 0; col < 7; ++col) {
        double y = topY;
        const double x = colX + p * col;
        for (int k = 0; k < col; ++k, y -= faceDown) t.sprite(*frame("card_back"), x, y, scale);
        // Gives 4, 1, 2, 3, 4, 1 and 2 face-up cards for columns 0 to 6. That is 17, which with
        // the three of the waste uses 20 of the 52. y carries on from the face-down cards, so the
        // face-up ones continue the same column.
        const int up = 1 + (col * 5 + 3) % 4;
        for (int k = 0; k < up; ++k, y -= faceUp) faceUpCard(deck[next++], x, y);
    }
    // The highlight on the last moved card: the top card of column 3.
    if (const Canvas* glow = frame("card_glow")) {
        // Repeats the count from the deal: column 3 has three cards face down and three face up,
        // so its last card lies two face-up steps further. A change to the deal formula has to be
        // made here too.
        const double y = topY - 3 * faceDown - (1 + (3 * 5 + 3) % 4 - 1) * faceUp;
        t.sprite(*glow, colX + p * 3, y, scale);
    }

    // Header with the bitmap font, and the footer shown.
    BitmapFont font;
    if (loadFont(dir + "/fonts", "gentium.fnt", font)) {
        // bar cancels out, leaving y0 two thirds of a line height below the top edge. The labels
        // are centred on it, so a sixth of a line stays free above them.
        const double mm = std::floor(W * 0.05), capH = t.pt(font.lineHeight),
                     y0 = bar - capH * 2 / 3 + (H - bar);
        if (landscape) {
            t.label(font, "SCORE", mm, y0, 0, 0.5);
            t.label(font, "1,250", mm + t.pt(600), y0, 1, 0.5);
            t.label(font, "TIME", W / 2.0, y0, 1, 0.5);
            t.label(font, " 04:27", W / 2.0, y0, 0, 0.5);
            t.label(font, "MOVES 86", W - mm, y0, 1, 0.5);
        } else {
            t.label(font, "SCORE", mm, y0, 0, 0.5);
            t.label(font, "1,250", mm + t.pt(160), y0 - capH, 0.5, 0.5);
            t.label(font, "TIME", W / 2.0, y0, 0.5, 0.5);
            t.label(font, "04:27", W / 2.0, y0 - capH, 0.5, 0.5);
            t.label(font, "MOVES", W - mm, y0, 1, 0.5);
            t.label(font, "86", W - mm - t.pt(100), y0 - capH, 0.5, 0.5);
        }
    }
    if (menu.count("footer")) {
        const Canvas& f = *menu["footer"];
        // Squeezes the strip to a third of the bar whatever its picture's height, 64 points for H
        // 1920, while the width is stretched to the whole table. by is the strip's centre.
        const double sy = (bar / 3) / t.pt(f.height());
        const double by = bar * 2 / 3 + t.pt(f.height()) / 2;
        cairo_t* cr = t.canvas.cr();
        cairo_save(cr);
        cairo_translate(cr, 0, H - by - t.pt(f.height()) * sy / 2);
        cairo_scale(cr, W / double(f.width()), t.pt(f.height()) * sy / f.height());
        cairo_set_source_surface(cr, f.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        const char* icons[] = {"undoButton", "pauseButton", "hintButton"};
        // Halfway between the bottom edge and the underside of the strip, where the buttons
        // belong.
        const double iy = (by - t.pt(f.height()) * sy * 0.5) * 0.5;
        for (int i = 0; i < 3; ++i) {
            const Canvas& ic = *menu[icons[i]];
            // Sizes each icon by height, to 0.6 or 0.7 of the bar, so pictures of different sizes
            // end up equally tall.
            const double s = bar * (landscape ? 0.7 : 0.6) / t.pt(ic.height());
            t.sprite(ic, W * (i == 0 ? 0.1 : i == 1 ? 0.5 : 0.9), iy, s);
        }
    }
    if (!t.canvas.writePng(out)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
