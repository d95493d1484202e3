/*
 * Takes moves back and makes them again. undo pops the last record, and undoRecord picks the
 * matching reversal: a recycle, a draw, a turned card or a placement. redo passes a kept record to
 * replayRecord, which repeats it through the ordinary move methods after checking that it still
 * fits. The piles in table_ hold card ids, while the Card objects carry face, links and location
 * of their own, so a reversal has to bring both in line.
 */
#include "game/solitaire.h"

#include "records/header.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "sound/facade/dnsound_manager.h"
#include "table/score_deltas.h"
#include "table/score_type.h"

// Sends the score back to what it was before the undone action.
void Solitaire::restoreScore(const Move& record, bool placement) {
    const int scoring = Settings::getInstance()->getScoring();
    // When undoScore yields nothing, the header keeps its score. The placement flag is true for
    // moved cards and false for draws and recycles.
    if (auto score = table::undoScore(scoring, placement, record.scoreBefore, header_->getScore()))
        header_->updateScore(score->delta, score->shown);
}

void Solitaire::recordMove(const Move& record) { history_.record(record); }

void Solitaire::undo() {
    if (history_.empty()) return;
    // Must come before undoRecord, which takes the record out of the history.
    history_.keepLastForRedo();
    undoRecord();
    // Counted once per undo, even when undoRecord takes a card turn together with the placement
    // beneath it.
    header_->updateMoves(1, true);
}

void Solitaire::redo() {
    const auto record = history_.startRedo();
    if (!record) return;
    removeGlow();
    hintTimer_ = Utilities::getTimeTick();
    // The result goes back to the history, so a refused replay is told apart from one that was
    // made.
    history_.replayed(replayRecord(*record));
}

// The table is as the undo left it, so the record's source names the card again.
bool Solitaire::replayRecord(const Move& record) {
    // Special records with a stock target are recycles and those with a waste target are draws.
    // Any other special target, such as a turned column card, is refused.
    if (record.special) {
        if (record.to.pile == table::PileKind::Stock) {
            if (!recycleAllowed() || !table_.stock.empty()) return false;
            recycleWaste();
            DNSoundManager::getInstance()->play(GameSound::kStockFlick);
            return true;
        }
        if (record.to.pile != table::PileKind::Waste || table_.stock.empty()) return false;
        tapDeck();
        return true;
    }
    // A place outside the pile gives null, for example place 5 in a column of five cards.
    auto at = [this](const std::vector<int>& pile, int place) -> Card* {
        return place >= 0 && place < static_cast<int>(pile.size()) ? cardOf(pile[place]) : nullptr;
    };
    Card* card = nullptr;
    if (record.from.pile == table::PileKind::Column && record.from.index >= 0 && record.from.index < kColumns)
        card = at(table_.columns[record.from.index], record.from.place);
    else if (record.from.pile == table::PileKind::Foundation && record.from.index >= 0 &&
             record.from.index < kFoundations)
        card = topOf(table_.foundations[record.from.index]);
    else if (record.from.pile == table::PileKind::Waste)
        card = topOf(table_.waste);
    // Covers both an empty or invalid source and a card that lies face down.
    if (!card || !card->getFlipped()) return false;

    if (record.to.pile == table::PileKind::Foundation) {
        if (record.to.index < 0 || record.to.index >= kFoundations) return false;
        return moveCardToFoundation(card, record.to.index, false, false, true);
    }
    // The target is checked before linkOnto, so a refused move leaves the card's links untouched.
    if (record.to.pile != table::PileKind::Column || record.to.index < 0 || record.to.index >= kColumns ||
        !columnAccepts(record.to.index, card))
        return false;
    linkOnto(card, record.to.index);
    moveCardToColumn(card, record.to.index, false);
    DNSoundManager::getInstance()->play(GameSound::kCardPlace);
    return true;
}

void Solitaire::undoRecord() {
    const auto taken = history_.takeLast();
    if (!taken) return;
    const Move& record = *taken;

    if (record.special) {
        if (record.to.pile == table::PileKind::Stock) {
            undoRecycle();
            restoreScore(record, false);
        } else if (record.to.pile == table::PileKind::Column) {
            // The record's index is used unchecked here, so turn records must name a valid column.
            const auto& column = table_.columns[record.to.index];
            if (record.to.place >= 0 && record.to.place < static_cast<int>(column.size())) {
                cardOf(column[record.to.place])->flip(false);
                countFaceDown(record.to.index);
            }
            // A turned card belongs to the move that uncovered it, so one undo goes on to the
            // record beneath. With none left, takeLast gives nothing and the recursion ends.
            undoRecord();
        } else {
            undoDraw(record.count);
            restoreScore(record, false);
        }
        return;
    }
    undoPlacement(record);
    placeCards(false);
    restoreScore(record, true);
}

void Solitaire::undoRecycle() {
    Settings* settings = Settings::getInstance();
    // Done while the cards are still listed in the stock; after the next call they are looked up
    // in the waste.
    for (int id : table_.stock) cardOf(id)->flip(true);
    table_.undoRecycle();
    const int n = static_cast<int>(table_.waste.size());
    // Leaves out the last three cards: with ten in the waste, indexes 0 to 6 move here. With three
    // or fewer, none do.
    for (int i = 0; i + 3 < n; ++i) move(cardOf(table_.waste[i]), 0, Card::kWaste, false);
    updateFlipPile(true);
    --shuffleCount_;
    // Follows the decrement, so the check is made with the count as it was before the recycle.
    if (settings->getScoring() == kVegasScore && recycleAllowed()) stockBase_->setFrameName("waste_empty");
}

void Solitaire::undoDraw(int count) {
    const std::vector<int> drawn = table_.undoDraw(count);
    // The stock already holds the returned cards. With 20 in it and 3 just returned, 17 had
    // stayed, and the three get z-orders 18, 19 and 20.
    const int left = static_cast<int>(table_.stock.size() - drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        Card* card = cardOf(drawn[i]);
        // On top of the stock again, not under the cards that stayed there.
        card->setOldZOrder(left + static_cast<int>(i) + 1);
        move(card, 0, Card::kStock, false);
        card->flip(false);
    }
    updateFlipPile(true);
}

void Solitaire::undoPlacement(const Move& record) {
    // The ids come as one run; only its front card needs new links, as the others stay linked
    // among themselves.
    const std::vector<int> moved = table_.undoPlacement(record);
    if (moved.empty()) return;
    // The card leaves the card it lay on, and lies on the top it comes back
    // to, unless that is the waste, whose cards carry no links.
    Card* card = cardOf(moved.front());
    // Needs the old link, so it runs before that link is cleared.
    if (Card* below = card->getPrevious()) below->setNext(nullptr);
    card->setPrevious(nullptr);
    const auto& back = table_.cards({record.from.pile, record.from.index});
    // The pile already includes the returned cards: with six in it and two returned, under is 4
    // and the card beneath is back[3].
    const std::size_t under = back.size() - moved.size();
    if (record.from.pile != table::PileKind::Waste && under > 0) {
        Card* top = cardOf(back[under - 1]);
        card->setPrevious(top);
        top->setNext(card);
    }
    for (int id : moved) {
        cardOf(id)->setLocation(table::locationOf(record.from.pile));
        // Cards returning to the waste or a foundation keep the column number they had.
        if (record.from.pile == table::PileKind::Column) cardOf(id)->setColNum(record.from.index);
    }
}
