/*
 * Builds card sprites from their ids.
 */
#include "game/card.h"

engine::Ref<Card> Card::create(int id, Solitaire* owner) {
    engine::Ref<Card> card(new Card(id, owner));
    card->initWithFrameName("card_back");
    return card;
}

// Id 27 gives number 2 (27 % 13 + 1) of suit 2 (27 / 13).
Card::Card(int id, Solitaire* owner) : owner_(owner), number_(id % 13 + 1), suit_(id / 13) {}

engine::Rect Card::getRect() const {
    auto size = getContentSize();
    return {-size.width / 2, -size.height / 2, size.width, size.height};
}
