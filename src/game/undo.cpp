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
    if (auto score = table::undoScore(scoring, placement, record.scoreBefore, header_->getScore()))
        header_->updateScore(score->delta, score->shown);
}

void Solitaire::recordMove(const Move& record) { history_.record(record); }

void Solitaire::undo() {
    if (history_.empty()) return;
    history_.keepLastForRedo();
    undoRecord();
    header_->updateMoves(1, 5);
}

void Solitaire::redo() {
    const auto record = history_.startRedo();
    if (!record) return;
    removeGlow();
    hintTimer_ = Utilities::getTimeTick();
    history_.replayed(replayRecord(*record));
}

// The table is as the undo left it, so the record's source names the card again.
bool Solitaire::replayRecord(const Move& record) {
    if (record.special) {
        if (record.to.pile == table::PileKind::Stock) {
            if (!recycleAllowed() || !stock_.empty()) return false;
            recycleWaste();
            DNSoundManager::getInstance()->play(GameSound::kStockFlick);
            return true;
        }
        if (record.to.pile != table::PileKind::Waste || stock_.empty()) return false;
        tapDeck();
        return true;
    }
    auto at = [](const std::vector<Card*>& pile, int place) -> Card* {
        return place >= 0 && place < static_cast<int>(pile.size()) ? pile[place] : nullptr;
    };
    Card* card = nullptr;
    if (record.from.pile == table::PileKind::Column && record.from.index >= 0 && record.from.index < kColumns)
        card = at(columns_[record.from.index], record.from.place);
    else if (record.from.pile == table::PileKind::Foundation && record.from.index >= 0 && record.from.index < kFoundations)
        card = foundations_[record.from.index].empty() ? nullptr : foundations_[record.from.index].back();
    else if (record.from.pile == table::PileKind::Waste)
        card = waste_.empty() ? nullptr : waste_.back();
    if (!card || !card->getFlipped()) return false;

    if (record.to.pile == table::PileKind::Foundation) {
        if (record.to.index < 0 || record.to.index >= kFoundations) return false;
        return moveCardToFoundation(card, record.to.index, false, false, true);
    }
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
            const auto& column = columns_[record.to.index];
            if (record.to.place >= 0 && record.to.place < static_cast<int>(column.size()))
                column[record.to.place]->flip(false);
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
    waste_.clear();
    for (Card* card : stock_) {
        card->flip(true);
        waste_.insert(waste_.begin(), card);
    }
    stock_.clear();
    const int n = static_cast<int>(waste_.size());
    for (int i = 0; i + 3 < n; ++i) move(waste_[i], 0, Card::kWaste, false);
    updateFlipPile(true);
    --shuffleCount_;
    if (settings->getScoring() == kVegasScore && recycleAllowed()) stockBase_->setFrameName("waste_empty");
}

void Solitaire::undoDraw(int count) {
    for (int i = 0; i < count && !waste_.empty(); ++i) {
        Card* card = waste_.back();
        waste_.pop_back();
        stock_.push_back(card);
        // On top of the stock again, not under the cards that stayed there.
        card->setOldZOrder(static_cast<int>(stock_.size()));
        move(card, 0, Card::kStock, false);
        card->flip(false);
    }
    updateFlipPile(true);
}

void Solitaire::undoPlacement(const Move& record) {
    auto cutBelow = [](Card* card) {
        if (Card* below = card->getPrevious()) below->setNext(nullptr);
        card->setPrevious(nullptr);
    };
    if (record.to.pile == table::PileKind::Foundation) {
        auto& foundation = foundations_[record.to.index];
        if (record.to.place < 0 || record.to.place >= static_cast<int>(foundation.size())) return;
        Card* card = foundation[record.to.place];
        foundation.erase(foundation.begin() + record.to.place);
        if (record.from.pile == table::PileKind::Foundation) {
            cutBelow(card);
            foundations_[record.from.index].push_back(card);
            if (foundations_[record.from.index].size() > 1) {
                Card* top = foundations_[record.from.index].end()[-2];
                card->setPrevious(top);
                top->setNext(card);
            }
            card->setLocation(Card::kFoundation);
        } else if (record.from.pile == table::PileKind::Waste) {
            cutBelow(card);
            waste_.push_back(card);
            card->setLocation(Card::kWaste);
        } else {
            cutBelow(card);
            linkOnto(card, record.from.index);
            columns_[record.from.index].push_back(card);
            card->setLocation(Card::kTableau);
            card->setColNum(record.from.index);
        }
        return;
    }

    auto& column = columns_[record.to.index];
    if (record.to.place < 0 || record.to.place >= static_cast<int>(column.size())) return;
    Card* card = column[record.to.place];
    if (record.from.pile == table::PileKind::Foundation || record.from.pile == table::PileKind::Waste) {
        // The card the record names: it is the column's top in any history
        // the loader accepts, and taking another would list one card twice.
        column.erase(column.begin() + record.to.place);
        cutBelow(card);
        if (record.from.pile == table::PileKind::Foundation) {
            auto& foundation = foundations_[record.from.index];
            if (!foundation.empty()) {
                card->setPrevious(foundation.back());
                foundation.back()->setNext(card);
            }
            foundation.push_back(card);
            card->setLocation(Card::kFoundation);
        } else {
            waste_.push_back(card);
            card->setLocation(Card::kWaste);
        }
        return;
    }
    linkOnto(card, record.from.index);
    std::vector<Card*> run(column.begin() + record.to.place, column.end());
    column.erase(column.begin() + record.to.place, column.end());
    for (Card* moving : run) {
        columns_[record.from.index].push_back(moving);
        moving->setColNum(record.from.index);
    }
}
