/*
 * Stacks the frames of a card sheet into one face-up card: blank front, corner rank, small suit,
 * then the centre picture. The frames come through the caller's lookup by name, and a missing one
 * makes the whole composition return null before anything is drawn. Sizes are measured across the
 * full set of ranks and suits first, so the corner marks line up alike on every card. Positions
 * are worked out bottom-up and flipped to cairo's top-down axis only when a frame is painted.
 */
#include "card_compose.h"

#include <algorithm>
#include <cmath>

#include "card_parts.h"

namespace assetgen {

// Only black rank frames are measured, since drawRank sizes red and black alike. Frames the lookup
// lacks are skipped, so an empty sheet yields zeros.
CardFaceMetrics measureCardFaces(const FrameLookup& frames) {
    CardFaceMetrics m;
    for (int rank = 1; rank <= 13; ++rank) {
        if (const Canvas* c = frames(std::string("black_") + rankName(rank))) {
            m.maxRankWidth = std::max(m.maxRankWidth, c->width());
            m.maxHeight = std::max(m.maxHeight, c->height());
        }
    }
    for (int suit = 0; suit < 4; ++suit) {
        if (const Canvas* c = frames(suitName(suit))) {
            m.maxSuitWidth = std::max(m.maxSuitWidth, c->width());
            m.maxHeight = std::max(m.maxHeight, c->height());
        }
    }
    return m;
}

Placement centrePlacement(const std::string& theme, int rank, double W, double H, double w, double h,
                          double rankH, double ppp) {
    if (rank >= 11) {
        if (theme == "classic") return {W / 2, H / 2, 1};
        if (theme == "modern") return {W / 2, 2 * ppp + h * 0.5, 0.9};
        // Half of the picture's half-scaled size, so it sits flush in the bottom-right corner.
        if (theme == "fantasy") return {W - w * 0.5 * 0.5, h * 0.5 * 0.5, 0.5};
        if (theme == "christmas" || theme == "halloween") return {W / 2, h * 0.68 * 0.5, 0.68};
    }
    return {W / 2, (H - rankH) * 0.5, 0.9};
}

namespace {
// Draws src centred at (cx, cy) given bottom-up, scaled by s.
void place(Canvas& card, const Canvas& src, double cx, double cyUp, double s) {
    const double cy = card.height() - cyUp;
    card.paint(src, cx - src.width() * s / 2, cy - src.height() * s / 2, s);
}
}  // namespace

std::unique_ptr<Canvas> composeFaceUp(const FrameLookup& frames, const std::string& theme, int suit, int rank,
                                      double ppp) {
    const Canvas* front = frames("card_front");
    const std::string colour = isRed(suit) ? "red_" : "black_";
    const Canvas* rankFrame = frames(colour + rankName(rank));
    const Canvas* suitFrame = frames(suitName(suit));
    const Canvas* picture = rank <= 10 ? frames(std::string(suitName(suit)) + "_large")
                                       : frames(std::string(rankName(rank)) + "_" + suitName(suit));
    if (rank > 10 && !picture) picture = frames(colour + rankName(rank) + "_portrait");
    if (!front || !rankFrame || !suitFrame || !picture) return nullptr;

    const CardFaceMetrics m = measureCardFaces(frames);
    auto card = std::make_unique<Canvas>(front->width(), front->height());
    card->paint(*front, 0, 0);
    const double W = front->width(), H = front->height();
    const double rankH = rankFrame->height();
    // Boundary between the rank and suit columns, placed so the pair is centred. With widths 50
    // and 40 on a 160 card it is 85: the rank centres on 60, the suit on 105, and together they
    // span 35 to 125.
    const double d = std::floor((m.maxRankWidth - m.maxSuitWidth) * 0.5 + W * 0.5);
    const double y = H - (8 * ppp + rankH * 0.5);
    // Same order as the game adds them: rank, suit, then the centre picture on top.
    place(*card, *rankFrame, d - m.maxRankWidth * 0.5, y, 0.9);
    place(*card, *suitFrame, d + m.maxSuitWidth * 0.5, y, suit == 0 ? 1.0 : 0.9);
    const Placement at = centrePlacement(theme, rank, W, H, picture->width(), picture->height(), rankH, ppp);
    place(*card, *picture, at.x, at.y, at.scale);
    return card;
}

}  // namespace assetgen
