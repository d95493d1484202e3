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
            if (!recycleAllowed() || !table_.stock.empty()) return false;
            recycleWaste();
            DNSoundManager::getInstance()->play(GameSound::kStockFlick);
            return true;
        }
        if (record.to.pile != table::PileKind::Waste || table_.stock.empty()) return false;
        tapDeck();
        return true;
    }
    auto at = [this](const std::vector<int>& pile, int place) -> Card* {
        return place >= 0 && place < static_cast<int>(pile.size()) ? cardOf(pile[place]) : nullptr;
    };
    Card* card = nullptr;
    if (record.from.pile == table::PileKind::Column && record.from.index >= 0 && record.from.index < kColumns)
        card = at(table_.columns[record.from.index], record.from.place);
    else if (record.from.pile == table::PileKind::Foundation && record.from.index >= 0 && record.from.index < kFoundations)
        card = topOf(table_.foundations[record.from.index]);
    else if (record.from.pile == table::PileKind::Waste)
        card = topOf(table_.waste);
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
            const auto& column = table_.columns[record.to.index];
            if (record.to.place >= 0 && record.to.place < static_cast<int>(column.size())) {
                cardOf(column[record.to.place])->flip(false);
                countFaceDown(record.to.index);
            }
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
    for (int id : table_.stock) cardOf(id)->flip(true);
    // The stock's top was drawn first: it goes back to the waste's bottom.
    table_.waste.assign(table_.stock.rbegin(), table_.stock.rend());
    table_.stock.clear();
    const int n = static_cast<int>(table_.waste.size());
    for (int i = 0; i + 3 < n; ++i) move(cardOf(table_.waste[i]), 0, Card::kWaste, false);
    updateFlipPile(true);
    --shuffleCount_;
    if (settings->getScoring() == kVegasScore && recycleAllowed()) stockBase_->setFrameName("waste_empty");
}

void Solitaire::undoDraw(int count) {
    for (int i = 0; i < count && !table_.waste.empty(); ++i) {
        Card* card = cardOf(table_.waste.back());
        table_.waste.pop_back();
        table_.stock.push_back(card->generateID());
        // On top of the stock again, not under the cards that stayed there.
        card->setOldZOrder(static_cast<int>(table_.stock.size()));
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
        auto& foundation = table_.foundations[record.to.index];
        if (record.to.place < 0 || record.to.place >= static_cast<int>(foundation.size())) return;
        Card* card = cardOf(foundation[record.to.place]);
        foundation.erase(foundation.begin() + record.to.place);
        const int id = card->generateID();
        if (record.from.pile == table::PileKind::Foundation) {
            cutBelow(card);
            auto& back = table_.foundations[record.from.index];
            back.push_back(id);
            if (back.size() > 1) {
                Card* top = cardOf(back.end()[-2]);
                card->setPrevious(top);
                top->setNext(card);
            }
            card->setLocation(Card::kFoundation);
        } else if (record.from.pile == table::PileKind::Waste) {
            cutBelow(card);
            table_.waste.push_back(id);
            card->setLocation(Card::kWaste);
        } else {
            cutBelow(card);
            linkOnto(card, record.from.index);
            table_.columns[record.from.index].push_back(id);
            card->setLocation(Card::kTableau);
            card->setColNum(record.from.index);
        }
        return;
    }

    auto& column = table_.columns[record.to.index];
    if (record.to.place < 0 || record.to.place >= static_cast<int>(column.size())) return;
    Card* card = cardOf(column[record.to.place]);
    if (record.from.pile == table::PileKind::Foundation || record.from.pile == table::PileKind::Waste) {
        // The card the record names: it is the column's top in any history
        // the loader accepts, and taking another would list one card twice.
        column.erase(column.begin() + record.to.place);
        cutBelow(card);
        if (record.from.pile == table::PileKind::Foundation) {
            auto& foundation = table_.foundations[record.from.index];
            if (Card* top = topOf(foundation)) {
                card->setPrevious(top);
                top->setNext(card);
            }
            foundation.push_back(card->generateID());
            card->setLocation(Card::kFoundation);
        } else {
            table_.waste.push_back(card->generateID());
            card->setLocation(Card::kWaste);
        }
        return;
    }
    linkOnto(card, record.from.index);
    const std::vector<int> run = table_.take({table::PileKind::Column, record.to.index}, record.to.place);
    table_.put({table::PileKind::Column, record.from.index}, run);
    for (int id : run) cardOf(id)->setColNum(record.from.index);
}
