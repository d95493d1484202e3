#include "game/solitaire.h"

#include "records/header.h"
#include "table/score_type.h"
#include "records/settings.h"
#include "sound/facade/dnsound_manager.h"

#include <algorithm>

namespace {

int scoring() { return Settings::getInstance()->getScoring(); }

// Index of card in pile, or -1.
int placeIn(const std::vector<Card*>& pile, const Card* card) {
    auto it = std::find(pile.begin(), pile.end(), card);
    return it == pile.end() ? -1 : static_cast<int>(it - pile.begin());
}

}  // namespace

bool Solitaire::columnAccepts(int column, Card* card) const {
    const auto& pile = columns_[column];
    if (pile.empty()) return card->getNumber() == 13;
    Card* top = pile.back();
    return top->getNumber() == card->getNumber() + 1 &&
           Card::differentColours(top->getSuit(), card->getSuit());
}

bool Solitaire::foundationAccepts(int foundation, Card* card) const {
    const auto& pile = foundations_[foundation];
    if (pile.empty()) return card->getNumber() == 1;
    Card* top = pile.back();
    return top->getSuit() == card->getSuit() && top->getNumber() + 1 == card->getNumber();
}

void Solitaire::linkOnto(Card* card, int column) {
    if (Card* below = card->getPrevious()) below->setNext(nullptr);
    Card* top = columns_[column].empty() ? nullptr : columns_[column].back();
    card->setPrevious(top);
    if (top) top->setNext(card);
}

void Solitaire::move(Card* card, int index, int kind, bool instant) {
    lastHintedCard_ = nullptr;
    moveAvailable_ = true;
    if (card->getNumberOfRunningActions() > 0) {
        card->stopAllActions();
        card->setPosition(card->getDestination());
    }
    if (card->getLocation() == Card::kWaste && kind != Card::kStock) updateFlipPile(true);
    if (card->getLocation() == Card::kTableau && !card->getNext()) {
        int c = card->getColNum();
        if (c >= 0 && c < kColumns && !columns_[c].empty()) squishColumn(columns_[c].back());
    }
    if (kind == Card::kTableau) card->setColNum(index);
    card->setLocalZOrder(card->getOldZOrder());
    card->setLocation(kind);

    engine::Vec2 to;
    switch (kind) {
    case Card::kFoundation: to = foundationPosition(index); break;
    case Card::kTableau:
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
        squishColumn(card);
    } else {
        animateTo(card, to, autoWinMode_ == kAutoWinRunning ? 0.2f : 0.1f);
    }
}

void Solitaire::moveCardToColumn(Card* card, int column, bool instant) {
    Move record;
    record.scoreBefore = header_->getScore();
    record.to = {kTableauPile, column, static_cast<int>(columns_[column].size())};
    int sourceColumn = -1, sourcePlace = 0;
    // Onto the column, at the depth of its place there (1-based).
    auto land = [&](Card* c) {
        columns_[column].push_back(c);
        c->setOldZOrder(static_cast<int>(columns_[column].size()));
        move(c, column, Card::kTableau, instant);
    };

    for (int c = 0; c < kColumns && sourceColumn < 0; ++c) {
        int k = placeIn(columns_[c], card);
        if (k < 0) continue;
        sourceColumn = c;
        sourcePlace = k;
        record.from = {kTableauPile, c, k};
        // The card takes its run along, bottom card first.
        std::vector<Card*> run(columns_[c].begin() + k, columns_[c].end());
        columns_[c].erase(columns_[c].begin() + k, columns_[c].end());
        for (Card* moving : run) {
            if (moving->getNumberOfRunningActions() > 0) {
                moving->stopAllActions();
                if (moving->getOldZOrder() != 0) moving->setLocalZOrder(moving->getOldZOrder());
                moving->setPosition(moving->getRestingPosition());
            }
            land(moving);
        }
    }
    if (sourceColumn < 0) {
        for (int f = 0; f < kFoundations; ++f) {
            int k = placeIn(foundations_[f], card);
            if (k < 0) continue;
            record.from = {kFoundationPile, f, k};
            foundations_[f].erase(foundations_[f].begin() + k);
            land(card);
            if (scoring() == kStandardScore)
                header_->updateScore(-15, 0);
            else if (scoring() == kVegasScore)
                header_->updateScore(-5, 0);
            break;
        }
        if (record.from.name.empty()) {
            int k = placeIn(waste_, card);
            record.from = {kWastePile, 0, std::max(k, 0)};
            if (k >= 0) waste_.erase(waste_.begin() + k);
            land(card);
            if (scoring() == kStandardScore) header_->updateScore(5, 0);
        }
    }

    recordMove(record);

    if (sourceColumn >= 0 && !columns_[sourceColumn].empty() &&
        !columns_[sourceColumn].back()->getFlipped()) {
        if (scoring() == kStandardScore) header_->updateScore(5, 0);
        columns_[sourceColumn].back()->flip(true);
        Move turnOver;
        turnOver.to = turnOver.from = {kTableauPile, sourceColumn, sourcePlace - 1};
        turnOver.scoreBefore = header_->getScore();
        turnOver.special = true;
        recordMove(turnOver);
    }
    // Counted (and saved) once the table and its undo records are complete.
    header_->updateMoves(1, true);
}

