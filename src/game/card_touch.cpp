/*
 * Handles a touch on a card from press to release and works out which pile a dragged run would
 * land on. A press that is accepted sets touched_, notes where the card rests and raises the run.
 * Moves then carry the run along and light up the pile that dropTarget names, and the release is
 * read as either a tap or a drop. The later handlers do nothing unless touched_ is set, and a drop
 * that fails ends in sendRunBack, which relies on the resting positions and z orders kept in the
 * cards.
 */
#include "game/card.h"

#include "engine/director.h"
#include "game/solitaire.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/footer.h"
#include "sound/facade/dnsound_manager.h"

#include <cmath>

namespace {

constexpr float kReturnSeconds = 0.1f;
constexpr int kDragDepth = 60;

}  // namespace

bool Card::onTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!getRect().containsPoint(convertToNodeSpaceAR(touch->getLocation()))) return false;
    Solitaire* game = owner_;
    if (game->getCurrState() != Solitaire::kGame) return false;
    // These two calls come before the remaining refusals, so even a touch on a card that cannot be
    // picked up marks the deal as begun and restarts the idle hint timer.
    game->gameStarted();
    game->setHintTimer(Utilities::getTimeTick());
    if (getNumberOfRunningActions() > 0 || game->getPaused() ||
        game->getAutoWinMode() == Solitaire::kAutoWinRunning)
        return false;
    if (location_ == kWaste && game->getWaste().back() != this) return false;
    if (!flipped_ && location_ != kStock) return false;
    // On a foundation only the top card, the one with no next_, can be taken off.
    if (location_ == kFoundation && next_) return false;

    touched_ = true;
    restingPosition_ = getPosition();
    touchRect_ = getRect();
    oldZOrder_ = getLocalZOrder();
    setLocalZOrder(kDragDepth);
    // Each follower gets a higher z order than the card it lies on, so a run of three is drawn at
    // 60, 61 and 62.
    int depth = kDragDepth + 1;
    for (Card* c = next_; c; c = c->next_) {
        c->oldZOrder_ = c->getLocalZOrder();
        c->setLocalZOrder(depth++);
    }
    return true;
}

void Card::onTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    // A face-down stock card can be touched but stays in place, so its release is judged against
    // its resting rectangle.
    if (!touched_ || !flipped_ || getNumberOfRunningActions() > 0) return;
    Solitaire* game = owner_;
    engine::Vec2 at = touch->getLocation();
    setPosition(at);
    engine::Vec2 below = at;
    for (Card* c = next_; c; c = c->next_) {
        if (c->getNumberOfRunningActions() > 0) {
            c->stopAllActions();
            c->setLocalZOrder(c->oldZOrder_);
            c->setPosition(c->restingPosition_);
        }
        // The run hangs below the finger: with the finger at y 300 and an offset of 30, the
        // followers go to 270 and 240.
        below.y -= game->getCardFaceUpOffset();
        c->setPosition(below);
    }

    if (auto target = game->dropTarget(this, at))
        game->addGlow(table::locationOf(target->kind), target->index, true, nullptr);
    else
        game->addGlow(Solitaire::kNoHighlight, 0, true, nullptr);
}

void Card::onTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    if (!touched_) return;
    touched_ = false;
    if (getNumberOfRunningActions() > 0) return;
    Solitaire* game = owner_;
    // The touch is converted relative to the card, which a drag has put under the finger, so the
    // rectangle is shifted by the distance travelled. If it spans x from -40 to 40, a drag of 30
    // gives -10 to 70, which still holds 0 and counts as a tap; a drag of 50 gives 10 to 90 and
    // counts as a drop.
    engine::Rect moved = touchRect_;
    moved.origin += getPosition() - restingPosition_;
    const bool tap = moved.containsPoint(convertToNodeSpaceAR(touch->getLocation()));

    if (tap) {
        setPosition(restingPosition_);
        for (Card* c = next_; c; c = c->next_) c->setPosition(c->restingPosition_);
        if (!flipped_) {
            if (game->isInDeck(this)) game->tapDeck();
            return;
        }
        sendRunBack();
        game->tapCard(this, false, true);
        return;
    }
    if (!flipped_) return;  // a stock card is drawn by a tap only

    bool movedCard = false;
    engine::Vec2 at = touch->getLocation();
    if (game->inColumnBand(at)) {
        auto target = game->dropTarget(this, at);
        if (target && target->kind == table::PileKind::Column) {
            game->linkOnto(this, target->index);
            game->moveCardToColumn(this, target->index, false);
            DNSoundManager::getInstance()->play(GameSound::kCardPlace);
            movedCard = true;
        }
    } else if (game->getLandScapeMode()) {
        int f = game->landscapeFoundationAt(at.y);
        if (f >= 0) movedCard = game->moveCardToFoundation(this, f, false, false, true);
    } else {
        // A card can overlap two neighbouring slots, so each is tried until one takes it.
        for (int f = 0; f < kFoundations && !movedCard; ++f)
            if (game->overlapsFoundationSlot(this, f))
                movedCard = game->moveCardToFoundation(this, f, false, false, true);
    }
    game->removeGlow();
    if (movedCard)
        oldZOrder_ = 0;
    else
        sendRunBack();
}

