/*
 * Paints single menu frames with cairo, each on a new transparent canvas of the size the recipe
 * gives. drawMenuFrame picks a drawer by the frame's kind; the drawer reads its options from the
 * frame's parameters and most of its colours from the look. Shapes are layered from back to front:
 * shadow, body, outline, then icon or text. Because fills and strokes use up cairo's current path,
 * the drawers lay the same outline again before the next step. ThemeArt supplies the theme
 * pictures and keeps their unframed scenes, so that further looks only add a border.
 */
#include "menu_frames.h"

#include <cmath>
#include <cstdlib>

#include "backdrops.h"
#include "card_parts.h"
#include "card_sheet.h"
#include "text.h"

namespace assetgen {

namespace {

const TextStyle kBold{"Gentium Basic Bold", 64, 0};
const TextStyle kTitle{"Gentium Basic Bold Italic", 200, 0};
const TextStyle kSans{"DejaVu Sans Bold", 64, 0};

// The icon is a hexadecimal code point without need of a prefix: "e5ca" gives 0xe5ca. A missing or
// unreadable value gives 0.
unsigned iconOf(const MenuFrame& f) {
    return static_cast<unsigned>(std::strtoul(f.param("icon", "0").c_str(), nullptr, 16));
}

std::unique_ptr<Canvas> blank(const MenuFrame& f) { return std::make_unique<Canvas>(f.width, f.height); }

// Fills the current path with a top-lit gradient of c, keeping the path.
void glossy(cairo_t* cr, double y0, double y1, const Color& c) {
    // The path survives so that callers can stroke the same outline at once; after fillColor they
    // have to lay it again.
    setVerticalGradient(cr, y0, y1, c.lighter(0.22), c.darker(0.18));
    cairo_fill_preserve(cr);
}

// Paints the shadow alone; the caller draws the body over it. The path is cleared at the end, or
// the shadow's shape would become part of the caller's next path.
void shadowed(Canvas& c, double x, double y, double w, double h, double r, double blur) {
    roundedRect(c.cr(), x, y, w, h, r);
    dropShadow(c, Color{0, 0, 0, 0.45}, 0, blur * 0.5, static_cast<int>(blur));
    cairo_new_path(c.cr());
}

// Windows and popups share one shape and differ in fill colour and in the inner line. The outer
// stroke is 4 wide on a path 3 inside the edge, so it covers pixels 1 to 5 and is not cut off by
// the canvas.
std::unique_ptr<Canvas> window(const MenuFrame& f, const MenuLook& L, bool popup) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const double w = f.width, h = f.height, r = 30;
    roundedRect(cr, 3, 3, w - 6, h - 6, r);
    fillColor(cr, L.color(popup ? "panel" : "window").withAlpha(0.94));
    roundedRect(cr, 3, 3, w - 6, h - 6, r);
    strokeColor(cr, L.color("window_edge"), 4);
    // The size shrinks by twice the inset, 22 for 11 and 18 for 9, which keeps the inner line
    // centred. Its radius is smaller so the corners follow the outer ones.
    roundedRect(cr, popup ? 11 : 9, popup ? 11 : 9, w - (popup ? 22 : 18), h - (popup ? 22 : 18), r - 7);
    strokeColor(cr, L.color("window_edge").withAlpha(popup ? 0.55 : 0.25), popup ? 2 : 1.5);
    return c;
}

std::unique_ptr<Canvas> panel(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    roundedRect(cr, 2, 2, f.width - 4, f.height - 4, 18);
    fillColor(cr, L.color("panel").withAlpha(0.85));
    roundedRect(cr, 2, 2, f.width - 4, f.height - 4, 18);
    strokeColor(cr, L.color("accent").withAlpha(0.45), 2);
    return c;
}

// A horizontal band over the middle 40% of the height, with fully round ends. Only alpha varies
// along it: 0 at both ends and strength in the centre, so strength is the peak opacity.
std::unique_ptr<Canvas> bar(const MenuFrame& f, const MenuLook& L, double strength) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const Color a = L.color("accent");
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, f.width, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, a.r, a.g, a.b, strength);
    cairo_pattern_add_color_stop_rgba(p, 1, a.r, a.g, a.b, 0);
    cairo_set_source(cr, p);
    roundedRect(cr, 0, f.height * 0.3, f.width, f.height * 0.4, f.height * 0.2);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this only gives up ours.
    cairo_pattern_destroy(p);
    return c;
}

