/*
 * Draws each piece of a card sheet on its own canvas with cairo: ranks, suits, front, back,
 * empty-place markers and highlight. Colours and a style string come from the theme, sizes from
 * the card metrics, and the style string picks which decorations are added to a common base. The
 * paint helpers work on a context the caller supplies and end by filling or stroking, while
 * cardOutline only leaves a path for the next call to use. Layers go on in order, and steps using
 * the ATOP operator tint only what is already there, so shapes must be painted before their sheen,
 * speckles or snow.
 */
#include "card_parts.h"

#include <algorithm>
#include <cmath>

#include "svg_shapes.h"

namespace assetgen {

namespace {

constexpr unsigned kIconRecycle = 0xe863;  // autorenew
constexpr unsigned kIconBlock = 0xe14b;    // block

// Leaves the canvas at its non-opaque default. The ATOP steps depend on pixels around a shape
// having no alpha, or they would colour the whole rectangle.
std::unique_ptr<Canvas> canvas(int w, int h) { return std::make_unique<Canvas>(w, h); }

// Printed text, as opposed to the frame names from rankName. A rank outside the four special cases
// becomes its digits, so 10 gives two characters.
std::string rankLabel(int rank) {
    switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(rank);
    }
}

// Overlays a top-lit sheen on what is already drawn (ATOP keeps it inside the shape).
void sheen(Canvas& c, double strength) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.height());
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, strength);
    // The white has faded out by 55% of the height; from there a weak black builds up towards the
    // bottom edge.
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength * 0.6);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Builds the card's rounded outline moved inwards by inset, without drawing it. The corner radius
// shrinks by 0.6 of the inset but stays at 2 or more: radius 12 with inset 8 gives 7.2, which
// keeps nested borders looking parallel.
void cardOutline(cairo_t* cr, const CardMetrics& m, double inset) {
    roundedRect(cr, inset, inset, m.width - 2 * inset, m.height - 2 * inset,
                std::max(2.0, m.radius - inset * 0.6));
}

void speckle(Canvas& c, const std::string& seed, int count, const Color& color, double maxR) {
    Random rnd(seed);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    for (int i = 0; i < count; ++i) {
        cairo_arc(cr, rnd.range(0, c.width()), rnd.range(0, c.height()), rnd.range(0.3, maxR), 0, 2 * M_PI);
        // The colour's own alpha is the upper limit: a colour at 0.12 gives dots between 0.036 and
        // 0.12.
        fillColor(cr, color.withAlpha(color.a * rnd.range(0.3, 1.0)));
    }
    cairo_restore(cr);
}

}  // namespace

// Slot 0 is a filler so that ranks index the table directly. Out-of-range ranks are clamped, so 14
// gives "king" and -1 gives "blah". composeFaceUp builds lookup names from these strings, so
// changing one means renaming the matching frames.
const char* rankName(int rank) {
    static const char* names[] = {"blah", "ace", "2", "3",  "4",    "5",     "6",
                                  "7",    "8",   "9", "10", "jack", "queen", "king"};
    return names[std::clamp(rank, 0, 13)];
}

const char* suitName(int suit) {
    static const char* names[] = {"diamond", "club", "heart", "spade"};
    // Keeps the low two bits, so the index cannot leave the table; 4 wraps round to "diamond".
    return names[suit & 3];
}

// The colour reaches the SVG as a CSS rule for its "ink" class, so it affects only elements
// carrying that class.
void paintSuit(cairo_t* cr, int suit, const Box& box, const Color& color) {
    drawSvg(cr, suitShape(suit), box, ".ink{fill:" + color.css() + ";stroke:none}");
}

// Draws one upright petal five times, turned 72 degrees each time about the translated origin.
// Petals are filled separately, so a translucent colour gets denser where neighbours overlap near
// the base. The centre disc goes on last to cover the point where they meet.
void paintBlossom(cairo_t* cr, double cx, double cy, double r, const Color& petal, const Color& centre) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / 5);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -r * 0.55, -r * 0.35, -r * 0.45, -r * 0.95, -r * 0.12, -r);
        // Dips to 0.86 of the radius between the two tips, which gives the petal its notch.
        cairo_line_to(cr, 0, -r * 0.86);
        cairo_line_to(cr, r * 0.12, -r);
        cairo_curve_to(cr, r * 0.45, -r * 0.95, r * 0.55, -r * 0.35, 0, 0);
        cairo_close_path(cr);
        fillColor(cr, petal);
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, r * 0.2, 0, 2 * M_PI);
    fillColor(cr, centre);
    cairo_restore(cr);
}

