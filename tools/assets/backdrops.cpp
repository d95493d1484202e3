/*
 * Paints the table backdrops with cairo, layer by layer from back to front, and saves them as
 * PNGs. buildBackdrops draws each wanted size through drawBackdrop, which picks one painter by the
 * recipe's style name, and then adds a thumbnail cut from a smaller drawing. Scatter comes from
 * Random generators seeded with theme name and size, so the same recipe repeats the same picture,
 * and an added or reordered draw shifts whatever follows it in that generator. Many lengths are
 * multiples of u, the shorter side divided by 1280, which keeps details in proportion at any size.
 */
#include "backdrops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "card_parts.h"
#include "svg_shapes.h"

namespace assetgen {

namespace {

// Adds fine grain straight into the pixels (fast even on tablet-sized images),
// one value per 2 x 2 pixels: a point's worth at the art's resolution, which
// looks the same on screen and keeps the file quick to decode (the game's
// first frame waits for it).
void grain(Canvas& c, const std::string& seed, int amount) {
    constexpr int kBlock = 2;
    // Cairo must finish pending drawing before the pixels are touched directly, and be told
    // afterwards that they changed.
    cairo_surface_flush(c.surface());
    unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    Random rnd(seed);
    // Rounded up so that an odd width still has an entry for its last, half-filled block: 5 pixels
    // need 3 offsets.
    std::vector<int> offsets(static_cast<std::size_t>((c.width() + kBlock - 1) / kBlock));
    for (int y = 0; y < c.height(); ++y) {
        // New offsets are drawn on even rows only; the odd row below reuses them, which makes the
        // blocks two pixels high. An amount of 4 gives next() % 9 - 4, so -4 to 4.
        if (y % kBlock == 0)
            for (int& n : offsets) n = static_cast<int>(rnd.next() % (2 * amount + 1)) - amount;
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < c.width(); ++x) {
            const int n = offsets[static_cast<std::size_t>(x / kBlock)];
            uint32_t p = row[x];
            uint32_t out = p & 0xff000000u;
            // The same offset goes to all three colour channels, so the grain changes brightness
            // rather than hue. Clamping keeps a channel from spilling into its neighbour: 253 + 4
            // becomes 255, not 257.
            for (int shift = 0; shift < 24; shift += 8) {
                const int v = std::clamp(static_cast<int>((p >> shift) & 0xff) + n, 0, 255);
                out |= static_cast<uint32_t>(v) << shift;
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(c.surface());
}

// Darkens towards the corners. The centre stays clear up to 0.35 of the shorter side, and full
// strength is reached at 0.55 of the diagonal, just outside the corners, which lie at 0.5. On 1280
// x 2848 the gradient runs from radius 448 to about 1717 and a corner sits near 1561, so it gets
// about 88% of the strength. It covers whatever is already painted, so the painters call it last.
void vignette(cairo_t* cr, double w, double h, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.35, w / 2, h / 2,
                                                     std::hypot(w, h) * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Scatters count white dots over the top part of the scene; maxY is a fraction of h, so 0.6 leaves
// the lowest 40% empty. About 6 in 100 dots also get a sparkle 4.5 times their radius.
void stars(cairo_t* cr, double w, double h, double u, int count, const std::string& seed, double maxY) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h * maxY);
        const double r = rnd.range(1.0, 3.2) * u;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        fillColor(cr, Color{1, 1, 1, rnd.range(0.25, 0.9)});
        if (rnd.uniform() < 0.06) paintStar(cr, x, y, r * 4.5, 4, 0.22, Color{1, 1, 1, 0.7});
    }
}

// The outer stop is the same colour at zero alpha, so only the opacity falls off and the disc has
// no visible edge.
void glow(cairo_t* cr, double x, double y, double r, const Color& c) {
    setRadialGradient(cr, x, y, r, c, c.withAlpha(0));
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Classic: green baize with a soft light in the middle.
void felt(Canvas& c, const BackdropDesign& d, const std::string& seed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    setRadialGradient(cr, w / 2, h * 0.45, std::hypot(w, h) * 0.55, d.colors[0].lighter(0.08), d.colors[1]);
    cairo_paint(cr);
    grain(c, seed, 4);  // baize texture; the other styles stay smooth so their files stay small
    vignette(cr, w, h, 0.45);
}

// Modern: slate gradient crossed by broad translucent bands.
void slate(Canvas& c, const BackdropDesign& d, const std::string& /*seed*/) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), L = std::max(w, h);
    setVerticalGradient(cr, 0, h, d.colors[0], d.colors[1]);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Turned about the centre, the bands need more length than the canvas. They run from -L to L,
    // while no corner is further than about 0.71 L from the centre.
    cairo_rotate(cr, -0.5);
    for (int i = -3; i <= 3; ++i) {
        cairo_rectangle(cr, -L, i * L * 0.16, 2 * L, L * 0.07);
        // Odd bands take the accent colour, even ones white. For negative i the remainder is -1,
        // which still counts as odd.
        fillColor(cr, (i % 2 ? d.colors[2] : Color{1, 1, 1, 1}).withAlpha(0.035));
    }
    // Back to unrotated coordinates, since the glows are placed as fractions of the canvas.
    cairo_restore(cr);
    glow(cr, w * 0.85, h * 0.1, L * 0.35, d.colors[2].withAlpha(0.18));
    glow(cr, w * 0.1, h * 0.92, L * 0.3, d.colors[2].withAlpha(0.12));
    vignette(cr, w, h, 0.3);
}

// Fantasy: a starry, misty sky with an arcane circle; it has no up or down, so it can be turned.
void starfield(Canvas& c, const BackdropDesign& d, const std::string& seed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), u = std::min(w, h) / 1280.0, L = std::max(w, h);
    setRadialGradient(cr, w / 2, h / 2, L * 0.7, d.colors[1], d.colors[0]);
    cairo_paint(cr);
    // The mist has a generator of its own, so changing it leaves the stars, seeded with the plain
    // seed, where they are.
    Random rnd(seed + "mist");
    for (int i = 0; i < 14; ++i)
        glow(cr, rnd.range(0, w), rnd.range(0, h), rnd.range(0.15, 0.35) * L,
             (i % 2 ? d.colors[2] : Color::rgb(80, 160, 200)).withAlpha(rnd.range(0.06, 0.14)));
    // One star per 4000 pixels: 1280 x 2848 gives 911.
    stars(cr, w, h, u, static_cast<int>(w * h / 4000), seed, 1.0);
    const double R = std::min(w, h) * 0.42;
    cairo_set_line_width(cr, 3 * u);
    setColor(cr, Color::rgb(232, 195, 106, 0.12));
    cairo_arc(cr, w / 2, h / 2, R, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h / 2, R * 0.9, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // Twelve stars in steps of 30 degrees, on a radius midway between the rings at 0.9 R and
        // R.
        const double a = i * M_PI / 6;
        paintStar(cr, w / 2 + R * 0.95 * std::cos(a), h / 2 + R * 0.95 * std::sin(a), 10 * u, 4, 0.35,
                  Color::rgb(232, 195, 106, 0.18));
    }
    vignette(cr, w, h, 0.4);
}

