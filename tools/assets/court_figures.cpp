/*
 * Draws the picture of a court card as cairo vector shapes. The theme, rank and suit are first
 * resolved into one Figure that holds the colours, clothes and props; the backdrop for the theme's
 * style is painted next, and the figure is then layered over it from back to front. Body parts are
 * drawn in fixed units and scaled into a box, so their coordinates depend on each other and on the
 * drawing order. The cairo context is shared throughout, and any line cap, dash or clip left on it
 * carries over to later shapes until a restore.
 */
#include "court_figures.h"

#include <cmath>
#include <string>

#include "card_parts.h"
#include "svg_shapes.h"

namespace assetgen {

namespace {

// A new value needs a case in drawHat and a choice in cast. The value is ignored for pumpkin
// heads, which bring their own hat.
enum class Hat {
    None,
    Crown,
    Tiara,
    Cap,
    WizardCrown,
    Helmet,
    WitchHat,
    SantaHat,
    ElfHat,
    Bonnet,
    FlowerCrown,
    TopHat
};
// Beard includes the Short hair through a fallthrough in drawFrontHair, and Long is drawn in two
// passes, one behind the body and one over the face.
enum class Hair { Short, Long, Slick, Beard, None };
// Props stand on the right of the picture around x = 84; None leaves out the hand as well.
enum class Item { Sceptre, Flower, Sword, Staff, Lantern, CandyCane, Wand, None };

// Everything that varies between figures. The figure is drawn in a 100 x 130 unit box whose
// bottom edge is the bottom of the picture; y grows downwards.
struct Figure {
    // Eye and cheek keep these defaults in cast; the low alpha of the cheek lets the skin show
    // through.
    Color skin, hair, robe, robeDark, trim, eye{0.12, 0.1, 0.12, 1}, cheek{0.9, 0.4, 0.4, 0.3};
    Color suitInk, gold;
    Hat hat = Hat::Crown;
    Hair hairStyle = Hair::Short;
    Item item = Item::Sceptre;
    // 0 is diamonds, 1 clubs, 2 hearts and 3 spades, the numbering the card fan also uses.
    int suit = 0;
    bool flat = false;    // no outlines or shading (modern)
    bool ermine = false;  // white fur collar with spots
    bool fangs = false, pointyEars = false, highCollar = false, glasses = false, pumpkinHead = false;
    bool bigBeard = false;  // white beard over the chest (Santa)
    // Measured in figure units, so outlines grow and shrink with the picture.
    double outline = 1.3;
    Color outlineColor{0.12, 0.09, 0.1, 1};
};

// Pairs the drawing context with the figure's style so that each body part is shaded and outlined
// alike. It owns neither: both must outlive it, as they do in drawFigure.
class Painter {
public:
    Painter(cairo_t* cr, const Figure& f) : cr_(cr), f_(f) {}

    // Paints the current path and leaves it empty. Flat figures get one plain colour; others get a
    // gradient that runs from lighter to darker over the height of the shape, then an outline.
    void fill(const Color& c) {
        if (f_.flat) {
            fillColor(cr_, c);
            return;
        }
        // cairo_fill clears the path, so a copy is kept for the outline, and the extents are also
        // read before filling.
        cairo_path_t* path = cairo_copy_path(cr_);
        double x0, y0, x1, y1;
        cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
        setVerticalGradient(cr_, y0, y1, c.lighter(0.18), c.darker(0.12));
        cairo_fill(cr_);
        cairo_append_path(cr_, path);
        cairo_path_destroy(path);
        strokeColor(cr_, f_.outlineColor, f_.outline);
    }

    // Only adds the shape to the path; the caller fills or strokes it. Both radii must be nonzero,
    // since a zero scale puts the cairo context into an error state.
    void ellipse(double cx, double cy, double rx, double ry) {
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_scale(cr_, rx, ry);
        // Starts a separate subpath, so no line joins the ellipse to an earlier current point.
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
        // The path survives the restore, while the uneven scale does not, so a later outline has
        // the same width all round.
        cairo_restore(cr_);
    }

    // Strokes at once, so the path must be empty beforehand. The round cap stays set on the
    // context for later strokes.
    void line(double x0, double y0, double x1, double y1, const Color& c, double w) {
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        strokeColor(cr_, c, w);
    }