std::unique_ptr<Canvas> footer(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    // Stretched across the screen: only vertical changes, so any width looks the same.
    setVerticalGradient(cr, 0, f.height, L.color("window").withAlpha(0.0), L.color("window").withAlpha(0.85));
    cairo_rectangle(cr, 0, 0, f.width, f.height);
    cairo_fill(cr);
    // The line covers height - 5 to height - 2, leaving two rows of gradient under it.
    cairo_rectangle(cr, 0, f.height - 5, f.width, 3);
    fillColor(cr, L.color("accent").withAlpha(0.9));
    return c;
}

std::unique_ptr<Canvas> button(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const std::string state = f.param("state");
    // The radius follows the height up to 24: a height of 50 gives 16, while 100 would give 32 and
    // is capped.
    const double w = f.width, h = f.height, r = std::min(h * 0.32, 24.0);
    // The shadow's shape sits 2 lower than the body and has the same size, so it shows below the
    // lower edge.
    shadowed(*c, 4, 5, w - 8, h - 10, r, 3);
    roundedRect(cr, 4, 3, w - 8, h - 10, r);
    if (state == "up") {
        // The gradient runs from 3 to h - 7, which is exactly the body's top and bottom: 3 + (h -
        // 10).
        glossy(cr, 3, h - 7, L.color("panel").lighter(0.08));
        strokeColor(cr, L.color("accent").withAlpha(0.8), 3);
    } else if (state == "down") {
        glossy(cr, 3, h - 7, L.color("button"));
        strokeColor(cr, Color{1, 1, 1, 0.85}, 3);
    } else if (state == "disabled") {
        glossy(cr, 3, h - 7, L.color("disabled"));
        strokeColor(cr, Color{1, 1, 1, 0.25}, 2);
    } else {  // push
        glossy(cr, 3, h - 7, L.color("button").mix(L.color("accent"), 0.25));
        strokeColor(cr, L.color("accent"), 3);
        // A pale band over the upper part of the face, inset from the outline; only this state has
        // it.
        roundedRect(cr, 10, 7, w - 20, (h - 10) * 0.42, r * 0.8);
        fillColor(cr, Color{1, 1, 1, 0.16});
    }
    return c;
}

// Works from the width alone, so the frame should be square. "on" and any other enabled state
// share the box and its outline; "disabled" has a picture of its own and returns early.
std::unique_ptr<Canvas> checkbox(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const std::string state = f.param("state");
    const double s = f.width;
    if (state == "disabled") {
        roundedRect(cr, 4, 4, s - 8, s - 8, 14);
        fillColor(cr, Color::rgb(20, 20, 24, 0.7));
        iconPathFit(cr, 0xe897, {s * 0.28, s * 0.26, s * 0.44, s * 0.44});
        fillColor(cr, Color{1, 1, 1, 0.8});
        return c;
    }
    roundedRect(cr, 6, 6, s - 12, s - 12, 14);
    if (state == "on") {
        glossy(cr, 6, s - 6, L.color("button"));
    } else {
        fillColor(cr, L.color("panel").withAlpha(0.9));
        // fillColor has used up the path, while glossy in the other branch keeps it. Laying it
        // again here lets the stroke below serve both.
        roundedRect(cr, 6, 6, s - 12, s - 12, 14);
    }
    strokeColor(cr, L.color("accent"), 4);
    if (state == "on") {
        iconPathFit(cr, 0xe5ca, {s * 0.14, s * 0.14, s * 0.72, s * 0.72});
        fillColor(cr, Color{1, 1, 1, 1});
    }
    return c;
}

// The glow fades to alpha 0 at half the width, so it ends at the frame's edge without a hard rim.
std::unique_ptr<Canvas> glowDisc(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    const double s = f.width;
    setRadialGradient(c->cr(), s / 2, s / 2, s / 2, L.color("glow").withAlpha(0.7),
                      L.color("glow").withAlpha(0));
    cairo_paint(c->cr());
    return c;
}