// Draws three overlapping triangles from the top down, then a trunk; base is the y of the foot,
// and a null snow leaves the branches bare. For a height of 200 the tiers span 200 to 108, 156 to
// 72 and 112 to 36 above the foot, and their half widths grow from about 35 to 63.
void pineTree(cairo_t* cr, double x, double base, double height, const Color& c, const Color* snow) {
    const double wHalf = height * 0.32;
    for (int tier = 0; tier < 3; ++tier) {
        const double top = base - height + tier * height * 0.22;
        const double bottom = base - height * 0.18 - (2 - tier) * height * 0.18;
        const double half = wHalf * (0.55 + tier * 0.22);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
        fillColor(cr, c);
        if (snow) {
            // The cap's corners lie 45% of the way down the tier and 45% of its half width out,
            // which is exactly on the sloping sides. The curve between them gives the snow an
            // uneven lower edge.
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + half * 0.45, top + (bottom - top) * 0.45);
            cairo_curve_to(cr, x, top + (bottom - top) * 0.38, x, top + (bottom - top) * 0.5, x - half * 0.45,
                           top + (bottom - top) * 0.45);
            cairo_close_path(cr);
            fillColor(cr, *snow);
        }
    }
    // The trunk rises to 0.2 of the height while the lowest tier ends at 0.18, so the two overlap
    // and no gap shows.
    cairo_rectangle(cr, x - height * 0.03, base - height * 0.2, height * 0.06, height * 0.2);
    fillColor(cr, c);
}