// Collects six arms into a single path and strokes it once. Cairo's save and restore do not touch
// the path, so the arms survive each restore, and one stroke keeps a translucent colour even where
// lines cross.
void paintSnowflake(cairo_t* cr, double cx, double cy, double r, const Color& color, double width) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -r);
        for (double t : {0.45, 0.7}) {
            // Twigs get shorter towards the tip: 0.3025 of r at t = 0.45 and 0.165 of r at t =
            // 0.7. Both pairs therefore end below the arm's own tip.
            const double b = r * (1.0 - t) * 0.55;
            cairo_move_to(cr, 0, -r * t);
            cairo_line_to(cr, -b, -r * t - b);
            cairo_move_to(cr, 0, -r * t);
            cairo_line_to(cr, b, -r * t - b);
        }
        cairo_restore(cr);
    }
    strokeColor(cr, color, width);
    cairo_restore(cr);
}

// Walks points * 2 corners, alternating between the full radius and r * inner, starting straight
// up. Four points give a corner every 45 degrees. The fill takes in the whole current path, so the
// caller should have no unfinished path on the context.
void paintStar(cairo_t* cr, double cx, double cy, double r, int points, double inner, const Color& color) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double rr = (i % 2 == 0) ? r : r * inner;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    fillColor(cr, color);
}

// Draws a web fanning out from (cx, cy) between angles a0 and a1, normally a corner of the card.
// Cairo's y axis points down, so -M_PI / 2 means up and M_PI / 2 means down.
void paintCobweb(cairo_t* cr, double cx, double cy, double r, double a0, double a1, const Color& color,
                 double width) {
    const int spokes = 5;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < spokes; ++i) {
        // Dividing by spokes - 1 puts the first spoke on a0 and the last on a1; a quarter turn
        // gets one every 22.5 degrees.
        const double a = a0 + (a1 - a0) * i / (spokes - 1);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    for (int ring = 1; ring <= 4; ++ring) {
        // The outermost ring lies at 4 / 4.5, about 0.89 of r, so the spokes stick out past the
        // last thread.
        const double rr = r * ring / 4.5;
        for (int i = 0; i < spokes; ++i) {
            const double a = a0 + (a1 - a0) * i / (spokes - 1);
            const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                // Threads sag towards the centre between spokes.
                const double am = a0 + (a1 - a0) * (i - 0.5) / (spokes - 1);
                const double rm = rr * 0.82;
                cairo_curve_to(cr, cx + rm * std::cos(am), cy + rm * std::sin(am), cx + rm * std::cos(am),
                               cy + rm * std::sin(am), x, y);
            }
        }
    }
    strokeColor(cr, color, width);
    cairo_restore(cr);
}

// Fixes the glyph height and lets the width follow the label's measured proportions, so the canvas
// width differs by rank. That is why measureCardFaces looks for the widest one. Colour has no
// influence on the size.
std::unique_ptr<Canvas> drawRank(const Theme& theme, const CardMetrics& m, int rank, bool red) {
    const std::string label = rankLabel(rank);
    TextStyle style{theme.card.rankFont, 100, rank == 10 ? -6.0 : 0.0};
    const Box ink = textInk(label, style);
    const double margin = 3;
    const double glyphH = m.rankHeight - 2 * margin;
    double glyphW = ink.w * glyphH / ink.h;
    // For a rankHeight of 40 the glyph is 34 high and at most 44.2 wide, which gives a canvas of
    // 51 pixels at the limit.
    glyphW = std::min(glyphW, glyphH * 1.3);  // "10" is squeezed so the index stays compact
    auto c = canvas(static_cast<int>(std::ceil(glyphW + 2 * margin)), m.rankHeight);
    cairo_t* cr = c->cr();
    textPathFit(cr, label, style, {margin, margin, glyphW, glyphH}, true);
    fillColor(cr, red ? theme.card.red : theme.card.black);
    return c;
}

