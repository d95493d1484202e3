/*
 * Carries out card moves and keeps three things in step: the card ids in table_, the previous and
 * next links between cards, and the sprites. tapCard picks a destination, moveCardToFoundation or
 * moveCardToColumn changes the piles, score and undo history, and move brings the sprite over. A
 * column move needs linkOnto first, whereas a foundation move relinks its card itself. Dry runs go
 * through the same checks but leave piles, links and records as they are.
 */
#include "game/solitaire.h"

#include "records/header.h"
#include "records/settings.h"
#include "sound/facade/dnsound_manager.h"
#include "table/move_rules.h"
#include "table/score_deltas.h"

#include <algorithm>

namespace {

int scoring() { return Settings::getInstance()->getScoring(); }

// An empty score means that the move changes no points, and the header is left alone.
void report(Header& header, const std::optional<table::ScoreReport>& score) {
    if (score) header.updateScore(score->delta, score->shown);
}

}  // namespace

bool Solitaire::columnAccepts(int column, Card* card) const {
    return table_.columnAccepts(column, card->generateID());
}

bool Solitaire::foundationAccepts(int foundation, Card* card) const {
    return table_.foundationAccepts(foundation, card->generateID());
}

// Must run before moveCardToColumn: once the card is in the column's pile, topOf would return the
// card itself and link it to itself. An empty column leaves it without a previous card. The cards
// lying on this one keep their links.
void Solitaire::linkOnto(Card* card, int column) {
    if (Card* below = card->getPrevious()) below->setNext(nullptr);
    Card* top = topOf(table_.columns[column]);
    card->setPrevious(top);
    if (top) top->setNext(card);
}

void Solitaire::move(Card* card, int index, int kind, bool instant) {
    // The remembered hint belongs to the table before this move.
    lastHintedCard_ = nullptr;
    moveAvailable_ = true;
    if (card->getNumberOfRunningActions() > 0) {
        card->stopAllActions();
        card->setPosition(card->getDestination());
    }
    // The location still names the old pile here. The callers below have already taken the card
    // out of the waste, so the fan closes up without it.
    if (card->getLocation() == Card::kWaste && kind != Card::kStock) updateFlipPile(true);
    // In a run only the last card has no next, so the old column is spread again once, after the
    // whole run has left it. This needs the old column number, which is why setColNum follows.
    if (card->getLocation() == Card::kTableau && !card->getNext()) {
        int c = card->getColNum();
        if (c >= 0 && c < kColumns && !table_.columns[c].empty()) squishColumn(topOf(table_.columns[c]));
    }
    if (kind == Card::kTableau) card->setColNum(index);
    // The caller must have stored the new depth in the old z-order beforehand.
    card->setLocalZOrder(card->getOldZOrder());
    card->setLocation(kind);

    engine::Vec2 to;
    switch (kind) {
    case Card::kFoundation: to = foundationPosition(index); break;
    case Card::kTableau:
        // Measured from the destination of the card below, which holds even while that card is
        // still flying. With an offset of 30, a run landing on a face-up card at 600 goes to 570,
        // 540 and so on.
        if (Card* below = card->getPrevious())
            to = below->getDestination() - engine::Vec2(0, below->getFlipped() ? faceUpOffset_ : 0);
        else
            to = columnBase(index);
        break;
    case Card::kStock: to = {stockX_, stockY_}; break;
    default: to = {wasteX_, wasteY()}; break;
    }
    card->setDestination(to);

    if (!Settings::getInstance()->getAnimateMove() || instant) {
        card->setPosition(to);
        card->setRestingPosition(to);
        // squishColumn reads real positions, so here it is called only where the card has already
        // arrived.
        squishColumn(card);
    } else {
        animateTo(card, to, autoWinMode_ == kAutoWinRunning ? 0.2f : 0.1f);
    }
}

