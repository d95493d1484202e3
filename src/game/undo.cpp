#include "game/solitaire.h"

#include "records/header.h"
#include "table/score_type.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "sound/facade/dnsound_manager.h"

namespace {

constexpr int kUndoPenalty = 2;

}  // namespace

// Sends the score back to what it was before the undone action; standard
// scoring (and the none mode, for draws and recycles) charges the undo.
void Solitaire::restoreScore(const Move& record, bool placement) {
    const int scoring = Settings::getInstance()->getScoring();
    const int now = header_->getScore();
    if (scoring == kVegasScore)
        header_->updateScore(record.scoreBefore - now, 0);
    else if (scoring == kStandardScore || !placement)
        header_->updateScore(record.scoreBefore - now - kUndoPenalty, 0);
}

namespace {

bool isTurnOver(const Move& record) { return record.special && record.to.name == kTableauPile; }

}  // namespace

void Solitaire::recordMove(const Move& record) {
    undo_.push_back(record);
    if (!redoing_) redo_.clear();
}

void Solitaire::undo() {
    if (undo_.empty()) return;
    // The action itself, not the turn-over it caused: replaying it turns the card again.
    const std::size_t n = undo_.size();
    const bool turnOver = isTurnOver(undo_.back());
    if (!turnOver || n >= 2) redo_.push_back(undo_[turnOver ? n - 2 : n - 1]);
    undoRecord();
    header_->updateMoves(1, true);
}

void Solitaire::redo() {
    if (redo_.empty()) return;
    const Move record = redo_.back();
    redo_.pop_back();
    removeGlow();
    hintTimer_ = Utilities::getTimeTick();
    redoing_ = true;
    const bool played = replayRecord(record);
    redoing_ = false;
    // A table that no longer matches what was undone has nothing left to redo.
    if (!played) redo_.clear();
}

// The table is as the undo left it, so the record's source names the card again.
bool Solitaire::replayRecord(const Move& record) {
    if (record.special) {
        if (record.to.name == kStockPile) {
            if (!recycleAllowed() || !stock_.empty()) return false;
            recycleWaste();
            DNSoundManager::getInstance()->play(GameSound::kStockFlick);
            return true;
        }
        if (record.to.name != kWastePile || stock_.empty()) return false;
        tapDeck();
        return true;
    }
    auto at = [](const std::vector<Card*>& pile, int place) -> Card* {
        return place >= 0 && place < static_cast<int>(pile.size()) ? pile[place] : nullptr;
    };
    Card* card = nullptr;
    if (record.from.name == kTableauPile && record.from.index >= 0 && record.from.index < kColumns)
        card = at(columns_[record.from.index], record.from.place);
    else if (record.from.name == kFoundationPile && record.from.index >= 0 && record.from.index < kFoundations)
        card = foundations_[record.from.index].empty() ? nullptr : foundations_[record.from.index].back();
    else if (record.from.name == kWastePile)
        card = waste_.empty() ? nullptr : waste_.back();
    if (!card || !card->getFlipped()) return false;

    if (record.to.name == kFoundationPile) {
        if (record.to.index < 0 || record.to.index >= kFoundations) return false;
        return moveCardToFoundation(card, record.to.index, false, false, true);
    }
    if (record.to.name != kTableauPile || record.to.index < 0 || record.to.index >= kColumns ||
        !columnAccepts(record.to.index, card))
        return false;
    linkOnto(card, record.to.index);
    moveCardToColumn(card, record.to.index, false);
    DNSoundManager::getInstance()->play(GameSound::kCardPlace);
    return true;
}

void Solitaire::undoRecord() {
    if (undo_.empty()) return;
    Move record = undo_.back();
    undo_.pop_back();

    if (record.special) {
        if (record.to.name == kStockPile) {
            undoRecycle();
            restoreScore(record, false);
        } else if (record.to.name == kTableauPile) {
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
    if (settings->getScoring() == kVegasScore && shuffleCount_ != settings->getNumCardsFlipped() - 1)
        stockBase_->setFrameName("waste_empty");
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
    if (record.to.name == kFoundationPile) {
        auto& foundation = foundations_[record.to.index];
        if (record.to.place < 0 || record.to.place >= static_cast<int>(foundation.size())) return;
        Card* card = foundation[record.to.place];
        foundation.erase(foundation.begin() + record.to.place);
        if (record.from.name == kFoundationPile) {
            cutBelow(card);
            foundations_[record.from.index].push_back(card);
            if (foundations_[record.from.index].size() > 1) {
                Card* top = foundations_[record.from.index].end()[-2];
                card->setPrevious(top);
                top->setNext(card);
            }
            card->setLocation(Card::kFoundation);
        } else if (record.from.name == kWastePile) {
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
    if (record.from.name == kFoundationPile || record.from.name == kWastePile) {
        // The card the record names: it is the column's top in any history
        // the loader accepts, and taking another would list one card twice.
        column.erase(column.begin() + record.to.place);
        cutBelow(card);
        if (record.from.name == kFoundationPile) {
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
