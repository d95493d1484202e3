#pragma once
#include "engine/sprite.h"
#include "engine/touch.h"
#include "table/card_id.h"
#include "table/pile.h"

class Solitaire;

// One of the 52 cards: a sprite that knows its rank, suit and what lies on it.
// Ids: suit x 13 + number - 1; suits 0 diamonds, 1 clubs, 2 hearts, 3 spades.
class Card : public engine::Sprite {
public:
    static engine::Ref<Card> create(int id, Solitaire* owner);

    // Location codes: the kinds of the table's piles.
    static constexpr int kFoundation = table::locationOf(table::PileKind::Foundation);
    static constexpr int kTableau = table::locationOf(table::PileKind::Column);
    static constexpr int kStock = table::locationOf(table::PileKind::Stock);
    static constexpr int kWaste = table::locationOf(table::PileKind::Waste);

    static bool isRed(int suit) { return suit % 2 == 0; }
    static bool differentColours(int suitA, int suitB) { return table::differentColours(suitA, suitB); }

    virtual int getNumber() const { return number_; }
    virtual void setNumber(int n) { number_ = n; }
    virtual int getSuit() const { return suit_; }
    virtual void setSuit(int s) { suit_ = s; }
    virtual bool getFlipped() const { return flipped_; }
    virtual void setFlipped(bool f) { flipped_ = f; }
    virtual Card* getNext() const { return next_; }
    virtual void setNext(Card* c) { next_ = c; }
    virtual Card* getPrevious() const { return previous_; }
    virtual void setPrevious(Card* c) { previous_ = c; }
    virtual int getColNum() const { return colNum_; }
    virtual void setColNum(int c) { colNum_ = c; }
    virtual engine::Vec2 getDestination() { return destination_; }
    virtual void setDestination(engine::Vec2 d) { destination_ = d; }
    virtual int getLocation() const { return location_; }
    virtual void setLocation(int l) { location_ = l; }

    int generateID() const { return table::cardId(suit_, number_); }
    // The card's bounds around its centre, in its own space.
    engine::Rect getRect() const;

    void setOldZOrder(int z) { oldZOrder_ = z; }
    int getOldZOrder() const { return oldZOrder_; }
    engine::Vec2 getRestingPosition() const { return restingPosition_; }
    void setRestingPosition(engine::Vec2 p) { restingPosition_ = p; }
    Solitaire* getOwner() const { return owner_; }

    // Face up: the blank face with its corner rank, suit and centre picture;
    // face down: the back.
    void flip(bool faceUp);
    // The end of every card animation: restores the depth and rests the card.
    void doneMoving();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event);
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event);
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event);
    // The touch went elsewhere: the card and its run go back where it found them.
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event);
    // Forgets a touch in progress and the depth it would restore, for a layout
    // that places the card itself; true when a touch was held.
    bool dropTouch();

private:
    Card(int id, Solitaire* owner);
    void sendRunBack();

    Solitaire* owner_;  // not retained: the scene owns the cards
    int number_;
    int suit_;
    bool flipped_ = false;
    Card* next_ = nullptr;
    Card* previous_ = nullptr;
    int colNum_ = -1;
    engine::Vec2 destination_;
    int location_ = kStock;
    int oldZOrder_ = 0;
    engine::Vec2 restingPosition_;
    engine::Rect touchRect_;  // bounds when the touch began
    bool touched_ = false;    // from an accepted touch-began to its end
};