// "ok", "cancel" and the unnamed default differ in source: the first two have fixed colours that
// stay the same in each look, the rest come from the look. An unknown value falls back to "disc".
Color discColor(const MenuFrame& f, const MenuLook& L) {
    const std::string d = f.param("disc");
    if (d == "alt") return L.color("disc_alt");
    if (d == "ok") return Color::rgb(46, 160, 80);
    if (d == "cancel") return Color::rgb(200, 50, 50);
    if (d == "gold") return L.color("gold").darker(0.15);
    return L.color("disc");
}

// Expects an empty current path, since cairo_arc joins any existing current point to the arc with
// a straight line. The new path after the shadow is there for the same reason.
void iconDisc(Canvas& c, double cx, double cy, double r, const Color& disc, const MenuLook& L,
              unsigned icon) {
    cairo_t* cr = c.cr();
    cairo_arc(cr, cx, cy + 2, r, 0, 2 * M_PI);
    dropShadow(c, Color{0, 0, 0, 0.5}, 0, 3, 4);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    glossy(cr, cy - r, cy + r, disc);
    strokeColor(cr, Color{1, 1, 1, 0.9}, r * 0.08);
    // The icon's box is 1.16 r wide and centred. With r = 50 it is 58 wide and its corners lie
    // about 41 from the centre, inside the rim, whose inner edge is at 48.
    iconPathFit(cr, icon, {cx - r * 0.58, cy - r * 0.58, r * 1.16, r * 1.16});
    fillColor(cr, L.color("icon"));
}

std::unique_ptr<Canvas> icon(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    // Centred 2 above the middle to leave room for the shadow. In a 100 by 100 frame the disc
    // covers 4 to 92 vertically.
    iconDisc(*c, f.width / 2.0, f.height / 2.0 - 2, f.width * 0.44, discColor(f, L), L, iconOf(f));
    return c;
}

std::unique_ptr<Canvas> adButton(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const double s = f.width;
    // Moved left and down from the centre so that the badge has the upper right corner; the badge
    // is drawn later and overlaps the disc.
    iconDisc(*c, s * 0.46, s * 0.54, s * 0.36, L.color("disc_alt"), L, iconOf(f));
    if (f.param("badge") == "true") {
        roundedRect(cr, s * 0.5, s * 0.06, s * 0.46, s * 0.26, s * 0.12);
        fillColor(cr, Color::rgb(230, 40, 50));
        roundedRect(cr, s * 0.5, s * 0.06, s * 0.46, s * 0.26, s * 0.12);
        strokeColor(cr, Color{1, 1, 1, 1}, 2.5);
        drawTextFit(cr, "NEW", kSans, {s * 0.56, s * 0.1, s * 0.34, s * 0.18}, Color{1, 1, 1, 1});
    }
    return c;
}

std::unique_ptr<Canvas> autocomplete(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const double s = f.width;
    for (int i = 0; i < 3; ++i) {
        // Saving and restoring around each card keeps the shifts and turns from adding up.
        cairo_save(cr);
        cairo_translate(cr, s * 0.42, s * 0.52);
        // The cards turn by -0.28, 0 and 0.28 radians, about 16 degrees to each side. The origin
        // lies in the lower part of the card, so the tops spread out while the lower ends stay
        // together.
        cairo_rotate(cr, (i - 1) * 0.28);
        roundedRect(cr, -s * 0.18, -s * 0.34, s * 0.36, s * 0.5, s * 0.05);
        fillColor(cr, Color::rgb(250, 248, 240));
        roundedRect(cr, -s * 0.18, -s * 0.34, s * 0.36, s * 0.5, s * 0.05);
        strokeColor(cr, Color::rgb(120, 120, 120), 2);
        // The three cards get suits 2, 3 and 0, each with the colour isRed gives for it.
        paintSuit(cr, (i + 2) % 4, {-s * 0.08, -s * 0.16, s * 0.16, s * 0.16},
                  isRed((i + 2) % 4) ? Color::rgb(200, 16, 46) : Color::rgb(20, 20, 20));
        cairo_restore(cr);
    }
    iconDisc(*c, s * 0.7, s * 0.72, s * 0.22, L.color("disc"), L, iconOf(f));
    return c;
}

