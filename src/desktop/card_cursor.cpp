/*
 * Moves a spot over the table and turns it into a card, a frame or a drop point. Each call reads
 * the piles from the game again, and the spot holds only indices, so fit() has to follow a change
 * of the table. step() walks the cards inside a column first and then picks another pile by its
 * position.
 */
#include "desktop/card_cursor.h"

#include "game/solitaire.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Moving across, a pile a little off the line is still nearer than one far
// along it: distances across the direction count this many times.
constexpr float kAcrossWeight = 2.0f;

}  // namespace

// Any code other than the three named reads as a column.
const char* CardCursor::kindName(int kind) {
    switch (kind) {
    case Card::kStock: return "stock";
    case Card::kWaste: return "waste";
    case Card::kFoundation: return "foundation";
    default: return "column";
    }
}

// The lowest face-up card of the column, or -1 when it is empty or wholly face down.
int CardCursor::firstFaceUp(const Solitaire& game, int column) const {
    const auto& cards = game.getColumn(column);
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i]->getFlipped()) return static_cast<int>(i);
    return -1;
}

void CardCursor::fit(const Solitaire& game) {
    if (spot_.kind != Card::kTableau) {
        spot_.place = -1;
        return;
    }
    const int size = static_cast<int>(game.getColumn(spot_.index).size());
    // The card pointed at is gone, so the spot falls back to the column's top card.
    if (spot_.place >= size) spot_.place = -1;
    if (spot_.place >= 0 && spot_.place < firstFaceUp(game, spot_.index))
        spot_.place = firstFaceUp(game, spot_.index);
}

Card* CardCursor::card(const Solitaire& game) const {
    switch (spot_.kind) {
    case Card::kWaste: return game.getWaste().empty() ? nullptr : game.getWaste().back();
    case Card::kFoundation: {
        const auto& f = game.getFoundation(spot_.index);
        return f.empty() ? nullptr : f.back();
    }
    case Card::kTableau: {
        const auto& c = game.getColumn(spot_.index);
        if (c.empty()) return nullptr;
        // Both -1 and a place past the end mean the top card, so a spot that has not been fitted
        // yet does not index outside the column.
        Card* card = spot_.place < 0 || spot_.place >= static_cast<int>(c.size()) ? c.back() : c[spot_.place];
        return card->getFlipped() ? card : nullptr;
    }
    default: return nullptr;
    }
}

engine::Vec2 CardCursor::pileAnchor(const Solitaire& game, const CursorSpot& s) const {
    switch (s.kind) {
    case Card::kStock: return game.getStockPosition();
    case Card::kWaste:
        // The waste fans out: its top card is the one in play.
        return game.getWaste().empty() ? game.getWastePosition()
                                       : game.getWaste().back()->getRestingPosition();
    case Card::kFoundation: return game.foundationPosition(s.index);
    default: return game.columnBase(s.index);
    }
}