// The ground line of a landscape of hills across the bottom.
void hills(cairo_t* cr, double w, double h, double top, double amp, double phase, const Color& c) {
    h += 1e4;  // filled down past the bottom edge, wherever the scene's ground line is
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top);
    // Two sine waves of different length keep the ridge from looking regular. Together they stay
    // within 1.4 amp of top, so an amp of 40 moves the line by at most 56.
    for (int i = 1; i <= 64; ++i) {
        const double x = w * i / 64.0;
        cairo_line_to(cr, x,
                      top + amp * std::sin(x / w * 5.2 + phase) + amp * 0.4 * std::sin(x / w * 13 + phase));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillColor(cr, c);
}

void haunted(Canvas& c, const BackdropDesign& d, const std::string& seed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), u = std::min(w, double(c.height())) / 1280.0;
    // In portrait the footer covers the bottom, so the ground scene stands higher.
    const double h = c.height() - (c.height() > w ? 160 * u : 0);
    // In portrait the gradient ends above the canvas edge; cairo extends a gradient with its last
    // colour, so the strip below is still filled.
    setVerticalGradient(cr, 0, h, d.colors[0], d.colors[1]);
    cairo_paint(cr);
    stars(cr, w, h, u, static_cast<int>(w * h / 9000), seed, 0.6);
    // The moon, high up so the cards do not cover it.
    const double mx = w * 0.72, my = h * 0.12 + 120 * u, mr = 170 * u;
    glow(cr, mx, my, mr * 3.2, Color::rgb(255, 170, 80, 0.25));
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    // The gradient's centre is shifted up and left of the disc's, which makes the moon look lit
    // from that side.
    setRadialGradient(cr, mx - mr * 0.3, my - mr * 0.3, mr * 1.3, Color::rgb(255, 244, 200),
                      Color::rgb(255, 196, 110));
    cairo_fill(cr);
    // Each crater is an offset and a radius in units of the moon's radius, all small enough to
    // stay on the disc.
    for (auto [dx, dy, r] : {std::tuple{-0.3, 0.2, 0.18}, {0.35, -0.1, 0.12}, {0.1, 0.45, 0.1}}) {
        cairo_arc(cr, mx + dx * mr, my + dy * mr, r * mr, 0, 2 * M_PI);
        fillColor(cr, Color::rgb(230, 160, 80, 0.35));
    }
    Random rnd(seed + "bats");
    for (int i = 0; i < 7; ++i) {
        const double bw = rnd.range(60, 140) * u;
        drawSvg(cr, "bat", {mx + rnd.range(-3.2, 1.5) * mr, my + rnd.range(-0.8, 1.6) * mr, bw, bw / 2},
                ".ink{fill:#0b0612}");
    }
    // Ground: hills, a crooked house and dead trees in silhouette.
    const Color dark = Color::rgb(14, 8, 22);
    // Painted before the hills, so they hide its lower part and it reads as light from behind the
    // horizon.
    glow(cr, w / 2, h, w * 0.9, d.colors[2].withAlpha(0.35));
    hills(cr, w, h, h - 260 * u, 40 * u, 0.5, Color::rgb(34, 16, 48));
    // The far hill's line never drops below h - 204 u, so a foot at h - 190 u leaves no sky under
    // the house.
    const double hx = w * 0.18, hb = h - 190 * u;
    cairo_move_to(cr, hx - 120 * u, hb);
    cairo_line_to(cr, hx - 120 * u, hb - 200 * u);
    cairo_line_to(cr, hx - 140 * u, hb - 200 * u);
    cairo_line_to(cr, hx - 20 * u, hb - 330 * u);
    cairo_line_to(cr, hx + 20 * u, hb - 390 * u);
    cairo_line_to(cr, hx + 40 * u, hb - 330 * u);
    cairo_line_to(cr, hx + 150 * u, hb - 210 * u);
    cairo_line_to(cr, hx + 130 * u, hb - 210 * u);
    cairo_line_to(cr, hx + 130 * u, hb);
    cairo_close_path(cr);
    fillColor(cr, dark);
    for (auto [wx, wy] : {std::pair{-70.0, -150.0}, {50.0, -150.0}, {-10.0, -260.0}}) {
        cairo_rectangle(cr, hx + wx * u, hb + wy * u, 36 * u, 46 * u);
        fillColor(cr, Color::rgb(255, 190, 80, 0.85));
    }
    // Draws a limb and then two shorter ones from its tip. Angle 0 points up and positive angles
    // lean right. A lambda cannot name itself, so it is handed in as self. Starting at depth 5 it
    // draws 1 + 2 + 4 + 8 + 16 = 31 limbs, from 35 u wide down to 7 u.
    auto branch = [&](double x, double y, double len, double angle, int depth, auto&& self) -> void {
        if (depth == 0) return;
        const double x2 = x + len * std::sin(angle), y2 = y - len * std::cos(angle);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x2, y2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeColor(cr, dark, depth * 7 * u);
        self(x2, y2, len * 0.7, angle - 0.5, depth - 1, self);
        self(x2, y2, len * 0.68, angle + 0.45, depth - 1, self);
    };
    branch(w * 0.86, h - 200 * u, 170 * u, -0.08, 5, branch);
    hills(cr, w, h, h - 170 * u, 24 * u, 2.0, dark);
    // Each pair is a position across the width and a height in u. A pumpkin of 110 is 132 u wide
    // and stands 66 u above and 44 u below the line h - 175 u, and its glow is centred on the same
    // box.
    for (auto [px, ps] : {std::pair{0.42, 110.0}, {0.56, 80.0}, {0.66, 96.0}}) {
        drawSvg(cr, "pumpkin", {w * px, h - 175 * u - ps * u * 0.6, ps * u * 1.2, ps * u},
                ".ink{fill:#f28c28}.stem{fill:#4e6b1f}.shade{fill:#7a3300}.face{fill:#ffe08a}");
        glow(cr, w * px + ps * u * 0.6, h - 175 * u - ps * u * 0.1, ps * u * 1.2,
             Color::rgb(255, 200, 80, 0.2));
    }
    vignette(cr, w, h, 0.35);
}

