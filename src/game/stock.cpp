/*
 * Draws cards from the stock to the waste and turns the waste back into the stock, keeping the
 * table, the card sprites, the recorded moves and the header in step. A tap on the base of an
 * empty stock recycles if the rules still allow it. The table changes first, then the move is
 * recorded, and the header's move count goes up last because that saves. shuffleCount_ decides
 * whether another recycle is allowed.
 */
#include "game/solitaire.h"

#include "records/header.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/popup_type.h"
#include "sound/facade/dnsound_manager.h"
#include "table/move_rules.h"
#include "table/score_deltas.h"

bool Solitaire::recycleAllowed() const {
    Settings* s = Settings::getInstance();
    return table::recycleAllowed(s->getScoring(), s->getNumCardsFlipped(), shuffleCount_);
}

void Solitaire::tapDeck() {
    removeGlow();
    lastHintedCard_ = nullptr;
    hintTimer_ = Utilities::getTimeTick();

    Move draw;
    draw.to = {table::PileKind::Waste, 0, 0};
    draw.from = {table::PileKind::Stock, 0, 0};
    draw.scoreBefore = header_->getScore();
    draw.special = true;
    // The count comes from the cards really drawn, not from the setting: if two come back on a
    // setting of three, it is 2.
    for (int id : table_.draw(Settings::getInstance()->getNumCardsFlipped())) {
        Card* card = cardOf(id);
        card->setLocation(Card::kWaste);
        card->flip(true);
        ++draw.count;
    }
    updateFlipPile(true);
    recordMove(draw);
    header_->updateMoves(1, true);  // saves: after the record, so a saved game is never one behind
    DNSoundManager::getInstance()->play(GameSound::kStockFlick);

    // Once a move is found the flag stays set, and later draws skip the search until a tap on the
    // stock's base clears it. The hint is wanted here for its result alone, so its glow and card
    // are cleared again.
    if (!moveAvailable_) {
        lastHintedCard_ = nullptr;
        moveAvailable_ = getHint(false) != nullptr;
        removeGlow();
        lastHintedCard_ = nullptr;
    }
    // The popup pauses the play clock while it is shown.
    if (table_.stock.empty() && !moveAvailable_) createYesNoPopup(kPopupNoMoreMoves);
}

bool Solitaire::tapDeckBottom(engine::Touch* touch, engine::TouchEvent*) {
    hintTimer_ = Utilities::getTimeTick();
    removeGlow();
    if (paused_ || !table_.stock.empty() || currState_ != kGame) return false;
    auto size = stockBase_->getContentSize();
    auto at = convertToNodeSpace(touch->getLocation());
    auto centre = stockBase_->getPosition();
    // The position is the centre, so half the size is taken off: a base 80 wide centred at 100
    // starts at 60.
    engine::Rect base(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    if (!base.containsPoint(at)) return false;

    moveAvailable_ = false;
    lastHintedCard_ = nullptr;
    // The touch did land on the base, so it counts as handled even though no card moves.
    if (!recycleAllowed()) return true;

    recycleWaste();
    DNSoundManager::getInstance()->play(GameSound::kStockFlick);
    return true;
}

void Solitaire::recycleWaste() {
    Settings* settings = Settings::getInstance();
    Move recycle;
    recycle.from = {table::PileKind::Waste, 0, static_cast<int>(table_.waste.size())};
    recycle.scoreBefore = header_->getScore();
    recycle.special = true;
    // The sprites are moved before the table recycles, while the waste still lists their cards in
    // order.
    const int wasteSize = static_cast<int>(table_.waste.size());
    for (int k = 0; k < wasteSize; ++k) {
        Card* card = cardOf(table_.waste[k]);
        card->stopAllActions();
        card->flip(false);
        card->setPosition(stockX_, stockY_);
        card->setLocation(Card::kStock);
        // The first card of the waste ends on top: of 24 cards it gets 24 and the last gets 1.
        card->setLocalZOrder(wasteSize - k);
    }
    table_.recycle();
    recycle.to = {table::PileKind::Stock, 0, static_cast<int>(table_.stock.size())};
    recordMove(recycle);
    // Raised before the score and the last check below, which both count this recycle: the first
    // one is scored with 1.
    ++shuffleCount_;

    if (!table_.stock.empty()) {
        if (auto score =
                table::recycleScore(settings->getScoring(), settings->getNumCardsFlipped(), shuffleCount_))
            header_->updateScore(score->delta, score->shown);
        header_->updateMoves(1, true);
    }
    if (!recycleAllowed()) stockBase_->setFrameName("card_block");
}