void Solitaire::moveCardToColumn(Card* card, int column, bool instant) {
    Move record;
    // Score and place are noted before anything changes. A column of four cards gives place 4, the
    // index that the first arriving card will take.
    record.scoreBefore = header_->getScore();
    record.to = {table::PileKind::Column, column, static_cast<int>(table_.columns[column].size())};
    int sourceColumn = -1, sourcePlace = 0;
    // Onto the column, at the depth of its place there (1-based).
    auto land = [&](Card* c) {
        table_.put({table::PileKind::Column, column}, {c->generateID()});
        c->setOldZOrder(static_cast<int>(table_.columns[column].size()));
        move(c, column, Card::kTableau, instant);
    };

    for (int c = 0; c < kColumns && sourceColumn < 0; ++c) {
        int k = placeOf(table_.columns[c], card);
        if (k < 0) continue;
        sourceColumn = c;
        sourcePlace = k;
        record.from = {table::PileKind::Column, c, k};
        // The card takes its run along, bottom card first.
        for (int id : table_.take({table::PileKind::Column, c}, k)) {
            Card* moving = cardOf(id);
            if (moving->getNumberOfRunningActions() > 0) {
                moving->stopAllActions();
                if (moving->getOldZOrder() != 0) moving->setLocalZOrder(moving->getOldZOrder());
                moving->setPosition(moving->getRestingPosition());
            }
            land(moving);
        }
    }
    // Not in a column, so a single card comes from a foundation or else the waste, and no column
    // card needs turning over.
    if (sourceColumn < 0) {
        bool fromFoundation = false;
        for (int f = 0; f < kFoundations; ++f) {
            int k = placeOf(table_.foundations[f], card);
            if (k < 0) continue;
            fromFoundation = true;
            record.from = {table::PileKind::Foundation, f, k};
            table_.foundations[f].erase(table_.foundations[f].begin() + k);
            land(card);
            report(*header_,
                   table::placementScore(scoring(), table::PileKind::Foundation, table::PileKind::Column));
            break;
        }
        if (!fromFoundation) {
            int k = placeOf(table_.waste, card);
            // placeOf is negative for a card it does not find; the record then holds place 0 and
            // nothing is erased.
            record.from = {table::PileKind::Waste, 0, std::max(k, 0)};
            if (k >= 0) table_.waste.erase(table_.waste.begin() + k);
            land(card);
            report(*header_,
                   table::placementScore(scoring(), table::PileKind::Waste, table::PileKind::Column));
        }
    }

    // Recorded before the turn-over, so the history holds the two in the order they happened.
    recordMove(record);

    const int turned = sourceColumn >= 0 ? table_.turnOverTop(sourceColumn) : table::kNoCard;
    if (turned != table::kNoCard) {
        report(*header_, table::turnOverScore(scoring(), table::PileKind::Column));
        cardOf(turned)->flip(true);
        Move turnOver;
        // A turn-over moves nothing, so both ends are the same place and special tells it apart. A
        // run taken from place 3 uncovers place 2.
        turnOver.to = turnOver.from = {table::PileKind::Column, sourceColumn, sourcePlace - 1};
        turnOver.scoreBefore = header_->getScore();
        turnOver.special = true;
        recordMove(turnOver);
    }
    // Counted (and saved) once the table and its undo records are complete.
    header_->updateMoves(1, true);
}