    cairo_t* cr() { return cr_; }

private:
    cairo_t* cr_;
    const Figure& f_;
};

// Runs last in drawFigure, so the prop lies over robe, hair and hat. Within a prop, later shapes
// hide the joints of earlier ones.
void drawItem(Painter& p, const Figure& f) {
    cairo_t* cr = p.cr();
    const double x = 84;
    switch (f.item) {
    case Item::Sceptre:
        roundedRect(cr, x - 2.2, 52, 4.4, 70, 2);
        p.fill(f.gold);
        p.ellipse(x, 50, 6, 6);
        p.fill(f.gold);
        paintStar(cr, x, 50, 4, 4, 0.4, Color::rgb(255, 255, 255, 0.9));
        break;
    case Item::Staff:
        roundedRect(cr, x - 2.5, 30, 5, 92, 2);
        p.fill(Color::rgb(120, 80, 45));
        p.ellipse(x, 27, 8, 8);
        p.fill(f.robe.lighter(0.45));
        paintStar(cr, x - 2, 24, 3.5, 4, 0.4, Color::rgb(255, 255, 255, 0.95));
        break;
    // The blade ends at 96 and the guard starts at 95, so no gap shows. The grip runs from 99 to
    // 113, and the hand, spanning 103 to 113, closes over it.
    case Item::Sword:
        cairo_move_to(cr, x - 3, 96);
        cairo_line_to(cr, x - 3, 44);
        cairo_line_to(cr, x, 36);
        cairo_line_to(cr, x + 3, 44);
        cairo_line_to(cr, x + 3, 96);
        cairo_close_path(cr);
        p.fill(Color::rgb(215, 222, 230));
        roundedRect(cr, x - 10, 95, 20, 4, 2);
        p.fill(f.gold);
        roundedRect(cr, x - 2, 99, 4, 14, 1);
        p.fill(Color::rgb(90, 60, 40));
        break;
    case Item::Flower:
        // The stem ends at y = 66, inside the blossom centred at 62 with size 9, which is painted
        // afterwards and hides the end.
        p.line(x, 118, x - 4, 66, Color::rgb(60, 130, 60), 2.2);
        paintBlossom(cr, x - 4, 62, 9,
                     f.suit == 0 || f.suit == 2 ? f.suitInk.lighter(0.3) : f.robe.lighter(0.5), f.gold);
        break;
    case Item::Lantern:
        p.line(x, 70, x, 80, Color::rgb(40, 30, 30), 1.5);
        roundedRect(cr, x - 8, 80, 16, 20, 3);
        p.fill(Color::rgb(255, 190, 70));
        // The lid spans 78 to 82 and comes after the body, covering its top edge at 80.
        roundedRect(cr, x - 9, 78, 18, 4, 1);
        p.fill(Color::rgb(50, 40, 40));
        break;
    case Item::CandyCane: {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x, 120);
        cairo_line_to(cr, x, 62);
        // The arc has its centre at x - 7 and radius 7, so it begins exactly where the shaft ends
        // and bends over the top to the left.
        cairo_arc_negative(cr, x - 7, 62, 7, 0, M_PI);
        strokeColor(cr, Color::rgb(255, 255, 255), 6);
        const double dash[] = {4, 5};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, x, 120);
        cairo_line_to(cr, x, 62);
        cairo_arc_negative(cr, x - 7, 62, 7, 0, M_PI);
        strokeColor(cr, Color::rgb(210, 30, 40), 6);
        // The dash has to be cleared here, or the outline of the hand below would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        break;
    }
    case Item::Wand:
        p.line(x, 112, x - 6, 70, Color::rgb(40, 30, 30), 2.5);
        paintStar(cr, x - 6, 66, 7, 5, 0.45, f.gold);
        break;
    case Item::None: break;
    }
    // The hand follows the prop so that it covers the shaft.
    if (f.item != Item::None) {
        p.ellipse(x, 108, 5.5, 5);  // the hand holding it
        p.fill(f.skin);
    }
}

// Builds the body upwards in layers: cape collar, neck, chest, middle panel, neckline, shoulder
// trims and medallion. The head is drawn later and hides the top of the neck.
void drawRobe(Painter& p, const Figure& f) {
    cairo_t* cr = p.cr();
    if (f.highCollar) {  // a vampire's cape collar rising behind the head
        cairo_move_to(cr, 14, 96);
        cairo_curve_to(cr, 10, 70, 20, 48, 28, 40);
        cairo_line_to(cr, 40, 78);
        cairo_line_to(cr, 60, 78);
        cairo_line_to(cr, 72, 40);
        cairo_curve_to(cr, 80, 48, 90, 70, 86, 96);
        cairo_close_path(cr);
        p.fill(f.robeDark);
        // Inner lining of the left side; the shape after it is its mirror image about x = 50, so
        // 20 becomes 80 and 29 becomes 71. Change both together.
        cairo_move_to(cr, 20, 92);
        cairo_curve_to(cr, 18, 72, 24, 56, 29, 48);
        cairo_line_to(cr, 40, 80);
        cairo_close_path(cr);
        p.fill(f.robe);
        cairo_move_to(cr, 80, 92);
        cairo_curve_to(cr, 82, 72, 76, 56, 71, 48);
        cairo_line_to(cr, 60, 80);
        cairo_close_path(cr);
        p.fill(f.robe);
    }
    // Neck.
    roundedRect(cr, 43, 66, 14, 18, 4);
    // Slightly darker than the face, so the chin stands out. The neck runs from 66 to 84, with the
    // head covering it down to 74 and the chest from 81.
    p.fill(f.skin.darker(0.08));
    // Shoulders and chest.
    cairo_move_to(cr, 0, 130);
    // The side edges run down to 130, ten units below the bottom of the box, which keeps the lower
    // outline out of the picture.
    cairo_line_to(cr, 0, 108);
    cairo_curve_to(cr, 0, 92, 14, 84, 32, 81);
    cairo_line_to(cr, 68, 81);
    cairo_curve_to(cr, 86, 84, 100, 92, 100, 108);
    cairo_line_to(cr, 100, 130);
    cairo_close_path(cr);
    p.fill(f.robe);
    // A darker panel down the middle and the collar.
    cairo_move_to(cr, 38, 130);
    cairo_line_to(cr, 42, 88);
    cairo_line_to(cr, 58, 88);
    cairo_line_to(cr, 62, 130);
    cairo_close_path(cr);
    p.fill(f.robeDark);
    // The fur collar and the plain neckline in the else branch take the same place, so a figure
    // gets one or the other.
    if (f.ermine) {
        cairo_move_to(cr, 22, 84);
        cairo_curve_to(cr, 34, 80, 40, 96, 50, 100);
        cairo_curve_to(cr, 60, 96, 66, 80, 78, 84);
        cairo_curve_to(cr, 72, 94, 62, 106, 50, 108);
        cairo_curve_to(cr, 38, 106, 28, 94, 22, 84);
        cairo_close_path(cr);
        p.fill(Color::rgb(250, 250, 246));
        for (double sx : {33.0, 44.0, 56.0, 67.0}) {
            // The spots follow the sagging collar: the outer two start at y = 92, the inner two at
            // 98.
            cairo_move_to(cr, sx, 92 + (sx == 44.0 || sx == 56.0 ? 6 : 0));
            cairo_rel_line_to(cr, -1.5, 4);
            cairo_rel_line_to(cr, 3, 0);
            cairo_close_path(cr);
            fillColor(cr, Color::rgb(30, 30, 30));
        }
    } else {
        cairo_move_to(cr, 32, 81);
        cairo_line_to(cr, 50, 100);
        cairo_line_to(cr, 68, 81);
        cairo_line_to(cr, 62, 81);
        cairo_line_to(cr, 50, 93);
        cairo_line_to(cr, 38, 81);
        cairo_close_path(cr);
        p.fill(f.trim);
    }
    // Shoulder trims.
    for (double sx : {14.0, 86.0}) {
        p.ellipse(sx, 96, 9, 5);
        p.fill(f.trim);
    }
    // Medallion with the suit, so the picture names its suit even without the index.
    p.ellipse(50, 116, 9.5, 9.5);
    // A gold disc of radius 9.5 under a pale one of 7.2 leaves a rim of 2.3. The 11 unit suit box
    // starts at 44.5 and 110.5, which centres it on (50, 116).
    p.fill(f.gold);
    p.ellipse(50, 116, 7.2, 7.2);
    fillColor(cr, Color::rgb(255, 252, 240));
    paintSuit(cr, f.suit, {44.5, 110.5, 11, 11}, f.suitInk);
}