std::unique_ptr<Canvas> drawSmallSuit(const Theme& theme, const CardMetrics& m, int suit) {
    auto c = canvas(m.suitSize, m.suitSize);
    // Diamonds are shown at scale 1 and the others at 0.9, so the diamond is drawn smaller to match.
    const double k = suit == 0 ? 0.9 : 1.0;
    // With a suitSize of 40 the diamond is 34.2 wide and shown at full scale, while the others are
    // 38 and shown at 0.9, which is 34.2 as well. This factor and the scales in composeFaceUp must
    // change together.
    const double s = (m.suitSize - 2) * k;
    paintSuit(c->cr(), suit, {(m.suitSize - s) / 2, (m.suitSize - s) / 2, s, s},
              isRed(suit) ? theme.card.red : theme.card.black);
    return c;
}

// Paints the suit and then adds what the face style calls for. "parchment" and "cobweb" have their
// own sequences and return early, "flat" stops before the sheen, and a style not named here gets
// the plain shape with the 0.28 sheen.
std::unique_ptr<Canvas> drawLargeSuit(const Theme& theme, const CardMetrics& m, int suit) {
    const int L = m.largeSize;
    auto c = canvas(L, L);
    cairo_t* cr = c->cr();
    const Color ink = isRed(suit) ? theme.card.red : theme.card.black;
    const std::string& style = theme.card.faceStyle;
    const Color gold = theme.card.court.gold;

    if (style == "parchment") {
        cairo_arc(cr, L / 2.0, L / 2.0, L * 0.47, 0, 2 * M_PI);
        strokeColor(cr, gold.darker(0.15), 3);
        cairo_arc(cr, L / 2.0, L / 2.0, L * 0.42, 0, 2 * M_PI);
        strokeColor(cr, gold.withAlpha(0.6), 1.5);
        // Small stars every 45 degrees, centred at 0.445 of L, midway between the two rings at
        // 0.47 and 0.42.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            paintStar(cr, L / 2.0 + L * 0.445 * std::cos(a), L / 2.0 + L * 0.445 * std::sin(a), 5, 4, 0.4,
                      gold.darker(0.2));
        }
        const double s = L * 0.66;
        paintSuit(cr, suit, {(L - s) / 2, (L - s) / 2, s, s}, ink);
        // Comes after the rings and stars as well, so they take the sheen along with the suit.
        sheen(*c, 0.25);
        return c;
    }

    const double s = L * (suit == 0 ? 0.9 : 0.96);
    const Box box{(L - s) / 2, (L - s) / 2, s, s};
    if (style == "cobweb") {
        // A dark rim makes the orange-red read as a bold, spooky shape.
        Canvas rim(L, L);
        paintSuit(rim.cr(), suit, box, theme.card.black);
        rim.blur(2);
        // Painting the blurred rim twice strengthens its soft edge: a pixel at half coverage ends
        // up at 0.75.
        c->paint(rim, 0, 0);
        c->paint(rim, 0, 0);
        // Four pixels smaller on each side, so the dark rim stays visible around the coloured
        // shape.
        const Box inner{box.x + 4, box.y + 4, box.w - 8, box.h - 8};
        paintSuit(cr, suit, inner, ink);
        sheen(*c, 0.3);
        return c;
    }
    paintSuit(cr, suit, box, ink);
    if (style == "flat") return c;
    sheen(*c, style == "ivory" ? 0.22 : 0.28);
    if (style == "holly") {
        // Snow resting on the top of the shape.
        cairo_save(cr);
        // Limits the snow to pixels the suit already covers; without it a white band would cross
        // the full width of the canvas.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, L, 0);
        cairo_line_to(cr, L, L * 0.3);
        // Runs from right to left, continuing from the right edge where the path stands, so
        // closing it goes up the left side. The sine moves the lower edge between 0.22 and 0.32 of
        // L.
        for (int i = 6; i >= 0; --i) {
            const double x = L * i / 6.0;
            const double y = L * (0.27 + 0.05 * std::sin(i * 1.9));
            cairo_curve_to(cr, x + L / 18.0, y + L * 0.06, x + L / 18.0, y + L * 0.06, x, y);
        }
        cairo_close_path(cr);
        fillColor(cr, Color::rgb(250, 252, 255));
        // Returns to the normal operator, so the sparkle that follows is not confined to the
        // shape.
        cairo_restore(cr);
        paintStar(cr, L * 0.72, L * 0.42, 8, 4, 0.3, Color::rgb(255, 255, 255, 0.9));
    } else if (style == "blossom") {
        paintBlossom(cr, L * 0.7, L * 0.68, L * 0.16, Color::rgb(255, 240, 246), theme.card.court.gold);
        paintBlossom(cr, L * 0.33, L * 0.4, L * 0.09, Color::rgb(255, 230, 240, 0.9), theme.card.court.gold);
    }
    return c;
}