std::unique_ptr<Canvas> loader(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const double s = f.width;
    for (int i = 0; i < 12; ++i) {
        // Angles grow clockwise because y points down; the -M_PI / 2 puts dot 0 at the top and so
        // dot 3 at the right.
        const double a = i * M_PI / 6 - M_PI / 2;
        cairo_arc(cr, s / 2 + s * 0.38 * std::cos(a), s / 2 + s * 0.38 * std::sin(a), s * (0.04 + i * 0.004),
                  0, 2 * M_PI);
        fillColor(cr, L.color("accent").withAlpha(0.15 + i * 0.07));
    }
    return c;
}

std::unique_ptr<Canvas> selector(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    // The glow has its own canvas because blur works on a whole canvas; blurring the frame itself
    // would soften the sharp outline too. The inset of 8 leaves space for the glow to spread.
    Canvas soft(f.width, f.height);
    roundedRect(soft.cr(), 8, 8, f.width - 16, f.height - 16, 18);
    strokeColor(soft.cr(), L.color("glow"), 8);
    soft.blur(3);
    c->paint(soft, 0, 0);
    roundedRect(cr, 8, 8, f.width - 16, f.height - 16, 18);
    fillColor(cr, L.color("glow").withAlpha(0.12));
    roundedRect(cr, 8, 8, f.width - 16, f.height - 16, 18);
    strokeColor(cr, Color{1, 1, 1, 0.95}, 3);
    return c;
}

// The fan of cards lies behind the lettering, whose box starts at 0.46 h while the fan's reaches
// 0.56 h. Without a "classic" theme the fan is left out and the text is still drawn.
std::unique_ptr<Canvas> title(const MenuFrame& f, const MenuLook& L, ThemeArt& art) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const double w = f.width, h = f.height;
    const Theme* classic = art.recipes().theme("classic");
    if (classic) {
        FrameSet cards = drawCardFrames(art.recipes(), *classic);
        auto fan = drawCardFan(cards, "classic", static_cast<int>(w * 0.62), static_cast<int>(h * 0.56));
        c->paint(*fan, w * 0.19, 0);
    }
    const Color gold = L.color("gold");
    const Box box{w * 0.04, h * 0.46, w * 0.92, h * 0.36};
    cairo_new_path(cr);
    textPathFit(cr, f.param("text", "Verdanell"), kTitle, box);
    // The fitted outline is copied because it is needed three times: for the shadow, the dark
    // stroke and the gold fill. The copy is ours to free with cairo_path_destroy.
    cairo_path_t* path = cairo_copy_path(cr);
    dropShadow(*c, Color{0, 0, 0, 0.6}, 0, 8, 8);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill. Half of the 14 lies inside the letters and is covered by the gold,
    // leaving a border of 7 around them.
    strokeColor(cr, Color::rgb(40, 24, 8), 14);
    cairo_append_path(cr, path);
    setVerticalGradient(cr, box.y, box.y + box.h, gold.lighter(0.55), gold.darker(0.25));
    cairo_fill(cr);
    cairo_path_destroy(path);
    const TextStyle spaced{"DejaVu Sans Bold", 64, 22};
    drawTextFit(cr, f.param("subtitle", "SOLITAIRE"), spaced, {w * 0.25, h * 0.84, w * 0.5, h * 0.11},
                Color{1, 1, 1, 1}, Color::rgb(20, 20, 30, 0.8), 5);
    return c;
}

// Covers y from 6 to h - 8, with a radius of half that height so the ends are full half circles.
void pill(cairo_t* cr, double w, double h) { roundedRect(cr, 6, 6, w - 12, h - 14, (h - 14) / 2); }