// Works from far to near: sky, shaded ridge, trees, bright snow field, falling snow. The field is
// painted after the trees so that it can bury their feet, and the flakes come after both so that
// they fall in front.
void snowy(Canvas& c, const BackdropDesign& d, const std::string& seed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), u = std::min(w, double(c.height())) / 1280.0;
    const double h = c.height() - (c.height() > w ? 140 * u : 0);
    setVerticalGradient(cr, 0, h, d.colors[0], d.colors[1]);
    cairo_paint(cr);
    stars(cr, w, h, u, static_cast<int>(w * h / 12000), seed, 0.5);
    glow(cr, w * 0.25, h * 0.1, w * 0.6, Color::rgb(160, 210, 255, 0.15));
    const Color snow = d.colors[2];
    hills(cr, w, h, h - 330 * u, 50 * u, 1.2, snow.darker(0.22).mix(d.colors[1], 0.3));
    Random rnd(seed + "trees");
    // One tree per 150 u of width, so a wide picture gets more trees instead of wider gaps: 8 for
    // 1280 x 2848, 18 for 2848 x 1280.
    const int trees = static_cast<int>(w / (150 * u));
    const Color tree = Color::rgb(16, 60, 52), treeSnow = snow.withAlpha(0.95);
    for (int i = 0; i < trees; ++i) {
        // Each tree stays within the middle 80% of its own slot, so neighbouring trunks are at
        // least a fifth of a slot apart.
        const double x = (i + rnd.range(0.1, 0.9)) * w / trees;
        pineTree(cr, x, h - 250 * u + rnd.range(-20, 30) * u, rnd.range(180, 320) * u, tree, &treeSnow);
    }
    hills(cr, w, h, h - 210 * u, 30 * u, 3.1, snow);
    // Falling snow: many dots and a few large flakes.
    Random flakes(seed + "snow");
    for (int i = 0, n = static_cast<int>(w * h / 2500); i < n; ++i) {
        cairo_arc(cr, flakes.range(0, w), flakes.range(0, h), flakes.range(1.5, 5) * u, 0, 2 * M_PI);
        fillColor(cr, Color{1, 1, 1, flakes.range(0.25, 0.8)});
    }
    for (int i = 0; i < 18; ++i)
        paintSnowflake(cr, flakes.range(0, w), flakes.range(0, h * 0.8), flakes.range(14, 34) * u,
                       Color{1, 1, 1, flakes.range(0.25, 0.5)}, 3 * u);
    vignette(cr, w, h, 0.3);
}