// Fills the face, strokes its edge, and then adds borders and corner ornaments by style. A style
// without a branch keeps the plain face and edge.
std::unique_ptr<Canvas> drawCardFront(const Theme& theme, const CardMetrics& m) {
    auto c = canvas(m.width, m.height);
    cairo_t* cr = c->cr();
    const CardDesign& d = theme.card;
    const std::string& style = d.faceStyle;

    // An inset of 1 lets the 2-pixel edge stroke cover pixels 0 to 2, so none of it is cut off by
    // the canvas border.
    cardOutline(cr, m, 1);
    if (style == "parchment")
        setVerticalGradient(cr, 0, m.height, d.face.lighter(0.25), d.face.darker(0.06));
    else
        setColor(cr, d.face);
    // Keeps the outline for the edge stroke on the next line; a plain fill would clear it.
    cairo_fill_preserve(cr);
    strokeColor(cr, d.edge, 2);

    if (style == "parchment") {
        // Seeded from the theme name, so themes get different grain. It runs before the inner
        // borders, which would otherwise be speckled too.
        speckle(*c, theme.name + "face", 260, d.edge.withAlpha(0.12), 1.4);
        cardOutline(cr, m, 7);
        strokeColor(cr, d.edge.withAlpha(0.8), 1.5);
        cardOutline(cr, m, 10);
        strokeColor(cr, d.court.gold.withAlpha(0.8), 1);
        for (double x : {10.0, m.width - 10.0})
            for (double y : {10.0, m.height - 10.0}) paintStar(cr, x, y, 6, 4, 0.35, d.edge);
    } else if (style == "ivory") {
        cardOutline(cr, m, 6);
        strokeColor(cr, d.edge.withAlpha(0.35), 1);
    } else if (style == "cobweb") {
        cardOutline(cr, m, 6);
        strokeColor(cr, d.edge.withAlpha(0.55), 1.5);
        // The bottom-left web opens up and to the right; the smaller one at the top right opens
        // down and to the left.
        paintCobweb(cr, 6, m.height - 6, 58, -M_PI / 2, 0, Color::rgb(120, 110, 130, 0.45), 1);
        paintCobweb(cr, m.width - 6, 6, 34, M_PI / 2, M_PI, Color::rgb(120, 110, 130, 0.35), 1);
    } else if (style == "holly") {
        cardOutline(cr, m, 5);
        strokeColor(cr, d.edge.withAlpha(0.8), 1.5);
        cardOutline(cr, m, 8);
        strokeColor(cr, d.court.secondary.withAlpha(0.6), 1);
        cairo_save(cr);
        // Puts the 58 by 40 sprig in the bottom-left corner, 4 pixels from the left and bottom
        // edges.
        cairo_translate(cr, 4, m.height - 44);
        drawSvg(cr, "holly", {0, 0, 58, 40},
                ".leaf{fill:" + d.court.secondary.css() + "}.vein{stroke:" +
                    d.court.secondary.lighter(0.4).css() + "}.ink{fill:" + d.red.css() + "}");
        cairo_restore(cr);
    } else if (style == "blossom") {
        cardOutline(cr, m, 6);
        strokeColor(cr, d.edge.withAlpha(0.6), 1.5);
        paintBlossom(cr, 16, m.height - 16, 11, d.edge.withAlpha(0.75), d.court.gold);
        paintBlossom(cr, 33, m.height - 12, 7, d.edge.withAlpha(0.55), d.court.gold);
    }
    return c;
}