// Only long hair has a part behind the body. It reaches down to y = 96, but the chest, drawn next,
// covers it from about 81 between the shoulders.
void drawBackHair(Painter& p, const Figure& f) {
    cairo_t* cr = p.cr();
    if (f.hairStyle == Hair::Long) {
        cairo_move_to(cr, 30, 54);
        cairo_curve_to(cr, 26, 70, 24, 86, 30, 96);
        cairo_line_to(cr, 70, 96);
        cairo_curve_to(cr, 76, 86, 74, 70, 70, 54);
        cairo_curve_to(cr, 68, 30, 32, 30, 30, 54);
        cairo_close_path(cr);
        p.fill(f.hair);
    }
}

// Draws ears, head and features in that order. Left and right come from side = -1 and 1 around the
// middle at x = 50, so one offset serves both halves.
void drawFace(Painter& p, const Figure& f) {
    cairo_t* cr = p.cr();
    if (f.pointyEars) {
        for (int side : {-1, 1}) {
            // The ear starts 15 units from the middle, inside the head's half width of 17, so the
            // head drawn afterwards hides its base.
            cairo_move_to(cr, 50 + side * 15, 52);
            cairo_line_to(cr, 50 + side * 27, 40);
            cairo_line_to(cr, 50 + side * 16, 62);
            cairo_close_path(cr);
            p.fill(f.skin);
        }
    } else {
        for (int side : {-1, 1}) {
            p.ellipse(50 + side * 17, 56, 3.5, 5.5);
            p.fill(f.skin);
        }
    }
    // The head spans x 33 to 67 and y 34 to 74. Hair, beards and hats are shaped to these limits,
    // so moving it means moving them.
    p.ellipse(50, 54, 17, 20);
    p.fill(f.skin);
    // Eyes and brows.
    for (int side : {-1, 1}) {
        p.ellipse(50 + side * 6.5, 52, 2.1, f.flat ? 2.1 : 2.6);
        // Small features use a plain fill, because the outline from Painter::fill would swamp
        // shapes this size.
        fillColor(cr, f.eye);
        p.ellipse(50 + side * 6.0, 51.2, 0.7, 0.7);
        fillColor(cr, Color::rgb(255, 255, 255, 0.9));
        cairo_move_to(cr, 50 + side * 3.5, 46.5);
        cairo_curve_to(cr, 50 + side * 6, 45, 50 + side * 8.5, 45, 50 + side * 10, 46.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Brows take a darker shade of the hair colour, so they match even when a hat hides the
        // hair or the style is None.
        strokeColor(cr, f.hair.darker(0.3), 1.4);
        p.ellipse(50 + side * 10, 60, 3.2, 2.2);
        fillColor(cr, f.cheek);
    }
    // Nose and mouth.
    cairo_move_to(cr, 50, 54);
    cairo_line_to(cr, 48.5, 60);
    cairo_line_to(cr, 50.5, 60.5);
    strokeColor(cr, f.skin.darker(0.35), 1);
    cairo_move_to(cr, 45.5, 65);
    cairo_curve_to(cr, 48, 67.5, 52, 67.5, 54.5, 65);
    strokeColor(cr, Color::rgb(150, 50, 50), 1.4);
    if (f.fangs) {
        for (double fx : {47.5, 52.5}) {
            cairo_move_to(cr, fx - 1, 66.3);
            cairo_line_to(cr, fx, 69.5);
            cairo_line_to(cr, fx + 1, 66.3);
            cairo_close_path(cr);
            fillColor(cr, Color::rgb(255, 255, 255));
        }
    }
    if (f.glasses) {
        // The rims share the eyes' centres. Their inner edges lie at 50 - 1.9 and 50 + 1.9, so the
        // bridge from 47.6 to 52.4 overlaps both.
        for (int side : {-1, 1}) {
            p.ellipse(50 + side * 6.5, 52, 4.6, 4);
            strokeColor(cr, f.gold.darker(0.3), 1.1);
        }
        p.line(47.6, 51.5, 52.4, 51.5, f.gold.darker(0.3), 1.1);
    }
}

// Adds the hair that lies over the face, so it must follow drawFace. The big beard is independent
// of the hair style and is painted last.
void drawFrontHair(Painter& p, const Figure& f) {
    cairo_t* cr = p.cr();
    switch (f.hairStyle) {
    case Hair::Beard:
        // The inner edge dips to y = 69 at the middle, below the mouth, so the mouth stays visible
        // between beard and moustache.
        cairo_move_to(cr, 33, 54);
        cairo_curve_to(cr, 33, 74, 42, 84, 50, 86);
        cairo_curve_to(cr, 58, 84, 67, 74, 67, 54);
        cairo_curve_to(cr, 64, 64, 58, 69, 50, 69);
        cairo_curve_to(cr, 42, 69, 36, 64, 33, 54);
        cairo_close_path(cr);
        p.fill(f.hair);
        // Moustache.
        cairo_move_to(cr, 50, 62);
        cairo_curve_to(cr, 45, 60, 41, 62, 39, 66);
        cairo_curve_to(cr, 44, 65, 47, 65, 50, 64);
        cairo_curve_to(cr, 53, 65, 56, 65, 61, 66);
        cairo_curve_to(cr, 59, 62, 55, 60, 50, 62);
        cairo_close_path(cr);
        p.fill(f.hair.darker(0.1));
        [[fallthrough]];
    case Hair::Short:
        cairo_move_to(cr, 33, 52);
        cairo_curve_to(cr, 31, 34, 69, 34, 67, 52);
        cairo_curve_to(cr, 62, 44, 40, 42, 33, 52);
        cairo_close_path(cr);
        p.fill(f.hair);
        break;
    case Hair::Long:
        cairo_move_to(cr, 32, 56);
        cairo_curve_to(cr, 30, 32, 70, 32, 68, 56);
        cairo_curve_to(cr, 62, 42, 52, 40, 50, 46);
        // The two halves of the fringe meet at (50, 46), which makes a centre parting.
        cairo_curve_to(cr, 48, 40, 38, 42, 32, 56);
        cairo_close_path(cr);
        p.fill(f.hair);
        break;
    case Hair::Slick:
        cairo_move_to(cr, 32, 54);
        cairo_curve_to(cr, 30, 32, 70, 32, 68, 54);
        cairo_curve_to(cr, 64, 44, 56, 42, 50, 48);  // widow's peak
        cairo_curve_to(cr, 44, 42, 36, 44, 32, 54);
        cairo_close_path(cr);
        p.fill(f.hair);
        break;
    case Hair::None: break;
    }
    // Reaches from the cheeks at 56 to 106 on the chest, and uses fixed whites instead of the
    // figure's hair colour. The moustache is a shade greyer so that it stands out from the beard.
    if (f.bigBeard) {
        cairo_move_to(cr, 31, 56);
        cairo_curve_to(cr, 26, 80, 36, 102, 50, 106);
        cairo_curve_to(cr, 64, 102, 74, 80, 69, 56);
        cairo_curve_to(cr, 66, 66, 58, 70, 50, 70);
        cairo_curve_to(cr, 42, 70, 34, 66, 31, 56);
        cairo_close_path(cr);
        p.fill(Color::rgb(250, 250, 250));
        cairo_move_to(cr, 50, 62);
        cairo_curve_to(cr, 44, 59, 38, 62, 36, 67);
        cairo_curve_to(cr, 42, 66, 46, 66, 50, 64.5);
        cairo_curve_to(cr, 54, 66, 58, 66, 64, 67);
        cairo_curve_to(cr, 62, 62, 56, 59, 50, 62);
        cairo_close_path(cr);
        p.fill(Color::rgb(240, 240, 240));
    }
}

// A round stone of radius r that goes through Painter::fill, so it is shaded and outlined like the
// metal around it.
void jewel(Painter& p, double x, double y, double r, const Color& c) {
    p.ellipse(x, y, r, r);
    p.fill(c);
}

// Comes after the hair, so each hat covers the top of the head, which is at y = 34. Bands and
// brims are drawn after the hat body to cover its lower edge.
void drawHat(Painter& p, const Figure& f) {
    cairo_t* cr = p.cr();
    const Color ruby = Color::rgb(200, 30, 50), sapphire = Color::rgb(40, 90, 200);
    switch (f.hat) {
    case Hat::None: break;
    case Hat::Crown:
        cairo_move_to(cr, 30, 40);
        cairo_line_to(cr, 27, 16);
        cairo_line_to(cr, 38, 28);
        cairo_line_to(cr, 44, 11);
        cairo_line_to(cr, 50, 26);
        cairo_line_to(cr, 56, 11);
        cairo_line_to(cr, 62, 28);
        cairo_line_to(cr, 73, 16);
        cairo_line_to(cr, 70, 40);
        cairo_close_path(cr);
        p.fill(f.gold);
        roundedRect(cr, 29, 34, 42, 7, 2);
        p.fill(f.gold.darker(0.1));
        // Each ball sits one unit above its spike: the outer tips at 16 get 15, the inner ones at
        // 11 get 10.
        for (double jx : {27.0, 44.0, 56.0, 73.0})
            jewel(p, jx, jx == 27.0 || jx == 73.0 ? 15 : 10, 2.2, f.gold.lighter(0.4));
        jewel(p, 50, 37.5, 2.4, ruby);
        jewel(p, 39, 37.5, 1.8, sapphire);
        jewel(p, 61, 37.5, 1.8, sapphire);
        break;
    case Hat::Tiara:
        cairo_move_to(cr, 34, 40);
        cairo_curve_to(cr, 38, 30, 44, 28, 50, 19);
        cairo_curve_to(cr, 56, 28, 62, 30, 66, 40);
        cairo_curve_to(cr, 58, 36, 42, 36, 34, 40);
        cairo_close_path(cr);
        p.fill(f.gold);
        jewel(p, 50, 29, 3, ruby);
        jewel(p, 41, 34, 1.6, sapphire);
        jewel(p, 59, 34, 1.6, sapphire);
        break;
    case Hat::Cap:
        cairo_move_to(cr, 28, 44);
        cairo_curve_to(cr, 26, 26, 60, 20, 74, 34);
        cairo_curve_to(cr, 76, 40, 72, 44, 66, 43);
        cairo_curve_to(cr, 56, 38, 40, 38, 28, 44);
        cairo_close_path(cr);
        p.fill(f.robe);
        roundedRect(cr, 29, 40, 42, 5, 2);
        p.fill(f.trim);
        // Feather.
        cairo_move_to(cr, 64, 36);
        cairo_curve_to(cr, 78, 26, 86, 12, 84, 4);
        cairo_curve_to(cr, 80, 16, 72, 26, 62, 32);
        cairo_close_path(cr);
        p.fill(f.trim.lighter(0.3));
        break;
    case Hat::WizardCrown:
        cairo_move_to(cr, 31, 40);
        // The two spikes peak at x = 40 and 60 with y = 4, exactly where the small stones are set
        // below.
        cairo_line_to(cr, 31, 22);
        cairo_curve_to(cr, 36, 20, 38, 12, 40, 4);
        cairo_curve_to(cr, 42, 12, 46, 18, 50, 18);
        cairo_curve_to(cr, 54, 18, 58, 12, 60, 4);
        cairo_curve_to(cr, 62, 12, 64, 20, 69, 22);
        cairo_line_to(cr, 69, 40);
        cairo_close_path(cr);
        p.fill(f.gold);
        jewel(p, 50, 30, 4, f.robe.lighter(0.4));
        jewel(p, 40, 4, 2, f.gold.lighter(0.5));
        jewel(p, 60, 4, 2, f.gold.lighter(0.5));
        break;
    case Hat::Helmet:
        // The outer curve and a higher inner curve enclose only the shell, leaving the face open.
        // The nose guard then runs down the middle from 28 to 52, over the face.
        cairo_move_to(cr, 31, 52);
        cairo_curve_to(cr, 30, 26, 70, 26, 69, 52);
        cairo_line_to(cr, 64, 52);
        cairo_curve_to(cr, 62, 42, 38, 42, 36, 52);
        cairo_close_path(cr);
        p.fill(Color::rgb(180, 188, 200));
        roundedRect(cr, 48, 28, 4, 24, 1.5);
        p.fill(Color::rgb(150, 158, 170));
        // Plume.
        cairo_move_to(cr, 50, 30);
        cairo_curve_to(cr, 46, 14, 58, 4, 72, 8);
        cairo_curve_to(cr, 64, 12, 58, 20, 56, 30);
        cairo_close_path(cr);
        p.fill(f.robe.lighter(0.15));
        break;
    case Hat::WitchHat:
        cairo_move_to(cr, 36, 36);
        // The bent tip reaches y = -4, above the unit origin; the ten unit shift in drawFigure
        // makes room for it.
        cairo_curve_to(cr, 44, 24, 48, 10, 58, -4);
        cairo_curve_to(cr, 62, 0, 66, 2, 72, 4);
        cairo_curve_to(cr, 64, 8, 62, 22, 64, 36);
        cairo_close_path(cr);
        p.fill(f.robeDark);
        p.ellipse(50, 38, 30, 6);
        p.fill(f.robeDark.lighter(0.08));
        roundedRect(cr, 37, 31, 27, 5, 1);
        p.fill(f.trim);
        roundedRect(cr, 47, 30.5, 6, 6, 1);
        strokeColor(cr, f.gold, 1.3);
        break;
    case Hat::SantaHat:
        cairo_move_to(cr, 30, 40);
        cairo_curve_to(cr, 30, 18, 52, 6, 70, 12);
        cairo_curve_to(cr, 82, 16, 88, 28, 86, 40);
        cairo_curve_to(cr, 80, 28, 74, 26, 70, 30);
        cairo_line_to(cr, 70, 40);
        cairo_close_path(cr);
        p.fill(f.robe);
        roundedRect(cr, 27, 35, 46, 10, 5);
        p.fill(Color::rgb(250, 250, 250));
        // The bobble hangs at (86, 42), just below the end of the drooping tip at (86, 40), so the
        // two must move together.
        p.ellipse(86, 42, 6, 6);
        p.fill(Color::rgb(250, 250, 250));
        break;
    case Hat::ElfHat:
        cairo_move_to(cr, 31, 42);
        cairo_curve_to(cr, 34, 24, 50, 14, 60, 2);
        cairo_curve_to(cr, 62, 16, 68, 30, 69, 42);
        cairo_close_path(cr);
        p.fill(f.robe);
        roundedRect(cr, 29, 37, 42, 7, 3);
        p.fill(f.trim);
        p.ellipse(60, 3, 4, 4);
        p.fill(f.gold);
        break;
    case Hat::Bonnet:
        cairo_move_to(cr, 30, 50);
        cairo_curve_to(cr, 26, 26, 74, 26, 70, 50);
        cairo_curve_to(cr, 62, 42, 38, 42, 30, 50);
        cairo_close_path(cr);
        p.fill(Color::rgb(252, 252, 252));
        // Seven frills follow the upper half of an ellipse, since negative sines point up here.
        // The angles run from 1.05 to 1.95 pi; i = 3 gives 1.5 pi, the top at (50, 28).
        for (int i = 0; i < 7; ++i) {
            const double a = M_PI * (1.05 + i * 0.15);
            p.ellipse(50 + 22 * std::cos(a), 48 + 20 * std::sin(a), 3.5, 3.5);
            p.fill(Color::rgb(250, 250, 250));
        }
        roundedRect(cr, 32, 44, 36, 3, 1.5);
        p.fill(f.robe);
        break;
    case Hat::FlowerCrown:
        // The same scheme on a flatter arc: i = 3 lands at (50, 34), the top of the head. Even
        // blossoms are white and odd ones take a robe tint, so white is at both ends.
        for (int i = 0; i < 7; ++i) {
            const double a = M_PI * (1.08 + i * 0.14);
            paintBlossom(cr, 50 + 19 * std::cos(a), 46 + 12 * std::sin(a), 5.5,
                         i % 2 ? f.robe.lighter(0.45) : Color::rgb(255, 255, 255), f.gold);
        }
        break;
    case Hat::TopHat:
        roundedRect(cr, 36, 14, 28, 24, 2);
        p.fill(f.robeDark);
        roundedRect(cr, 36, 30, 28, 5, 1);
        p.fill(f.trim);
        p.ellipse(50, 38, 24, 4.5);
        p.fill(f.robeDark);
        break;
    }
}

// Replaces face, hair and hat together. The pumpkin is an SVG recoloured through its class names:
// the skin colour goes to ink, while the other classes have fixed colours.
void drawPumpkinHead(Painter& p, const Figure& f) {
    drawSvg(p.cr(), "pumpkin", {26, 30, 48, 42},
            ".ink{fill:" + f.skin.css() + "}.stem{fill:#4e6b1f}.shade{fill:#7a3300}.face{fill:#ffe08a}");
    // Straw hat.
    cairo_t* cr = p.cr();
    p.ellipse(50, 32, 30, 5);
    p.fill(Color::rgb(214, 170, 90));
    cairo_move_to(cr, 36, 32);
    cairo_curve_to(cr, 36, 14, 64, 14, 64, 32);
    cairo_close_path(cr);
    p.fill(Color::rgb(200, 156, 78));
    roundedRect(cr, 36, 26, 28, 4, 1);
    p.fill(f.robe);
}

void drawFigure(cairo_t* cr, const Box& box, const Figure& f) {
    // The smaller ratio keeps the proportions; the figure is then centred across the box and
    // stands on its bottom edge. In a 200 x 200 box, s is 200 / 130 = 1.54, the width 153.8, and
    // 23.1 units remain on each side.
    const double s = std::min(box.w / 100.0, box.h / 130.0);
    cairo_save(cr);
    cairo_translate(cr, box.x + (box.w - 100 * s) / 2, box.y + box.h - 130 * s);
    cairo_scale(cr, s, s);
    cairo_translate(cr, 0, 10);  // units run from y = -10 (hat tips) to 120
    Painter p(cr, f);
    // Round joins keep sharp corners, such as crown spikes, from growing long mitred outlines.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The order is back to front: rear hair under the robe, head over the neck, prop on top.
    // Swapping calls changes what hides what.
    drawBackHair(p, f);
    drawRobe(p, f);
    if (f.pumpkinHead) {
        drawPumpkinHead(p, f);
    } else {
        drawFace(p, f);
        drawFrontHair(p, f);
        drawHat(p, f);
    }
    drawItem(p, f);
    cairo_restore(cr);
}

// Who each court card is, theme by theme.
Figure cast(const Theme& theme, int rank, int suit) {
    // Fills in a complete default court first, and then lets the style override parts of it.
    // Classic, or a style name that matches no branch, keeps the defaults.
    const CourtDesign& c = theme.card.court;
    const bool red = isRed(suit);
    Figure f;
    f.suit = suit;
    f.suitInk = red ? theme.card.red : theme.card.black;
    f.gold = c.gold;
    f.skin = c.skin;
    f.hair = c.hair;
    // Red suits wear the primary colour with secondary trim, and black suits the reverse.
    f.robe = red ? c.primary : c.secondary;
    // Taken before the gold shift, so both suits of a colour share this dark shade. Hearts keep
    // the plain primary robe, for example, while diamonds get it mixed with 18% gold.
    f.robeDark = f.robe.darker(0.35);
    f.trim = red ? c.secondary : c.primary;
    // Suits of one colour still differ: clubs and diamonds take a shifted robe.
    if (suit == 0 || suit == 1) f.robe = f.robe.mix(c.gold, 0.18);
    const std::string& style = c.style;
    // Rank 13 is the king and 12 the queen; any other value is treated as the jack.
    f.hat = rank == 13 ? Hat::Crown : rank == 12 ? Hat::Tiara : Hat::Cap;
    f.hairStyle = rank == 13 ? Hair::Beard : rank == 12 ? Hair::Long : Hair::Short;
    f.item = rank == 13 ? Item::Sceptre : rank == 12 ? Item::Flower : Item::Sword;
    f.ermine = rank == 13;
    if (style == "modern") {
        // Painter::fill checks this flag first and returns before the gradient and the outline.
        f.flat = true;
        f.outline = 0;
    } else if (style == "fantasy") {
        f.hat = rank == 13 ? Hat::WizardCrown : rank == 12 ? Hat::Tiara : Hat::Helmet;
        f.item = rank == 13 ? Item::Staff : rank == 12 ? Item::Wand : Item::Sword;
        f.pointyEars = rank == 12;
        if (rank == 13) f.hair = Color::rgb(225, 225, 235);
        if (rank == 12) f.hair = Color::rgb(240, 214, 140);
        if (rank == 11) f.hair = Color::rgb(120, 70, 40);
    } else if (style == "halloween") {
        // The robe colours are fixed here, so between red and black only the trim and suit ink
        // change, and within a colour only the medallion's sign differs.
        if (rank == 13) {  // the count
            f.hat = Hat::None;
            f.hairStyle = Hair::Slick;
            f.fangs = true;
            f.highCollar = true;
            f.ermine = false;
            f.skin = Color::rgb(226, 226, 236);
            f.robe = Color::rgb(25, 18, 30);
            f.robeDark = Color::rgb(12, 8, 14);
            f.trim = red ? Color::rgb(190, 20, 40) : c.secondary.lighter(0.2);
            f.item = Item::None;
        } else if (rank == 12) {  // the witch
            // The hair style stays Long from the defaults, so the hair falls on both sides under
            // the hat.
            f.hat = Hat::WitchHat;
            f.skin = Color::rgb(196, 226, 170);
            f.hair = red ? Color::rgb(230, 90, 30) : Color::rgb(40, 20, 50);
            f.robe = red ? c.secondary.lighter(0.1) : Color::rgb(40, 30, 50);
            f.robeDark = red ? Color::rgb(28, 18, 40) : Color::rgb(20, 14, 26);
            f.trim = c.primary;
            f.item = Item::Wand;
        } else {  // the scarecrow
            f.pumpkinHead = true;
            // The skin colour tints the pumpkin, and the neck and hand follow it because they use
            // the same field.
            f.skin = c.primary;
            f.robe = red ? Color::rgb(150, 60, 40) : Color::rgb(70, 90, 50);
            f.robeDark = f.robe.darker(0.35);
            f.trim = Color::rgb(214, 170, 90);
            f.item = Item::Lantern;
        }
    } else if (style == "christmas") {
        if (rank == 13) {  // Santa
            f.hat = Hat::SantaHat;
            f.hairStyle = Hair::None;
            // With the hair style set to None, this beard is the only hair drawn; the brows still
            // use the theme's hair colour.
            f.bigBeard = true;
            f.robe = c.primary;
            f.robeDark = c.primary.darker(0.3);
            f.trim = Color::rgb(250, 250, 250);
            f.item = Item::None;
            f.ermine = false;
            // Kings of hearts and diamonds wear glasses, those of clubs and spades do not.
            f.glasses = red;
        } else if (rank == 12) {  // Mrs Claus
            f.hat = Hat::Bonnet;
            f.hairStyle = Hair::Long;
            f.hair = Color::rgb(236, 236, 240);
            // Assigned again from the theme colours, which drops the gold shift made above;
            // robeDark is recomputed to match.
            f.robe = red ? c.primary : c.secondary;
            f.robeDark = f.robe.darker(0.3);
            f.trim = Color::rgb(250, 250, 250);
            f.glasses = true;
            f.item = Item::None;
        } else {  // the elf
            f.hat = Hat::ElfHat;
            f.pointyEars = true;
            f.hair = Color::rgb(170, 90, 40);
            // Both colours wear the secondary robe with primary trim, so the suit shows in the
            // medallion alone.
            f.robe = c.secondary;
            f.robeDark = c.secondary.darker(0.3);
            f.trim = c.primary;
            f.item = Item::CandyCane;
        }
    } else if (style == "spring") {
        f.hat = rank == 13 ? Hat::Crown : rank == 12 ? Hat::FlowerCrown : Hat::FlowerCrown;
        f.item = rank == 13 ? Item::Sceptre : rank == 12 ? Item::Flower : Item::Flower;
        f.outline = 1.0;
        // Derived from the robe after the gold shift, so the outlines of clubs and diamonds shift
        // with it.
        f.outlineColor = f.robe.darker(0.55);
    }
    return f;
}

// The backing each theme puts behind its figure.
void frameBehind(Canvas& c, const Theme& theme, const Figure& f) {
    // Must run before the figure is drawn. A style without a branch here leaves the canvas
    // transparent.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const std::string& style = theme.card.court.style;
    if (style == "classic") {
        roundedRect(cr, 2, 2, w - 4, h - 4, 8);
        setVerticalGradient(cr, 0, h, f.gold.lighter(0.75), f.gold.lighter(0.45));
        cairo_fill(cr);
        // The fill used up the path, so the same rectangle is built again for its border.
        roundedRect(cr, 2, 2, w - 4, h - 4, 8);
        strokeColor(cr, f.gold.darker(0.3), 2);
        roundedRect(cr, 6, 6, w - 12, h - 12, 6);
        strokeColor(cr, f.robe.withAlpha(0.6), 1);
    } else if (style == "modern") {
        cairo_arc(cr, w / 2, h * 0.46, w * 0.42, 0, 2 * M_PI);
        fillColor(cr, f.robe.withAlpha(0.12));
    } else if (style == "fantasy") {
        // A gothic arch window.
        const double r = w / 2 - 4;
        cairo_move_to(cr, 4, h - 2);
        // The sides rise to y = r + 20, where the half circle takes over, so the top of the arch
        // is at y = 20. With w = 100, r is 46 and the sides end at 66.
        cairo_line_to(cr, 4, r + 20);
        cairo_arc(cr, w / 2, r + 20, r, M_PI, 2 * M_PI);
        cairo_line_to(cr, w - 4, h - 2);
        cairo_close_path(cr);
        // The arch is needed three times, for the fill and two strokes, and each of them clears
        // the current path.
        cairo_path_t* arch = cairo_copy_path(cr);
        setVerticalGradient(cr, 0, h, f.robe.lighter(0.55), f.robe.lighter(0.2));
        cairo_fill(cr);
        // The seed holds theme and suit but no rank, so the jack, queen and king of a suit share
        // it.
        Random rnd(theme.name + std::to_string(f.suit));
        for (int i = 0; i < 14; ++i)
            paintStar(cr, rnd.range(14, w - 14), rnd.range(24, h * 0.5), rnd.range(1.5, 3.5), 4, 0.4,
                      Color::rgb(255, 255, 255, 0.7));
        cairo_append_path(cr, arch);
        strokeColor(cr, f.gold.darker(0.25), 5);
        cairo_append_path(cr, arch);
        // A narrow light line on top of the wide dark one leaves dark edges on both sides, like a
        // moulding.
        strokeColor(cr, f.gold.lighter(0.3), 1.5);
        cairo_path_destroy(arch);
    } else if (style == "halloween") {
        setRadialGradient(cr, w / 2, h * 0.45, w * 0.5, theme.card.court.primary.withAlpha(0.45),
                          theme.card.court.primary.withAlpha(0));
        // Painting the whole canvas is enough, because the glow fades to zero alpha at radius w /
        // 2.
        cairo_paint(cr);
        cairo_arc(cr, w * 0.78, h * 0.16, w * 0.11, 0, 2 * M_PI);
        fillColor(cr, Color::rgb(255, 236, 170, 0.9));
        drawSvg(cr, "bat", {w * 0.06, h * 0.1, w * 0.26, w * 0.13}, ".ink{fill:#1d1028}");
    } else if (style == "christmas") {
        Random rnd(theme.name + "snow" + std::to_string(f.suit));
        setRadialGradient(cr, w / 2, h * 0.5, w * 0.55, Color::rgb(200, 230, 255, 0.55),
                          Color::rgb(200, 230, 255, 0));
        cairo_paint(cr);
        // Flakes are centred in the upper 55% of the picture, as the robe hides much of what lies
        // lower.
        for (int i = 0; i < 9; ++i)
            paintSnowflake(cr, rnd.range(10, w - 10), rnd.range(10, h * 0.55), rnd.range(4, 8),
                           Color::rgb(120, 170, 220, 0.7), 1.3);
    } else if (style == "spring") {
        cairo_arc(cr, w / 2, h * 0.45, w * 0.48, 0, 2 * M_PI);
        setVerticalGradient(cr, 0, h, Color::rgb(255, 236, 244), Color::rgb(220, 230, 255));
        cairo_fill(cr);
        cairo_arc(cr, w / 2, h * 0.45, w * 0.48, 0, 2 * M_PI);
        strokeColor(cr, theme.card.edge, 2);
        for (int i = 0; i < 6; ++i) {
            // The angles run from 0.75 to 2.25 pi, from lower left over the top to lower right.
            // The open quarter at the bottom is where the body crosses the ring.
            const double a = M_PI * (0.75 + i * 0.3);
            paintBlossom(cr, w / 2 + w * 0.48 * std::cos(a), h * 0.45 + w * 0.48 * std::sin(a), 8,
                         theme.card.edge.lighter(0.3), f.gold);
        }
    }
}

}  // namespace

