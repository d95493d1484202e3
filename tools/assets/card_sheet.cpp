/*
 * Draws the named frames of one theme's card sheet, arranges some of them into a fanned hand, and
 * writes a packed sheet plus a separate thumbnail PNG. The fan is composed from the frame map
 * alone, so the frames must exist before it is drawn; its large version then joins the same map
 * before the sheet is written. The map owns its canvases and the fan only borrows them.
 */
#include "card_sheet.h"

#include <algorithm>
#include <cmath>

#include "card_compose.h"
#include "card_parts.h"
#include "court_figures.h"
#include "sprite_sheet.h"

namespace assetgen {

FrameSet drawCardFrames(const Recipes& r, const Theme& theme) {
    FrameSet f;
    const CardMetrics& m = r.card;
    f["card_front"] = drawCardFront(theme, m);
    f["card_back"] = drawCardBack(theme, m);
    f["card_glow"] = drawCardGlow(theme, m);
    f["waste_empty"] = drawPlaceholder(theme, m, Placeholder::WasteEmpty);
    f["card_block"] = drawPlaceholder(theme, m, Placeholder::CardBlock);
    f["foundation_empty"] = drawPlaceholder(theme, m, Placeholder::FoundationEmpty);
    f["column_empty"] = drawPlaceholder(theme, m, Placeholder::ColumnEmpty);
    for (int rank = 1; rank <= 13; ++rank) {
        // Each rank is stored once per colour, so rank 13 goes in under two keys, red_ and black_
        // plus its name.
        f[std::string("red_") + rankName(rank)] = drawRank(theme, m, rank, true);
        f[std::string("black_") + rankName(rank)] = drawRank(theme, m, rank, false);
    }
    for (int suit = 0; suit < 4; ++suit) {
        f[suitName(suit)] = drawSmallSuit(theme, m, suit);
        f[std::string(suitName(suit)) + "_large"] = drawLargeSuit(theme, m, suit);
        for (int rank = 11; rank <= 13; ++rank)
            f[std::string(rankName(rank)) + "_" + suitName(suit)] = drawCourt(theme, rank, suit);
    }
    return f;
}

std::unique_ptr<Canvas> drawCardFan(const FrameSet& frames, const std::string& theme, int width, int height,
                                    int count) {
    auto lookup = [&](const std::string& name) -> const Canvas* {
        auto it = frames.find(name);
        return it == frames.end() ? nullptr : it->second.get();
    };
    // A back, then the ace of spades, king of hearts, queen of clubs and jack
    // of diamonds; a hand of two is the back and the king, which tell a theme
    // apart even small.
    const int suits[] = {3, 2, 1, 0};
    const int ranks[] = {1, 13, 12, 11};
    // With two cards the only face is i = 1, and index 1 - 1 + 1 = 1 picks the king; with five, i
    // = 1 to 4 reads indexes 0 to 3.
    const int firstFace = count == 2 ? 1 : 0;
    auto fan = std::make_unique<Canvas>(width, height);
    const Canvas* back = lookup("card_back");
    // Without a back there is no card size to lay out, so the caller gets an empty canvas rather
    // than null.
    if (!back) return fan;
    const double cw = back->width(), ch = back->height();
    const int n = std::clamp(count, 2, 5);
    const double step = n == 2 ? 0.42 : 0.24,
                 pivot = 1.9;  // radians between cards; pivot below the cards, in card heights
    // Bounding box of the hand at scale 1 around the pivot, so it can be fitted exactly.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    // Angles spread evenly about zero: five cards stand at -0.48, -0.24, 0, 0.24 and 0.48 radians,
    // two at -0.21 and 0.21.
    for (int i = 0; i < n; ++i) {
        const double a = (i - (n - 1) / 2.0) * step;
        for (double cx : {-cw / 2, cw / 2})
            for (double cy : {-ch * (1 + pivot), -ch * pivot}) {
                const double x = cx * std::cos(a) - cy * std::sin(a), y = cx * std::sin(a) + cy * std::cos(a);
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    const double s = 0.96 * std::min(width / (x1 - x0), height / (y1 - y0));
    const double px = width / 2.0 - (x0 + x1) / 2 * s, py = height / 2.0 - (y0 + y1) / 2 * s;
    Canvas cards(width, height);
    cairo_t* cr = cards.cr();
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<Canvas> face;
        const Canvas* card = back;
        if (i > 0) {
            face = composeFaceUp(lookup, theme, suits[i - 1 + firstFace], ranks[i - 1 + firstFace]);
            if (face) card = face.get();
        }
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, (i - (n - 1) / 2.0) * step);
        // Cairo applies the latest transform to points first: the card is scaled, lifted above the
        // pivot, turned, then placed, which matches the bounding box computed above.
        cairo_translate(cr, -cw * s / 2, -ch * s * (1 + pivot));
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, card->surface(), 0, 0);
        // The filter belongs to the current source pattern, so it must be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // One soft shadow under the whole hand.
    Canvas shadow(width, height);
    cairo_set_source_rgba(shadow.cr(), 0, 0, 0, 0.45);
    // Black is painted through the alpha of the finished hand, so overlapping cards cast no shadow
    // on each other. At height 440 the drop is 5.28 pixels and the blur argument 3.
    cairo_mask_surface(shadow.cr(), cards.surface(), 0, std::max(2.0, height * 0.012));
    shadow.blur(std::max(1, height / 120));
    fan->paint(shadow, 0, 0);
    fan->paint(cards, 0, 0);
    return fan;
}

bool buildCardSheet(const Recipes& r, const Theme& theme, const std::string& outDir, std::string& error) {
    FrameSet frames = drawCardFrames(r, theme);
    frames["bigcards"] = drawCardFan(frames, theme.name, 600, 440);
    if (!writeSheet(outDir, "cards_" + theme.name, frames, 2048, error)) return false;
    auto thumb = drawCardFan(frames, theme.name, r.thumbnailSize[0], r.thumbnailSize[1], 2);
    if (!thumb->writePng(outDir + "/cardthumb_" + theme.name + ".png")) {
        error = "cannot write cardthumb_" + theme.name + ".png";
        return false;
    }
    return true;
}

}  // namespace assetgen