void CardCursor::step(const Solitaire& game, Direction d, bool piles) {
    // Up and down first walk the face-up cards of a column.
    if (!piles && spot_.kind == Card::kTableau && (d == Direction::Up || d == Direction::Down)) {
        const auto& cards = game.getColumn(spot_.index);
        const int size = static_cast<int>(cards.size());
        const int first = firstFaceUp(game, spot_.index);
        // Turns -1 into a real place: the top card of a column of 7 is place 6.
        const int place = spot_.place < 0 ? size - 1 : spot_.place;
        // Places count from the bottom card, so Up lowers the place. With 7 cards and the first
        // face-up one at 4, Up goes from 6 to 5 to 4; the next press finds no lower open card and
        // goes on to the search for a pile.
        if (first >= 0 && d == Direction::Up && place > first) {
            spot_.place = place - 1;
            return;
        }
        if (first >= 0 && d == Direction::Down && place < size - 1) {
            spot_.place = place + 1;
            return;
        }
    }

    std::vector<CursorSpot> candidates;
    // A carried run cannot be put on the stock or the waste, so they are left out then.
    if (!piles) {
        candidates.push_back({Card::kStock, 0, -1});
        candidates.push_back({Card::kWaste, 0, -1});
    }
    for (int i = 0; i < kFoundations; ++i) candidates.push_back({Card::kFoundation, i, -1});
    for (int i = 0; i < kColumns; ++i) candidates.push_back({Card::kTableau, i, -1});

    const engine::Vec2 from = pileAnchor(game, spot_);
    const engine::Vec2 dir = d == Direction::Up     ? engine::Vec2(0, 1)
                             : d == Direction::Down ? engine::Vec2(0, -1)
                             : d == Direction::Left ? engine::Vec2(-1, 0)
                                                    : engine::Vec2(1, 0);
    // A pile must lie at least a quarter of a card's width ahead to count: 20 points for a card 80
    // wide. Piles that stand almost level are thus not taken as lying in that direction.
    const float least = game.getCardSize().width * 0.25f;
    const CursorSpot* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const CursorSpot& c : candidates) {
        if (c.kind == spot_.kind && c.index == spot_.index) continue;
        const engine::Vec2 delta = pileAnchor(game, c) - from;
        const float along = delta.x * dir.x + delta.y * dir.y;
        if (along < least) continue;
        const float across = std::fabs(delta.x * dir.y - delta.y * dir.x);
        // A pile 100 ahead and 30 across scores 160 and loses to one 150 straight ahead. On a tie
        // the earlier candidate stays.
        const float score = along + kAcrossWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (!best) return;
    // Copies the candidate, since best points into a list that ends with this call.
    spot_ = *best;
    // Coming down into a column starts at its first open card.
    if (!piles && spot_.kind == Card::kTableau && d == Direction::Down) {
        // An empty column gives -1, which is also the value for its top card, so no special case
        // is needed.
        const int first = firstFaceUp(game, spot_.index);
        spot_.place = first;
    }
}

engine::Rect CardCursor::frame(const Solitaire& game) const {
    const engine::Size size = game.getCardSize();
    auto around = [&](engine::Vec2 centre) {
        return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    };
    if (spot_.kind == Card::kTableau) {
        const auto& cards = game.getColumn(spot_.index);
        if (cards.empty()) return around(game.columnBase(spot_.index));
        Card* low = card(game);
        // card() gives null for a face-down card; the frame then goes round the column's top card.
        if (!low) low = cards.back();
        // Follows the links to the last card lying on this one, so the frame takes in the whole
        // run.
        Card* top = low;
        while (top->getNext()) top = top->getNext();
        const engine::Vec2 a = low->getPosition(), b = top->getPosition();
        // Minimum and maximum are taken on both axes, so the rectangle holds whichever way the run
        // spreads.
        const float left = std::min(a.x, b.x) - size.width / 2, right = std::max(a.x, b.x) + size.width / 2;
        const float upper = std::max(a.y, b.y) + size.height / 2,
                    lower = std::min(a.y, b.y) - size.height / 2;
        return engine::Rect(left, lower, right - left, upper - lower);
    }
    if (Card* c = card(game)) return around(c->getPosition());
    return around(pileAnchor(game, spot_));
}

// Any kind other than a foundation is read as a column, so the spot must be on one of these two.
engine::Vec2 CardCursor::dropPoint(const Solitaire& game) const {
    if (spot_.kind == Card::kFoundation) return game.foundationPosition(spot_.index);
    const auto& cards = game.getColumn(spot_.index);
    const engine::Vec2 base = game.columnBase(spot_.index);
    // Drops on a column count only below the tableau's top line.
    if (cards.empty()) return {base.x, base.y - game.getCardSize().height * 0.25f};
    const engine::Vec2 top = cards.back()->getRestingPosition();
    // One face-up step below the top card, where the next card would lie: a top card at y 300 with
    // an offset of 40 gives 260.
    return {base.x, top.y - game.getCardFaceUpOffset()};
}