// Resolves the figure, paints its backdrop, then picks a box and clip that fit the style. The
// boxes all end at the canvas bottom, so the body is cut off by the card picture's edge. The
// caller owns the returned canvas.
std::unique_ptr<Canvas> drawCourt(const Theme& theme, int rank, int suit) {
    const CourtDesign& c = theme.card.court;
    auto canvas = std::make_unique<Canvas>(c.width, c.height);
    const Figure f = cast(theme, rank, suit);
    frameBehind(*canvas, theme, f);
    cairo_t* cr = canvas->cr();
    const double w = c.width, h = c.height;
    Box box{0, 0, w, h};
    if (c.style == "classic") {
        // The clip keeps robe and prop inside the rounded frame; the restore removes it again
        // before the border is stroked.
        cairo_save(cr);
        roundedRect(cr, 3, 3, w - 6, h - 6, 7);
        cairo_clip(cr);
        box = {8, 6, w - 16, h - 6};
        drawFigure(cr, box, f);
        cairo_restore(cr);
        // The same border as in frameBehind, drawn again because the figure may have covered its
        // inner edge.
        roundedRect(cr, 2, 2, w - 4, h - 4, 8);
        strokeColor(cr, f.gold.darker(0.3), 2);
        return canvas;
    }
    if (c.style == "fantasy")
        box = {10, 40, w - 20, h - 40};
    else if (c.style == "spring") {
        cairo_save(cr);
        cairo_arc(cr, w / 2, h * 0.45, w * 0.48 - 1, 0, 2 * M_PI);
        // The clip is the disc joined with everything below its centre: the head stays inside the
        // ring, while the shoulders may spread to full width. The radius is one less than the
        // ring's, which matches the inner edge of its 2 pixel stroke.
        cairo_rectangle(cr, 0, h * 0.45, w, h);
        cairo_clip(cr);
        drawFigure(cr, {6, 10, w - 12, h - 10}, f);
        cairo_restore(cr);
        return canvas;
    } else
        box = {2, 4, w - 4, h - 4};
    drawFigure(cr, box, f);
    return canvas;
}

}  // namespace assetgen
