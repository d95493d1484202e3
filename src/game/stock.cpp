#include "game/solitaire.h"

#include "records/header.h"
#include "table/score_type.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/popup_type.h"
#include "sound/facade/dnsound_manager.h"

bool Solitaire::recycleAllowed() const {
    Settings* s = Settings::getInstance();
    return !(s->getScoring() == kVegasScore && s->getNumCardsFlipped() == shuffleCount_ + 1);
}

void Solitaire::tapDeck() {
    removeGlow();
    lastHintedCard_ = nullptr;
    hintTimer_ = Utilities::getTimeTick();

    Move draw;
    draw.to = {kWastePile, 0, 0};
    draw.from = {kStockPile, 0, 0};
    draw.scoreBefore = header_->getScore();
    draw.special = true;
    const int count = Settings::getInstance()->getNumCardsFlipped();
    for (int i = 0; i < count && !stock_.empty(); ++i) {
        Card* card = stock_.back();
        stock_.pop_back();
        waste_.push_back(card);
        card->setLocation(Card::kWaste);
        card->flip(true);
        ++draw.count;
    }
    updateFlipPile(true);
    recordMove(draw);
    header_->updateMoves(1, true);  // saves: after the record, so a saved game is never one behind
    DNSoundManager::getInstance()->play(GameSound::kStockFlick);

    if (!moveAvailable_) {
        lastHintedCard_ = nullptr;
        moveAvailable_ = getHint(false) != nullptr;
        removeGlow();
        lastHintedCard_ = nullptr;
    }
    // The popup pauses the play clock while it is shown.
    if (stock_.empty() && !moveAvailable_) createYesNoPopup(kPopupNoMoreMoves);
}

bool Solitaire::tapDeckBottom(engine::Touch* touch, engine::TouchEvent*) {
    hintTimer_ = Utilities::getTimeTick();
    removeGlow();
    if (paused_ || !stock_.empty() || currState_ != kGame) return false;
    auto size = stockBase_->getContentSize();
    auto at = convertToNodeSpace(touch->getLocation());
    auto centre = stockBase_->getPosition();
    engine::Rect base(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    if (!base.containsPoint(at)) return false;

    moveAvailable_ = false;
    lastHintedCard_ = nullptr;
    if (!recycleAllowed()) return true;

    recycleWaste();
    DNSoundManager::getInstance()->play(GameSound::kStockFlick);
    return true;
}

void Solitaire::recycleWaste() {
    Settings* settings = Settings::getInstance();
    Move recycle;
    recycle.from = {kWastePile, 0, static_cast<int>(waste_.size())};
    recycle.scoreBefore = header_->getScore();
    recycle.special = true;
    stock_.clear();
    const int wasteSize = static_cast<int>(waste_.size());
    for (int k = 0; k < wasteSize; ++k) {
        Card* card = waste_[k];
        card->stopAllActions();
        card->flip(false);
        card->setPosition(stockX_, stockY_);
        card->setLocation(Card::kStock);
        card->setLocalZOrder(wasteSize - k);
        stock_.insert(stock_.begin(), card);
    }
    recycle.to = {kStockPile, 0, static_cast<int>(stock_.size())};
    waste_.clear();
    recordMove(recycle);
    ++shuffleCount_;

    if (!stock_.empty()) {
        if (settings->getScoring() != kVegasScore) {
            if (settings->getNumCardsFlipped() == 3 && shuffleCount_ > 2)
                header_->updateScore(-20, 0);
            else if (settings->getNumCardsFlipped() == 1)
                header_->updateScore(-100, 0);
        }
        header_->updateMoves(1, true);
    }
    if (!recycleAllowed()) stockBase_->setFrameName("card_block");
}
