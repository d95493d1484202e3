/*
 * Paints the app icon in each size that a JSON recipe names and writes one PNG per size. The
 * recipe is checked as a whole before anything is created, so an incomplete one leaves the output
 * directory as it was. Each size is drawn afresh from fractions of its edge length instead of
 * being scaled from one picture, which lets small icons drop fine detail. Later shapes cover
 * earlier ones: the tile, then the card showing its back, then the card showing its face.
 */
#include "app_icon.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "canvas.h"
#include "svg_shapes.h"

namespace assetgen {
namespace {

struct IconRecipe {
    std::vector<int> sizes;
    Color tileTop, tileBottom, tileRim, cardFace, cardEdge, backTop, backBottom, backInset, frontInk,
        cornerInk;
    // Shares, not pixels: tileCorner is taken of the icon's edge and cardCorner of the card's
    // width. A successful read replaces both defaults.
    double tileCorner = 0.2, cardCorner = 0.1;
    std::string frontSuit, cornerSuit;
};

bool readRecipe(const std::string& path, IconRecipe& r, std::string& error) {
    // A file that cannot be opened leaves the text empty, which rapidjson counts as a parse error,
    // so a missing recipe ends in the same message as a broken one.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document d;
    d.Parse(text.str().c_str());
    // Looks before it reads, because rapidjson asserts when a missing member is indexed.
    auto colour = [&](const char* part, const char* key, Color& c) {
        if (!d.HasMember(part) || !d[part].IsObject() || !d[part].HasMember(key) || !d[part][key].IsString())
            return false;
        c = Color::parse(d[part][key].GetString());
        return true;
    };
    // The order matters: the root must be known to be an object before its members are asked for,
    // and the colour checks prove that "tile", "card" and "suits" are objects, which the corner
    // and suit checks further down rely on.
    bool ok = !d.HasParseError() && d.IsObject() && d.HasMember("sizes") && d["sizes"].IsArray() &&
              colour("tile", "top", r.tileTop) && colour("tile", "bottom", r.tileBottom) &&
              colour("tile", "rim", r.tileRim) && colour("card", "face", r.cardFace) &&
              colour("card", "edge", r.cardEdge) && colour("back", "top", r.backTop) &&
              colour("back", "bottom", r.backBottom) && colour("back", "inset", r.backInset) &&
              colour("suits", "frontInk", r.frontInk) && colour("suits", "cornerInk", r.cornerInk);
    if (ok) {
        for (const auto& s : d["sizes"].GetArray()) {
            // One bad size rejects the whole recipe. An empty list passes and yields no icons.
            if (!s.IsInt() || s.GetInt() < 16 || s.GetInt() > 1024)
                ok = false;
            else
                r.sizes.push_back(s.GetInt());
        }
        ok = ok && d["tile"].HasMember("corner") && d["tile"]["corner"].IsNumber() &&
             d["card"].HasMember("corner") && d["card"]["corner"].IsNumber() &&
             d["suits"].HasMember("front") && d["suits"]["front"].IsString() &&
             d["suits"].HasMember("corner") && d["suits"]["corner"].IsString();
    }
    if (!ok) {
        error = path + ": not a complete icon recipe";
        return false;
    }
    r.tileCorner = d["tile"]["corner"].GetDouble();
    r.cardCorner = d["card"]["corner"].GetDouble();
    r.frontSuit = d["suits"]["front"].GetString();
    r.cornerSuit = d["suits"]["corner"].GetString();
    return true;
}

// A card of width w centred at (cx, cy), turned by angle (radians); face or back.
void drawCard(cairo_t* cr, const IconRecipe& r, double cx, double cy, double w, double angle, bool face,
              double s) {
    const double h = w * 1.4, radius = w * r.cardCorner;
    cairo_save(cr);
    // From here the origin is the card's centre and the axes turn with it, so the card is drawn as
    // if upright. The save and restore around it keep the turn from reaching the next card.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -w / 2, -h / 2, w, h, radius);
    if (face) {
        fillColor(cr, r.cardFace);
    } else {
        setVerticalGradient(cr, -h / 2, h / 2, r.backTop, r.backBottom);
        cairo_fill(cr);
        // Small icons lose the inset to blur; it shows from 32 pixels on.
        if (s >= 32) {
            // The inset keeps 0.12 of the width clear on all four sides, hence 0.76 w across and h
            // - 0.24 w down.
            roundedRect(cr, -w / 2 + w * 0.12, -h / 2 + w * 0.12, w * 0.76, h - w * 0.24, radius * 0.6);
            strokeColor(cr, r.backInset, std::max(1.0, w * 0.04));
        }
    }
    roundedRect(cr, -w / 2, -h / 2, w, h, radius);
    strokeColor(cr, r.cardEdge, std::max(0.75, w * 0.025));
    if (face) {
        const double big = w * 0.62;
        drawSvg(cr, r.frontSuit, {-big / 2, -big / 2 + h * 0.04, big, big},
                ".ink{fill:" + r.frontInk.css() + ";stroke:none}");
        // At 48 pixels the card is about 20 wide and the corner suit about 4, the smallest it is
        // ever drawn.
        if (s >= 48) {
            const double small = w * 0.2;
            drawSvg(cr, r.cornerSuit, {-w / 2 + w * 0.08, -h / 2 + w * 0.08, small, small},
                    ".ink{fill:" + r.cornerInk.css() + ";stroke:none}");
        }
    }
    cairo_restore(cr);
}

bool drawIcon(const IconRecipe& r, int size, const std::string& path, std::string& error) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size, margin = s * 0.04;
    roundedRect(cr, margin, margin, s - 2 * margin, s - 2 * margin, s * r.tileCorner);
    setVerticalGradient(cr, margin, s - margin, r.tileTop, r.tileBottom);
    cairo_fill(cr);
    // cairo_fill clears the path, so the outline is traced again for the rim.
    roundedRect(cr, margin, margin, s - 2 * margin, s - 2 * margin, s * r.tileCorner);
    strokeColor(cr, r.tileRim, std::max(1.0, s * 0.02));
    const double w = s * 0.42;
    // Negative angles lean a card to the left, positive ones to the right. On a 100-pixel icon
    // both cards are 42 wide, centred at (40, 52) and (60, 50), so the face overlaps the back.
    drawCard(cr, r, s * 0.40, s * 0.52, w, -0.26, false, s);
    drawCard(cr, r, s * 0.60, s * 0.50, w, 0.16, true, s);
    if (!canvas.writePng(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool buildAppIcon(const std::string& recipeDir, const std::string& out, std::string& error) {
    IconRecipe r;
    if (!readRecipe(recipeDir + "/icon.json", r, error)) return false;
    // Passing ec keeps a failure here from throwing; it is left to the icon writes to report that
    // they cannot reach the directory.
    std::error_code ec;
    std::filesystem::create_directories(out + "/icons", ec);
    // The first icon that fails ends the run, and those already written stay.
    for (int size : r.sizes)
        if (!drawIcon(r, size, out + "/icons/verdanell-" + std::to_string(size) + ".png", error))
            return false;
    return true;
}

}  // namespace assetgen