namespace {

void backLattice(cairo_t* cr, const CardMetrics& m, const BackDesign& b, double inset) {
    const double w = m.width, h = m.height;
    cairo_set_line_width(cr, 1.4);
    setColor(cr, b.accent.withAlpha(0.5));
    // Each line shifts sideways by the full height, giving 45 degrees. Starting at -h is needed
    // for lines that enter through the left side to reach the lower and upper corners.
    for (double k = -h; k < w + h; k += 13) {
        cairo_move_to(cr, k, 0);
        cairo_line_to(cr, k + h, h);
        cairo_move_to(cr, k, h);
        cairo_line_to(cr, k + h, 0);
    }
    cairo_stroke(cr);
    // Medallion in the middle.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, 1, 1.35);
    cairo_arc(cr, 0, 0, w * 0.3, 0, 2 * M_PI);
    // Undoes the stretch before drawing. The path keeps its oval form, but a stroke made under the
    // 1.35 scale would be thicker at the top and bottom than at the sides.
    cairo_restore(cr);
    fillColor(cr, b.base.darker(0.1));
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, 1, 1.35);
    cairo_arc(cr, 0, 0, w * 0.3, 0, 2 * M_PI);
    cairo_restore(cr);
    strokeColor(cr, b.accent, 2.5);
    const double s = 24;
    // The four suits form a cross with equal gaps: at s = 24 the upper box ends 10.8 above the
    // centre and the lower one starts 10.8 below it.
    paintSuit(cr, 3, {w / 2 - s / 2, h / 2 - s * 1.45, s, s}, b.accent);
    paintSuit(cr, 2, {w / 2 - s * 1.45, h / 2 - s / 2, s, s}, b.accent);
    paintSuit(cr, 1, {w / 2 + s * 0.45, h / 2 - s / 2, s, s}, b.accent);
    paintSuit(cr, 0, {w / 2 - s / 2, h / 2 + s * 0.45, s, s}, b.accent);
    (void)inset;
}

void backGeometric(cairo_t* cr, const CardMetrics& m, const BackDesign& b) {
    const double w = m.width, h = m.height;
    setVerticalGradient(cr, 0, h, b.base.lighter(0.1), b.base.darker(0.25));
    cairo_paint(cr);
    const double cx[] = {w * 0.2, w * 0.85, w * 0.5, w * 0.1, w * 0.9};
    const double cy[] = {h * 0.22, h * 0.35, h * 0.62, h * 0.9, h * 0.92};
    const double rr[] = {w * 0.45, w * 0.35, w * 0.5, w * 0.3, w * 0.28};
    // The discs are filled one by one at 0.16, so overlaps grow denser: two layers reach about
    // 0.29. The limit must match the length of the three arrays.
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, cx[i], cy[i], rr[i], 0, 2 * M_PI);
        fillColor(cr, b.accent.withAlpha(0.16));
    }
    roundedRect(cr, w / 2 - 30, h / 2 - 30, 60, 60, 14);
    fillColor(cr, b.edge.withAlpha(0.92));
    paintSuit(cr, 3, {w / 2 - 19, h / 2 - 19, 38, 38}, b.base.darker(0.2));
}

void backArcane(cairo_t* cr, const CardMetrics& m, const BackDesign& b, const std::string& seed) {
    const double w = m.width, h = m.height;
    setRadialGradient(cr, w / 2, h / 2, h * 0.6, b.base.lighter(0.18), b.base.darker(0.45));
    cairo_paint(cr);
    Random rnd(seed);
    for (int i = 0; i < 40; ++i)
        paintStar(cr, rnd.range(0, w), rnd.range(0, h), rnd.range(1.2, 3.2), 4, 0.35,
                  b.accent.withAlpha(rnd.range(0.3, 0.8)));
    const double R = w * 0.34;
    cairo_arc(cr, w / 2, h / 2, R, 0, 2 * M_PI);
    strokeColor(cr, b.accent, 2);
    cairo_arc(cr, w / 2, h / 2, R - 7, 0, 2 * M_PI);
    strokeColor(cr, b.accent.withAlpha(0.7), 1);
    // Ticks every 15 degrees, bridging the 7-pixel gap between the two rings.
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        cairo_move_to(cr, w / 2 + (R - 7) * std::cos(a), h / 2 + (R - 7) * std::sin(a));
        cairo_line_to(cr, w / 2 + R * std::cos(a), h / 2 + R * std::sin(a));
    }
    strokeColor(cr, b.accent.withAlpha(0.8), 1);
    // Crescent moon and star.
    cairo_arc(cr, w / 2 - 4, h / 2, R * 0.62, 0, 2 * M_PI);
    // Stops cairo from joining the end of the first circle to the start of the second with a
    // straight line.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, w / 2 + 10, h / 2 - 6, R * 0.52, 2 * M_PI, 0);
    // Even-odd filling leaves the overlap of the two circles unpainted. The rule stays set on the
    // context, so it is put back to winding straight after the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillColor(cr, b.accent);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paintStar(cr, w / 2 + 16, h / 2 + 2, 9, 5, 0.42, b.accent.lighter(0.3));
}

