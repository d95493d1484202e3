/*
 * Slides a card and, once it arrives, restores any saved drawing order (0 means none), records its
 * resting place and calls squishColumn.
 */
#include "game/card.h"

#include "engine/actions.h"
#include "game/solitaire.h"

void Card::doneMoving() {
    if (oldZOrder_ != 0) {
        setLocalZOrder(oldZOrder_);
        oldZOrder_ = 0;
    }
    restingPosition_ = getPosition();
    owner_->squishColumn(this);
}

void Solitaire::animateTo(Card* card, engine::Vec2 to, float seconds) {
    card->runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds, to), engine::CallFunc::create([card] { card->doneMoving(); })}));
}