// Draws one frame of the button; index 0 is the resting state without the shine. The caption is a
// frame of its own, so none is painted here.
std::unique_ptr<Canvas> challenge(const MenuFrame& f, const MenuLook& L, int index) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const double w = f.width, h = f.height;
    // Passing h + 4 makes the shadow's shape 4 taller than the body, so it shows below it.
    pill(cr, w, h + 4);
    dropShadow(*c, Color{0, 0, 0, 0.5}, 0, 4, 4);
    cairo_new_path(cr);
    pill(cr, w, h);
    const Color gold = L.color("gold");
    glossy(cr, 6, h - 8, gold.mix(Color::rgb(255, 140, 0), 0.35));
    strokeColor(cr, Color{1, 1, 1, 0.95}, 4);
    pill(cr, w, h);
    cairo_save(cr);
    // Keeps the highlight and the shine inside the button; without it the cairo_paint below would
    // cover the whole frame.
    cairo_clip(cr);
    roundedRect(cr, 14, 10, w - 28, (h - 14) * 0.4, (h - 14) * 0.2);
    fillColor(cr, Color{1, 1, 1, 0.22});
    if (index > 0) {
        // A diagonal shine crossing from left to right over frames 1 to 16.
        const double x = -0.25 * w + (index - 1) / 15.0 * 1.5 * w;
        // The stripe's centre x moves by 0.1 w a frame, from -0.25 w at index 1 through 0.25 w at
        // index 6 to 1.25 w at index 16. The gradient's end points differ in height as well, which
        // is what tilts the stripe.
        cairo_pattern_t* p = cairo_pattern_create_linear(x - 60, 0, x + 60, h * 0.4);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
    return c;
}

// Ignores the look, so the caption comes out the same in each texture. The icon is stroked first
// and then filled, so only the outer 3 of the 6 wide stroke remains visible.
std::unique_ptr<Canvas> challengeCaption(const MenuFrame& f, const MenuLook&) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const double w = f.width, h = f.height;
    iconPathFit(cr, iconOf(f), {4, h * 0.12, h * 0.76, h * 0.76});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, Color::rgb(90, 40, 0, 0.9), 6);
    iconPathFit(cr, iconOf(f), {4, h * 0.12, h * 0.76, h * 0.76});
    fillColor(cr, Color{1, 1, 1, 1});
    // The text starts at 0.9 h, right of the icon, and ends 0.05 h before the right edge: in a 400
    // by 100 frame it may use 90 to 395.
    drawTextFit(cr, f.param("text"), kSans, {h * 0.9, h * 0.18, w - h * 0.95, h * 0.64}, Color{1, 1, 1, 1},
                Color::rgb(90, 40, 0, 0.9), 3.5);
    return c;
}

std::unique_ptr<Canvas> challengeWatermark(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    cairo_t* cr = c->cr();
    const double w = f.width, h = f.height;
    const Color ink{1, 1, 1, 0.22};
    iconPathFit(cr, iconOf(f), {w / 2 - h * 0.25, 4, h * 0.5, h * 0.5});
    fillColor(cr, ink);
    drawTextFit(cr, f.param("text"), kSans, {w * 0.04, h * 0.58, w * 0.92, h * 0.3}, ink);
    // Three stars to each side of the icon, getting smaller outwards. With h = 200 they lie 72,
    // 106 and 140 from the centre with radii 11, 9 and 7.
    for (int side : {-1, 1})
        for (int i = 0; i < 3; ++i)
            paintStar(cr, w / 2 + side * (h * 0.36 + i * 34), h * 0.28, 11 - i * 2, 5, 0.45,
                      L.color("gold").withAlpha(0.35));
    return c;
}

// Fills the canvas it is given, leaving icon and text to the caller, who must draw them
// afterwards.
void ribbon(Canvas& c, const Color& col) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Folded tails, then the band.
    for (int side : {-1, 1}) {
        // x0 is the outer end and x1 the inner one, so one set of formulas draws both tails
        // mirrored. At w = 1000 the notches lie at 49 and 951. The tails reach 0.06 w under the
        // band, which hides their inner ends.
        const double x0 = side < 0 ? 0 : w, x1 = side < 0 ? w * 0.14 : w * 0.86;
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, x1, h * 0.3);
        cairo_line_to(cr, x1, h * 0.86);
        cairo_line_to(cr, x0, h * 0.86);
        cairo_line_to(cr, x0 + (x1 - x0) * 0.35, h * 0.58);
        cairo_close_path(cr);
        fillColor(cr, col.darker(0.35));
    }
    roundedRect(cr, w * 0.08, h * 0.14, w * 0.84, h * 0.62, 12);
    // Comes after the tails so that the band's shadow falls on them.
    dropShadow(c, Color{0, 0, 0, 0.5}, 0, 5, 5);
    cairo_new_path(cr);
    roundedRect(cr, w * 0.08, h * 0.14, w * 0.84, h * 0.62, 12);
    glossy(cr, h * 0.14, h * 0.76, col);
    strokeColor(cr, Color{1, 1, 1, 0.9}, 4);
}