void backPumpkin(cairo_t* cr, const CardMetrics& m, const BackDesign& b) {
    const double w = m.width, h = m.height;
    setRadialGradient(cr, w / 2, h * 0.55, h * 0.6, b.base.lighter(0.15), b.base.darker(0.5));
    cairo_paint(cr);
    paintCobweb(cr, 0, 0, 70, 0, M_PI / 2, b.edge.withAlpha(0.35), 1);
    paintCobweb(cr, w, h, 70, M_PI, 3 * M_PI / 2, b.edge.withAlpha(0.35), 1);
    // The outer colour has zero alpha, so this second full paint adds a glow behind the pumpkin
    // without hiding the background and webs.
    setRadialGradient(cr, w / 2, h / 2 + 6, w * 0.5, b.accent.withAlpha(0.45), b.accent.withAlpha(0));
    cairo_paint(cr);
    drawSvg(cr, "pumpkin", {w / 2 - 52, h / 2 - 40, 104, 88},
            ".ink{fill:" + b.accent.css() + "}.stem{fill:#4e6b1f}.shade{fill:#7a3300}.face{fill:#ffe08a}");
    drawSvg(cr, "bat", {20, 30, 54, 27}, ".ink{fill:" + Color::rgb(10, 5, 16).css() + "}");
    drawSvg(cr, "bat", {w - 70, h - 62, 44, 22}, ".ink{fill:" + Color::rgb(10, 5, 16).css() + "}");
}

void backSnowflake(cairo_t* cr, const CardMetrics& m, const BackDesign& b) {
    const double w = m.width, h = m.height;
    setVerticalGradient(cr, 0, h, b.base.lighter(0.08), b.base.darker(0.25));
    cairo_paint(cr);
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift by half a column. The grid is in fixed pixels, with centres reaching
            // x = 176 and y = 240, so a larger card needs more rows or columns to stay covered.
            const double x = col * 32 + (row % 2) * 16, y = row * 30;
            paintSnowflake(cr, x, y, 7, b.accent.withAlpha(0.28), 1.4);
        }
    cairo_arc(cr, w / 2, h / 2, 46, 0, 2 * M_PI);
    fillColor(cr, b.base.darker(0.2));
    // The arc is built again because fillColor clears the path.
    cairo_arc(cr, w / 2, h / 2, 46, 0, 2 * M_PI);
    strokeColor(cr, b.accent, 2.5);
    paintSnowflake(cr, w / 2, h / 2, 36, b.accent, 3.5);
}

void backBlossom(cairo_t* cr, const CardMetrics& m, const BackDesign& b, const std::string& seed) {
    const double w = m.width, h = m.height;
    setVerticalGradient(cr, 0, h, b.base.lighter(0.25), b.base.darker(0.05));
    cairo_paint(cr);
    Random rnd(seed);
    for (int i = 0; i < 26; ++i)
        paintBlossom(cr, rnd.range(0, w), rnd.range(0, h), rnd.range(6, 13),
                     b.accent.withAlpha(rnd.range(0.35, 0.7)), b.base.darker(0.2).withAlpha(0.6));
    // The disc and large flower go on after the scattered ones to keep the middle clear; radius 44
    // against 36 leaves an 8-pixel margin around the petals.
    cairo_arc(cr, w / 2, h / 2, 44, 0, 2 * M_PI);
    fillColor(cr, b.accent.withAlpha(0.9));
    paintBlossom(cr, w / 2, h / 2, 36, b.base, Color::rgb(255, 213, 79));
}

}  // namespace