bool Solitaire::moveCardToFoundation(Card* card, int foundation, bool dryRun, bool instant, bool sound) {
    // A card with others lying on it cannot go up.
    if (card->getNext()) return false;
    // Taken before any points are reported, since the undo record is only filled in further down.
    const int scoreBefore = header_->getScore();
    // The first foundation that takes the card, as a tap picks it, or the one asked for.
    const int i = foundation == -1 ? table_.foundationFor(card->generateID())
                                   : (foundationAccepts(foundation, card) ? foundation : -1);
    if (i < 0) return false;

    // The source is looked up in columns, then foundations, then the waste. A move between two
    // foundations reports no score.
    Position from;
    bool found = false;
    for (int c = 0; c < kColumns && !found; ++c) {
        int k = placeOf(table_.columns[c], card);
        if (k < 0) continue;
        found = true;
        from = {table::PileKind::Column, c, k};
        if (!dryRun) {
            table_.columns[c].erase(table_.columns[c].begin() + k);
            report(*header_,
                   table::placementScore(scoring(), table::PileKind::Column, table::PileKind::Foundation));
        }
    }
    for (int f = 0; f < kFoundations && !found; ++f) {
        int k = placeOf(table_.foundations[f], card);
        if (k < 0) continue;
        found = true;
        from = {table::PileKind::Foundation, f, k};
        if (!dryRun) table_.foundations[f].erase(table_.foundations[f].begin() + k);
    }
    if (!found) {
        int k = placeOf(table_.waste, card);
        from = {table::PileKind::Waste, 0, std::max(k, 0)};
        if (!dryRun && k >= 0) {
            table_.waste.erase(table_.waste.begin() + k);
            report(*header_,
                   table::placementScore(scoring(), table::PileKind::Waste, table::PileKind::Foundation));
        }
    }

    if (dryRun) {
        if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
        checkVictory();
        return true;
    }

    // Read before the card is put on the pile, when the top is still the card that it will be
    // linked to.
    Card* oldTop = topOf(table_.foundations[i]);
    table_.put({table::PileKind::Foundation, i}, {card->generateID()});
    const int size = static_cast<int>(table_.foundations[i].size());
    // Depths count from 1 and places from 0: the third card gets depth 3 and place 2. The old
    // z-order is set before move, which copies it back to the sprite.
    card->setLocalZOrder(size);
    card->setOldZOrder(size);
    Move record;
    record.to = {table::PileKind::Foundation, i, size - 1};
    record.from = from;
    record.scoreBefore = scoreBefore;
    recordMove(record);
    move(card, i, Card::kFoundation, instant);

    // The previous link still points at the old neighbour here, so this has to come before
    // setPrevious below.
    if (Card* uncovered = card->getPrevious()) {
        uncovered->setNext(nullptr);
        if (!uncovered->getFlipped()) {
            Move turnOver;
            turnOver.to = turnOver.from = {table::PileKind::Column, from.index, from.place - 1};
            turnOver.scoreBefore = header_->getScore();
            turnOver.special = true;
            recordMove(turnOver);
            report(*header_, table::turnOverScore(scoring(), table::PileKind::Foundation));
            if (from.pile == table::PileKind::Column) table_.turnOverTop(from.index);
            uncovered->flip(true);
        }
    }
    card->setPrevious(oldTop);
    if (oldTop) oldTop->setNext(card);

    // Counted (and saved) once the table and its undo records are complete.
    header_->updateMoves(1, true);
    if (sound) DNSoundManager::getInstance()->play(card->getNumber() == 1 ? 9 : 4);
    checkVictory();
    return true;
}

bool Solitaire::tapCard(Card* card, bool dryRun, bool sound) {
    removeGlow();
    if (currState_ != kGame) return false;
    if (card->getLocation() == Card::kWaste && topOf(table_.waste) != card) return false;
    lastHintedCard_ = nullptr;

    // Foundations come first, then the leftmost column that accepts the card. A card with others
    // on it is refused here and can only go to a column, taking its run along.
    bool moved = moveCardToFoundation(card, -1, dryRun, false, sound);
    if (!moved) {
        for (int i = 0; i < kColumns && !moved; ++i) {
            if (!columnAccepts(i, card)) continue;
            if (!dryRun) {
                // The link comes first because move reads the previous card to find the landing
                // place.
                linkOnto(card, i);
                moveCardToColumn(card, i, false);
                DNSoundManager::getInstance()->play(GameSound::kCardPlace);
                moved = true;
            } else {
                // A king already at the bottom of a column gains nothing from an empty one.
                if (table_.columns[i].empty() && !card->getPrevious() &&
                    card->getLocation() == Card::kTableau)
                    continue;
                if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
                moved = true;
            }
        }
        if (!moved) {
            // A refused tap gets the dark veil; a dry run shows nothing.
            if (!dryRun) addGlowToCard(card, false);
            return false;
        }
    }
    if (Settings::getInstance()->getHighlightOn()) addGlowToCard(card, true);
    return true;
}

void Solitaire::checkVictory() {
    // One foundation short of a full suit ends the check, so the state changes only when all are
    // complete.
    for (const auto& foundation : table_.foundations)
        if (foundation.size() != table::kCardsPerSuit) return;
    autoWinMode_ = kAutoWinNone;
    switchState(kVictory, false);
}