std::unique_ptr<Canvas> challengeHeader(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    ribbon(*c, L.color("disc"));
    cairo_t* cr = c->cr();
    const double w = f.width, h = f.height;
    iconPathFit(cr, iconOf(f), {w * 0.13, h * 0.24, h * 0.42, h * 0.42});
    fillColor(cr, L.color("gold"));
    // Whatever the icon's width, the text box ends at 0.87 w, inside the band's right end at 0.92
    // w.
    drawTextFit(cr, f.param("text"), kSans, {w * 0.13 + h * 0.5, h * 0.27, w * 0.74 - h * 0.5, h * 0.36},
                Color{1, 1, 1, 1}, Color{0, 0, 0, 0.5}, 3);
    return c;
}

std::unique_ptr<Canvas> congrats(const MenuFrame& f, const MenuLook& L) {
    auto c = blank(f);
    ribbon(*c, L.color("gold").mix(Color::rgb(230, 120, 0), 0.4));
    cairo_t* cr = c->cr();
    const double w = f.width, h = f.height;
    drawTextFit(cr, f.param("text"), kBold, {w * 0.14, h * 0.24, w * 0.72, h * 0.42}, Color{1, 1, 1, 1},
                Color::rgb(110, 50, 0), 4);
    // Five stars centred on the frame, at 0.3 w to 0.7 w. The odd ones sit a little lower and the
    // middle one is larger.
    for (int i = 0; i < 5; ++i)
        paintStar(cr, w * (0.3 + i * 0.1), h * (i % 2 ? 0.1 : 0.06) + 8, i == 2 ? 16 : 11, 5, 0.45,
                  Color::rgb(255, 236, 130));
    return c;
}

void frameBorder(Canvas& c, const MenuLook& L) {
    roundedRect(c.cr(), 3, 3, c.width() - 6, c.height() - 6, 16);
    strokeColor(c.cr(), L.color("window_edge"), 5);
}

// Two theme pictures share the frame, split by a slanted line through its centre from 0.6 w at the
// top to 0.4 w at the bottom. A theme that the recipes lack leaves its half empty.
std::unique_ptr<Canvas> themeCustom(const MenuFrame& f, const MenuLook& L, ThemeArt& art, bool locked) {
    auto c = std::make_unique<Canvas>(f.width, f.height);
    cairo_t* cr = c->cr();
    const double w = f.width, h = f.height;
    auto a = art.picture("modern", L, f.width, f.height);
    auto b = art.picture("halloween", L, f.width, f.height);
    c->paint(*a, 0, 0);
    cairo_save(cr);
    cairo_move_to(cr, w * 0.6, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, w * 0.4, h);
    cairo_close_path(cr);
    cairo_clip(cr);
    c->paint(*b, 0, 0);
    cairo_restore(cr);
    // The veil goes over both pictures but under the disc, so the icon stays clear.
    if (locked) {
        roundedRect(cr, 3, 3, w - 6, h - 6, 16);
        fillColor(cr, Color{0.05, 0.05, 0.08, 0.62});
    }
    iconDisc(*c, w / 2, h / 2, h * 0.26, locked ? Color::rgb(90, 90, 100) : L.color("disc_alt"), L,
             iconOf(f));
    // Drawn again at the end because the veil has dimmed the border that came with the pictures.
    frameBorder(*c, L);
    return c;
}

}  // namespace