void Card::onTouchCancelled(engine::Touch*, engine::TouchEvent*) {
    if (!touched_) return;
    touched_ = false;
    owner_->removeGlow();
    sendRunBack();
}

// Ends the hold without moving any card. The touch's later events then stop at their touched_
// check, and the result tells the caller whether the card was held.
bool Card::dropTouch() {
    const bool held = touched_;
    touched_ = false;
    oldZOrder_ = 0;
    return held;
}

// Sends the card and the cards on it back to where the touch found them.
void Card::sendRunBack() {
    // Z orders are numbered afresh from the first card's old one: from 5, a run of three gets 5, 6
    // and 7.
    int z = oldZOrder_;
    for (Card* c = this; c; c = c->next_) {
        c->destination_ = c->restingPosition_;
        c->setLocalZOrder(z);
        c->oldZOrder_ = z;
        ++z;
        owner_->animateTo(c, c->restingPosition_, kReturnSeconds);
    }
}

bool Solitaire::bgTapped(engine::Touch*, engine::TouchEvent*) {
    if (currState_ != kGame) return false;
    footer_->show();
    return true;
}

bool Solitaire::inColumnBand(engine::Vec2 at) const {
    if (at.y >= tableauTopY_) return false;
    const float pitch = cardWidth_ + cardMargin_;
    // The band is open on the side away from the other piles. With firstColumnX_ 50, a pitch of
    // 100 and cards 90 wide, it is x below 750 for lefty and x above -40 otherwise.
    if (Settings::getInstance()->getLefty()) return at.x < firstColumnX_ + 7 * pitch;
    return at.x > firstColumnX_ - cardWidth_;
}

bool Solitaire::overlapsColumnSlot(Card* card, int i) const {
    const float pitch = cardWidth_ + cardMargin_;
    // Slots are one pitch wide and centred on their column, so they meet without gaps. With the
    // first column at 50 and a pitch of 100, a card 90 wide at x 60 covers 15 to 105 and overlaps
    // slots 0 and 1.
    const float left = firstColumnX_ + pitch * (i - 0.5f), right = firstColumnX_ + pitch * (i + 0.5f);
    const float x = card->getPositionX();
    return x - cardWidth_ / 2 < right && x + cardWidth_ / 2 > left;
}

bool Solitaire::overlapsFoundationSlot(Card* card, int i) const {
    const float q = std::trunc(cardWidth_ + cardMargin_);
    const float left = firstFoundationX_ + q * (i - 0.5f), right = firstFoundationX_ + q * (i + 0.5f);
    const float x = card->getPositionX();
    return x - cardWidth_ / 2 < right && x + cardWidth_ / 2 > left;
}

int Solitaire::landscapeFoundationAt(float y) const {
    // Borders lie halfway between slots. With the top at 600 and a step of 100, y 560 is above 550
    // and gives 0, while y 500 gives 1.
    for (int i = 0; i < kFoundations; ++i)
        if (y > tableauTopY_ - (cardHeight_ + cardSpacer_) * (i + 0.5f)) return i;
    return -1;
}

std::optional<table::Pile> Solitaire::dropTarget(Card* card, engine::Vec2 at) const {
    // The finger decides between columns and foundations, and in the column band a foundation is
    // never returned. Among overlapped columns the lowest index that accepts the card wins.
    if (inColumnBand(at)) {
        for (int i = 0; i < kColumns; ++i)
            if (overlapsColumnSlot(card, i) && columnAccepts(i, card))
                return table::Pile{table::PileKind::Column, i};
        return std::nullopt;
    }
    if (landscape_) {
        for (int i = 0; i < kFoundations; ++i)
            if (at.y > tableauTopY_ - (cardHeight_ + cardSpacer_) * (i + 0.5f) && foundationAccepts(i, card))
                return table::Pile{table::PileKind::Foundation, i};
        return std::nullopt;
    }
    for (int i = 0; i < kFoundations; ++i)
        if (overlapsFoundationSlot(card, i) && foundationAccepts(i, card))
            return table::Pile{table::PileKind::Foundation, i};
    return std::nullopt;
}