// Fills the full outline with the edge colour, then draws the themed pattern inside a panel 8
// pixels in. The pattern functions paint freely across the card and rely on the clip set here to
// keep the border intact.
std::unique_ptr<Canvas> drawCardBack(const Theme& theme, const CardMetrics& m) {
    auto c = canvas(m.width, m.height);
    cairo_t* cr = c->cr();
    const BackDesign& b = theme.card.back;
    cardOutline(cr, m, 1);
    fillColor(cr, b.edge);
    const double inset = 8;
    cairo_save(cr);
    cardOutline(cr, m, inset);
    cairo_clip(cr);
    // Gives the lattice its ground, and is what remains when the style matches none of the
    // branches.
    setColor(cr, b.base);
    cairo_paint(cr);
    if (b.style == "lattice")
        backLattice(cr, m, b, inset);
    else if (b.style == "geometric")
        backGeometric(cr, m, b);
    else if (b.style == "arcane")
        backArcane(cr, m, b, theme.name + "back");
    else if (b.style == "pumpkin")
        backPumpkin(cr, m, b);
    else if (b.style == "snowflake")
        backSnowflake(cr, m, b);
    else if (b.style == "blossom")
        backBlossom(cr, m, b, theme.name + "back");
    // Lifts the clip before the panel border is stroked, since half of that line falls outside the
    // panel. It also drops line widths and caps set by the pattern functions.
    cairo_restore(cr);
    cardOutline(cr, m, inset);
    strokeColor(cr, b.accent.withAlpha(0.9), 2);
    cardOutline(cr, m, 1);
    strokeColor(cr, theme.card.edge.withAlpha(0.8), 2);
    return c;
}

std::unique_ptr<Canvas> drawPlaceholder(const Theme& theme, const CardMetrics& m, Placeholder kind) {
    auto c = canvas(m.width, m.height);
    cairo_t* cr = c->cr();
    // White with a quarter of the third backdrop colour mixed in, so the theme must supply at
    // least three.
    const Color tint = Color::rgb(255, 255, 255).mix(theme.backdrop.colors[2], 0.25);
    // Dark enough that no backdrop shows through (snow, a lit window) and
    // its marks read over the brightest of them.
    cardOutline(cr, m, 2);
    fillColor(cr, Color{0, 0, 0, 0.6});
    cardOutline(cr, m, 2.5);
    strokeColor(cr, tint.withAlpha(0.85), 3);
    cardOutline(cr, m, 9);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    strokeColor(cr, tint.withAlpha(0.3), 1.5);
    // The dash pattern stays on the context until reset, and would break up later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
    const double s = m.width * 0.55;
    // A centred square of 0.55 of the card width: 88 pixels on a 160-pixel card, starting at x =
    // 36.
    const Box box{(m.width - s) / 2, (m.height - s) / 2, s, s};
    if (kind == Placeholder::FoundationEmpty || kind == Placeholder::ColumnEmpty) {
        // What the place takes first: an ace on a foundation, a king on a column.
        TextStyle style{theme.card.rankFont, 100, 0};
        textPathFit(cr, kind == Placeholder::FoundationEmpty ? "A" : "K", style,
                    {box.x + s * 0.18, box.y + s * 0.1, s * 0.64, s * 0.8});
        fillColor(cr, tint.withAlpha(0.9));
    } else {
        // WasteEmpty gets the recycle icon in the tint; CardBlock, the one kind left, gets the
        // block icon in red.
        iconPathFit(cr, kind == Placeholder::WasteEmpty ? kIconRecycle : kIconBlock, box);
        fillColor(cr, kind == Placeholder::WasteEmpty ? tint.withAlpha(0.9) : Color::rgb(255, 120, 110, 0.9));
    }
    return c;
}

// The canvas is 14 pixels larger than the card on each side. The card's corner lies at (14, 14),
// so whoever places the glow must allow for that offset.
std::unique_ptr<Canvas> drawCardGlow(const Theme& theme, const CardMetrics& m) {
    const int pad = 14;
    auto c = canvas(m.width + 2 * pad, m.height + 2 * pad);
    const Color glow = theme.card.court.gold.lighter(0.25);
    {
        Canvas soft(c->width(), c->height());
        roundedRect(soft.cr(), pad - 2, pad - 2, m.width + 4, m.height + 4, m.radius + 2);
        // Centred 2 pixels outside the card, the 10-pixel stroke reaches 7 pixels out, leaving
        // another 7 of padding for the blur to spread into.
        strokeColor(soft.cr(), glow, 10);
        soft.blur(4);
        c->paint(soft, 0, 0);
        // The second pass deepens the halo, as with the cobweb rim.
        c->paint(soft, 0, 0);
    }
    cairo_t* cr = c->cr();
    // Sharp shapes go on top of the blur: a faint tint over the card area and a bright line at its
    // edge.
    roundedRect(cr, pad, pad, m.width, m.height, m.radius);
    fillColor(cr, glow.withAlpha(0.1));
    roundedRect(cr, pad + 1, pad + 1, m.width - 2, m.height - 2, m.radius);
    strokeColor(cr, glow.lighter(0.5), 3);
    return c;
}

}  // namespace assetgen