// Returns a new canvas on each call, and an empty one when the theme is unknown, so callers that
// need an error must check the name first.
std::unique_ptr<Canvas> ThemeArt::picture(const std::string& themeName, const MenuLook& look, int w, int h) {
    auto c = std::make_unique<Canvas>(w, h);
    const Theme* theme = recipes_.theme(themeName);
    if (!theme) return c;
    cairo_t* cr = c->cr();
    // The look is not part of the key: scenes hold nothing that depends on it, so one scene serves
    // all looks at the same size.
    const std::string key = themeName + "/" + std::to_string(w) + "x" + std::to_string(h);
    // Inserts a null entry on first use, which the block below fills. The map has no lock, so one
    // ThemeArt must stay on one thread.
    auto& scene = scenes_[key];
    if (!scene) {
        // Backdrop and card fan, without the frame; the frame follows the look.
        scene = std::make_unique<Canvas>(w, h);
        // Drawn at double size and painted at half scale, so details are scaled down with the
        // backdrop. A null backdrop is skipped and the fan stands alone.
        auto bg = drawBackdrop(*theme, w * 2, h * 2);
        if (bg) scene->paint(*bg, 0, 0, 0.5);
        FrameSet cards = drawCardFrames(recipes_, *theme);
        auto fan = drawCardFan(cards, themeName, static_cast<int>(w * 0.9), static_cast<int>(h * 0.86));
        scene->paint(*fan, w * 0.05, h * 0.1);
    }
    roundedRect(cr, 3, 3, w - 6, h - 6, 16);
    cairo_save(cr);
    cairo_clip(cr);
    c->paint(*scene, 0, 0);
    // Ends the rounded clip before the border is drawn. The border is centred on the clip's edge,
    // so its outer half would otherwise be lost.
    cairo_restore(cr);
    frameBorder(*c, look);
    return c;
}

// "bar" and "thinbar" differ only in opacity, and the other paired kinds share a drawer in the
// same way. The index reaches only "challenge"; other kinds paint the same picture for any index.
std::unique_ptr<Canvas> drawMenuFrame(const MenuFrame& f, const MenuLook& L, ThemeArt& art, int index) {
    const std::string& k = f.kind;
    if (k == "window") return window(f, L, false);
    if (k == "popup") return window(f, L, true);
    if (k == "panel") return panel(f, L);
    if (k == "bar") return bar(f, L, 1.0);
    if (k == "thinbar") return bar(f, L, 0.55);
    if (k == "footer") return footer(f, L);
    if (k == "button") return button(f, L);
    if (k == "checkbox") return checkbox(f, L);
    if (k == "glow") return glowDisc(f, L);
    if (k == "icon") return icon(f, L);
    if (k == "ad") return adButton(f, L);
    if (k == "autocomplete") return autocomplete(f, L);
    if (k == "loader") return loader(f, L);
    if (k == "selector") return selector(f, L);
    if (k == "title") return title(f, L, art);
    if (k == "challenge") return challenge(f, L, index);
    if (k == "challenge_caption") return challengeCaption(f, L);
    if (k == "challenge_watermark") return challengeWatermark(f, L);
    if (k == "challenge_header") return challengeHeader(f, L);
    if (k == "congrats") return congrats(f, L);
    if (k == "theme") return art.picture(f.param("theme"), L, f.width, f.height);
    if (k == "theme_custom") return themeCustom(f, L, art, false);
    if (k == "theme_locked") return themeCustom(f, L, art, true);
    return nullptr;
}

// The outline is laid twice because the path is cleared after the shadow. The fourth point, at
// 0.35 w, cuts the notch into the back of the arrow.
std::unique_ptr<Canvas> drawThemeArrow(const MenuLook& L, int w, int h) {
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    cairo_move_to(cr, w * 0.2, h * 0.1);
    cairo_line_to(cr, w * 0.85, h * 0.5);
    cairo_line_to(cr, w * 0.2, h * 0.9);
    cairo_line_to(cr, w * 0.35, h * 0.5);
    cairo_close_path(cr);
    dropShadow(*c, Color{0, 0, 0, 0.5}, 0, 3, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, h * 0.1);
    cairo_line_to(cr, w * 0.85, h * 0.5);
    cairo_line_to(cr, w * 0.2, h * 0.9);
    cairo_line_to(cr, w * 0.35, h * 0.5);
    cairo_close_path(cr);
    glossy(cr, 0, h, L.color("accent"));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, Color{1, 1, 1, 0.95}, 3);
    return c;
}

}  // namespace assetgen