bool Solitaire::moveCardToFoundation(Card* card, int foundation, bool dryRun, bool instant, bool sound) {
    if (card->getNext()) return false;
    const int scoreBefore = header_->getScore();
    for (int i = 0; i < kFoundations; ++i) {
        if (foundation != -1 && i != foundation) continue;
        if (!foundationAccepts(i, card)) continue;

        Position from;
        for (int c = 0; c < kColumns && from.name.empty(); ++c) {
            int k = placeIn(columns_[c], card);
            if (k < 0) continue;
            from = {kTableauPile, c, k};
            if (!dryRun) {
                columns_[c].erase(columns_[c].begin() + k);
                header_->updateScore(scoring() == kVegasScore ? 5 : 10, 0);
            }
        }
        for (int f = 0; f < kFoundations && from.name.empty(); ++f) {
            int k = placeIn(foundations_[f], card);
            if (k < 0) continue;
            from = {kFoundationPile, f, k};
            if (!dryRun) foundations_[f].erase(foundations_[f].begin() + k);
        }
        if (from.name.empty()) {
            int k = placeIn(waste_, card);
            from = {kWastePile, 0, std::max(k, 0)};
            if (!dryRun && k >= 0) {
                waste_.erase(waste_.begin() + k);
                header_->updateScore(scoring() == kVegasScore ? 5 : 10, 0);
            }
        }

        if (dryRun) {
            if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
            checkVictory();
            return true;
        }

        Card* oldTop = foundations_[i].empty() ? nullptr : foundations_[i].back();
        foundations_[i].push_back(card);
        const int size = static_cast<int>(foundations_[i].size());
        card->setLocalZOrder(size);
        card->setOldZOrder(size);
        Move record;
        record.to = {kFoundationPile, i, size - 1};
        record.from = from;
        record.scoreBefore = scoreBefore;
        recordMove(record);
        move(card, i, Card::kFoundation, instant);

        if (Card* uncovered = card->getPrevious()) {
            uncovered->setNext(nullptr);
            if (!uncovered->getFlipped()) {
                Move turnOver;
                turnOver.to = turnOver.from = {kTableauPile, from.index, from.place - 1};
                turnOver.scoreBefore = header_->getScore();
                turnOver.special = true;
                recordMove(turnOver);
                if (scoring() == kStandardScore) header_->updateScore(5, 15);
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
    return false;
}

bool Solitaire::tapCard(Card* card, bool dryRun, bool sound) {
    removeGlow();
    if (currState_ != kGame) return false;
    if (card->getLocation() == Card::kWaste && (waste_.empty() || waste_.back() != card)) return false;
    lastHintedCard_ = nullptr;

    bool moved = moveCardToFoundation(card, -1, dryRun, false, sound);
    if (!moved) {
        for (int i = 0; i < kColumns && !moved; ++i) {
            if (!columnAccepts(i, card)) continue;
            if (!dryRun) {
                linkOnto(card, i);
                moveCardToColumn(card, i, false);
                DNSoundManager::getInstance()->play(GameSound::kCardPlace);
                moved = true;
            } else {
                // A king already at the bottom of a column gains nothing from an empty one.
                if (columns_[i].empty() && !card->getPrevious() && card->getLocation() == Card::kTableau)
                    continue;
                if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
                moved = true;
            }
        }
        if (!moved) {
            if (!dryRun) addGlowToCard(card, false);
            return false;
        }
    }
    if (Settings::getInstance()->getHighlightOn()) addGlowToCard(card, true);
    return true;
}

void Solitaire::checkVictory() {
    for (const auto& foundation : foundations_)
        if (foundation.size() != 13) return;
    autoWinMode_ = kAutoWinNone;
    switchState(kVictory, false);
}