void sakura(Canvas& c, const BackdropDesign& d, const std::string& seed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), u = std::min(w, h) / 1280.0;
    // Built by hand because setVerticalGradient takes only two colours and this sky has a third
    // stop at 60% of the height.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, d.colors[0].r, d.colors[0].g, d.colors[0].b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, d.colors[1].r, d.colors[1].g, d.colors[1].b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.colors[2].r, d.colors[2].g, d.colors[2].b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    stars(cr, w, h, u, static_cast<int>(w * h / 15000), seed, 0.35);
    hills(cr, w, h, h - 300 * u, 60 * u, 0.3, d.colors[1].darker(0.25).withAlpha(0.8));
    hills(cr, w, h, h - 200 * u, 35 * u, 2.3, d.colors[0].mix(d.colors[2], 0.35));
    // Blossoming branches reaching in from the top corners.
    const Color bark = Color::rgb(70, 40, 50);
    Random rnd(seed + "branch");
    // Here angle 0 points right and positive angles turn downwards, unlike the dead tree in
    // haunted. Starting at depth 4 it draws 31 limbs, and the 28 at depth 2 or less carry four
    // blossoms each.
    auto branch = [&](double x, double y, double len, double angle, int depth, auto&& self) -> void {
        const double x2 = x + len * std::cos(angle), y2 = y + len * std::sin(angle);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x2, y2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The floor of 2 pixels matters at depth 0, where the computed width would be zero.
        strokeColor(cr, bark, std::max(2.0, depth * 6 * u));
        if (depth <= 2)
            for (int k = 0; k < 4; ++k)
                paintBlossom(cr, x2 + rnd.range(-40, 40) * u, y2 + rnd.range(-40, 40) * u,
                             rnd.range(14, 26) * u,
                             Color::rgb(255, 196, 214).mix(Color::rgb(255, 255, 255), rnd.range(0, 0.5)),
                             Color::rgb(230, 90, 130));
        // The test comes after the drawing, so the outermost twigs still appear and bloom.
        if (depth == 0) return;
        self(x2, y2, len * 0.72, angle - 0.45, depth - 1, self);
        self(x2, y2, len * 0.66, angle + 0.4, depth - 1, self);
    };
    // Both branches start beyond the side edges, which hides their cut ends.
    branch(-20 * u, 140 * u, 260 * u, 0.35, 4, branch);
    branch(w + 20 * u, 260 * u, 240 * u, M_PI - 0.3, 4, branch);
    Random petals(seed + "petals");
    for (int i = 0, n = static_cast<int>(w * h / 40000); i < n; ++i) {
        cairo_save(cr);
        cairo_translate(cr, petals.range(0, w), petals.range(0, h));
        cairo_rotate(cr, petals.range(0, 2 * M_PI));
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, petals.range(5, 11) * u, 0, 2 * M_PI);
        // The path is not part of cairo's saved state, so the squashed and turned circle survives
        // the restore and is filled as an ellipse.
        cairo_restore(cr);
        fillColor(cr, Color::rgb(255, 200, 220, petals.range(0.35, 0.8)));
    }
    vignette(cr, w, h, 0.25);
}

}  // namespace

// Returns null for a style it does not know, so callers must check the result.
std::unique_ptr<Canvas> drawBackdrop(const Theme& theme, int width, int height) {
    auto c = std::make_unique<Canvas>(width, height, true);
    const BackdropDesign& d = theme.backdrop;
    // With the size in the seed, each variant gets its own scatter instead of a cropped copy of
    // another's.
    const std::string seed = theme.name + std::to_string(width) + "x" + std::to_string(height);
    if (d.style == "felt")
        felt(*c, d, seed);
    else if (d.style == "slate")
        slate(*c, d, seed);
    else if (d.style == "starfield")
        starfield(*c, d, seed);
    else if (d.style == "haunted")
        haunted(*c, d, seed);
    else if (d.style == "snowy")
        snowy(*c, d, seed);
    else if (d.style == "sakura")
        sakura(*c, d, seed);
    else
        return nullptr;
    return c;
}

std::unique_ptr<Canvas> drawBackdropThumb(const Theme& theme, int width, int height) {
    // Drawn at portrait proportions and cut to the thumbnail, so it shows the real composition.
    const int bw = width * 2, bh = static_cast<int>(bw * 2848.0 / 1280.0);
    auto full = drawBackdrop(theme, bw, bh);
    auto thumb = std::make_unique<Canvas>(width, height);
    // An unknown style yields an empty thumbnail rather than null, so buildBackdrops can write the
    // result unchecked; its loop has already reported that error.
    if (!full) return thumb;
    cairo_t* cr = thumb->cr();
    roundedRect(cr, 3, 3, width - 6, height - 6, 14);
    cairo_save(cr);
    // The path is kept for the frame that is stroked at the end.
    cairo_clip_preserve(cr);
    const double s = (width - 6.0) / bw * 1.0;
    // The larger scale fills the frame in both directions and shows at most the lower 55% of the
    // drawing. For 200 x 300 the drawing is 400 x 890 and the scales are 194 / 400 = 0.485 and 294
    // / 489.5 = 0.6; 0.6 wins, showing about 323 of the 400 columns, centred, and the bottom 489
    // rows.
    const double scale = std::max(s, (height - 6.0) / (bh * 0.55));
    cairo_translate(cr, 3, 3);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, full->surface(), -(bw - (width - 6) / scale) / 2,
                             -(bh - (height - 6) / scale));
    cairo_paint(cr);
    // Dropping the clip first lets the whole 4-pixel line show. Centred 3 pixels in, it covers
    // pixels 1 to 5 and stays on the canvas.
    cairo_restore(cr);
    strokeColor(cr, Color{1, 1, 1, 0.85}, 4);
    return thumb;
}

// Stops at the first failure and leaves files already written in place. The portrait size is
// always drawn first, so an unknown style is reported before anything is saved.
bool buildBackdrops(const Recipes& r, const Theme& theme, const std::string& outDir, std::string& error) {
    struct Variant {
        const char* suffix;
        std::array<int, 2> size;
        bool wanted;
    };
    const Variant variants[] = {{"", r.portrait, true},
                                {"Landscape", r.landscape, theme.backdrop.landscape},
                                {"ipad", r.ipad, theme.backdrop.ipad}};
    for (const Variant& v : variants) {
        if (!v.wanted) continue;
        auto c = drawBackdrop(theme, v.size[0], v.size[1]);
        const std::string file = "bg_" + theme.name + v.suffix + ".png";
        if (!c) {
            error = "unknown backdrop style " + theme.backdrop.style;
            return false;
        }
        if (!c->writePng(outDir + "/" + file)) {
            error = "cannot write " + file;
            return false;
        }
    }
    auto thumb = drawBackdropThumb(theme, r.thumbnailSize[0], r.thumbnailSize[1]);
    if (!thumb->writePng(outDir + "/bgthumb_" + theme.name + ".png")) {
        error = "cannot write bgthumb_" + theme.name + ".png";
        return false;
    }
    return true;
}

}  // namespace assetgen
