/*
 * Works out where the piles go for the current window size and puts the card sprites there. redraw
 * chooses the backdrop and the card scale, placeCards turns these into pile coordinates and adds
 * the cards again in the order that table_ gives, and updateUI then refits the header, footer and
 * open windows. The coordinates stay in members that foundationPosition, wasteY and the later card
 * moves read, so they must be set before a card is moved. updateFlipPile and squishColumn
 * afterwards adjust the waste fan and long columns.
 */
#include "game/solitaire.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/sprite_frame_cache.h"
#include "records/header.h"
#include "records/settings.h"
#include "shell/footer.h"
#include "shell/menu_window.h"
#include "shell/yes_or_no.h"
#include "text/text_tables.h"

#include <algorithm>

// Cards are sized so that seven (portrait) or ten (landscape) card widths fit
// across the screen; they are shrunk to fit, never enlarged.
void Solitaire::redraw(bool clearTable) {
    auto win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    Settings* settings = Settings::getInstance();
    landscape_ = H < W;

    // A theme without a landscape picture has its backdrop turned by 90 degrees on a wide screen
    // instead.
    bool landscapeImage = false;
    if (engine::Files::exists("bg_" + settings->getBGTheme() + "Landscape.png")) {
        loadBG(settings->getBGTheme());
        landscapeImage = true;
    }

    // Victory passes straight on to the result state, so the table is not laid out here.
    if (currState_ == kVictory) {
        switchState(settings->getChallengeMode() ? kDailyResult : kResult, false);
        return;
    }

    removeGlow();
    if (backdrop_) {
        // Emptied first, or each redraw would add another challenge overlay on top of the last.
        backdrop_->removeAllChildren();
        if (settings->getChallengeMode() && (currState_ == kGame || currState_ == kPause))
            addChallengeOverlay(false);
        backdrop_->setRotation(H < W && !landscapeImage ? 90 : 0);
        backdrop_->setPosition(W / 2, H / 2);
        coverScreenWithBackdrop();
    }

    targetBarHeight_ = H / 10;
    cardSpacer_ = landscape_ ? 4 : 2;
    // Portrait, 716 wide: (716 - 2 * 8) / 7 = 100 for a card. A back 125 wide then gives a scale
    // of 0.8, while one 90 wide keeps scale 1, as does a missing frame.
    const float across = landscape_ ? (W - cardSpacer_ * 15) / 10 : (W - cardSpacer_ * 8) / 7;
    float backWidth = 0;
    if (auto back = engine::SpriteFrameCache::getInstance().getFrame("card_back"))
        backWidth = back->getOriginalSize().width;
    cardScale_ = backWidth >= across && backWidth > 0 ? across / backWidth : 1;

    if (currState_ == kGame && !clearTable) {
        placeCards(false);
    } else {
        detachTable();
    }
    if (currState_ == kPause) placeCards(true);
    updateUI();
}

void Solitaire::placeCards(bool cover) {
    auto win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    Settings* settings = Settings::getInstance();
    landscape_ = H < W;
    if (cover) {
        if (dealCover_ && dealCover_->getParent()) dealCover_->removeFromParent();
        // Z-order 50 lifts the backs over the cards, whose depths start again at 1 in each pile.
        dealCover_ = engine::Layer::create();
        addChild(dealCover_, 50);
    }

    // A card still flying or held by a finger would end up elsewhere than
    // where the piles now put it.
    bool dragCancelled = false;
    for (auto& card : cards_) {
        card->stopAllActions();
        // dropTouch stands on the left of the || so that it still runs for the remaining cards
        // after one drag was found.
        dragCancelled = card->dropTouch() || dragCancelled;
    }
    if (dragCancelled) removeGlow();
    // Asked once: rescaling the first card inside the loop would stop the rest.
    if (cards_[0]->getScale() != cardScale_)
        for (auto& card : cards_) card->setScale(cardScale_);
    // Must come before the lists are cleared, because detachTable uses them to take the old
    // placeholders off the screen.
    detachTable();
    foundationPlaceholders_.clear();
    columnPlaceholders_.clear();

    if (!recycleAllowed()) stockBase_->setFrameName("card_block");

    auto first = cards_[0]->getContentSize();
    cardWidth_ = first.width * cardScale_;
    cardHeight_ = first.height * cardScale_;
    const float cw = cardWidth_, ch = cardHeight_;
    faceDownStep_ = ch / 10;
    // Portrait has seven cards and eight gaps: 716 wide with cards of 100 leaves margins of 2.
    // Landscape shares what ten cards leave among 14 margins.
    const float m = landscape_ ? (W - cw * 10) / 14 : (W - cw * 7) / 8;
    cardMargin_ = m;
    const float p = cw + m;
    const float x0 = m + cw / 2;
    const bool lefty = settings->getLefty();
    const float bar = targetBarHeight_;

    // The fan grows to the right by up to one card width, so wasteX_ leaves that much room before
    // the stock. With the numbers above, x0 is 52 and p is 102: the stock is at 664 and the fan
    // runs from 462 to 562, its right edge at 612, just short of the stock's left edge at 614.
    if (!landscape_) {
        stockX_ = lefty ? x0 : x0 + 6 * p;
        wasteX_ = lefty ? x0 + p : x0 + 5 * p - cw;
        firstFoundationX_ = lefty ? x0 + 3 * p : x0;
        firstColumnX_ = x0;
        stockY_ = H - (ch / 2 + cardSpacer_ * 8 + bar);
        tableauTopY_ = stockY_ - (ch + cardSpacer_ * 12);
    } else {
        // Foundations take one card width at one side and the stock with the waste fan two at the
        // other, which leaves seven for the columns. Left-handed play swaps the sides.
        stockX_ = lefty ? x0 : W - cw / 2 - m;
        wasteX_ = lefty ? x0 : W - cw / 2 - m - cw;
        firstFoundationX_ = lefty ? W - cw / 2 - m : x0;
        firstColumnX_ = lefty ? x0 + 2 * p + m : x0 + p + 2 * m;
        stockY_ = H / 2;
        tableauTopY_ = H - (bar + ch / 2);
    }

    stockBase_->setScale(cardScale_);
    stockBase_->setPosition(stockX_, stockY_);
    addChild(stockBase_, -99);

    // Sets all three positions together: later moves measure from a card's destination, and a run
    // picked up in mid-flight goes back to its resting position.
    auto place = [&](Card* card, engine::Vec2 at, int depth) {
        card->setPosition(at);
        card->setDestination(at);
        card->setRestingPosition(at);
        addChild(card, depth);
    };

    int depth = 1;
    for (int id : table_.stock) place(cardOf(id), {stockX_, stockY_}, depth++);
    depth = 1;
    for (int id : table_.waste) place(cardOf(id), {wasteX_, wasteY()}, depth++);
    updateFlipPile(false);

    // The frame is chosen by the address of the list, so the member itself must be passed, not a
    // copy.
    auto markPlace = [&](engine::Vec2 at, std::vector<engine::Ref<engine::Sprite>>& places) {
        auto placeholder = engine::Sprite::createWithFrameName(
            &places == &columnPlaceholders_ ? "column_empty" : "foundation_empty");
        placeholder->setScale(cardScale_);
        placeholder->setPosition(at);
        addChild(placeholder, -99);
        places.push_back(placeholder);
    };
    for (int i = 0; i < kFoundations; ++i) {
        engine::Vec2 at = foundationPosition(i);
        // One placeholder is added per foundation, even under cards, because addGlow looks it up
        // by foundation index.
        markPlace(at, foundationPlaceholders_);
        depth = 1;
        for (int id : table_.foundations[i]) place(cardOf(id), at, depth++);
    }

    for (int i = 0; i < kColumns; ++i) {
        engine::Vec2 at = columnBase(i);
        markPlace(at, columnPlaceholders_);
        depth = 1;
        Card* below = nullptr;
        for (int id : table_.columns[i]) {
            Card* card = cardOf(id);
            // The step depends on the card beneath: with cards 150 high, one lying on a face-down
            // card sits 15 lower.
            if (below) at.y -= below->getFlipped() ? faceUpOffset_ : faceDownStep_;
            card->setColNum(i);
            place(card, at, depth++);
            below = card;
        }
        if (!table_.columns[i].empty()) squishColumn(topOf(table_.columns[i]));
    }

    for (int i = 0; i < kColumns; ++i) {
        Card* top = topOf(table_.columns[i]);
        // Turning the top card shifts nothing, since its own offset came from the card below it.
        if (top && !top->getFlipped()) {
            top->flip(true);
            countFaceDown(i);
        }
    }
    // Backs go on last: the waste fan and a squeezed column move cards after
    // they were first placed.
    if (cover)
        for (auto& card : cards_) {
            // Cards that were not placed on the table get no back.
            if (card->getParent() != this) continue;
            auto back = engine::Sprite::createWithFrameName("card_back");
            back->setScale(cardScale_);
            back->setPosition(card->getPosition());
            dealCover_->addChild(back, card->getLocalZOrder());
        }
}

// Backs keep no link to their cards, so the match is by position, within half a unit. One back
// left on a stacked pile therefore counts for all cards at that spot.
bool Solitaire::isCovered(const Card* card) const {
    if (!dealCover_ || !dealCover_->getParent() || card->getParent() != this) return false;
    const engine::Vec2 at = card->getPosition();
    for (const auto& back : dealCover_->getChildren())
        if (back->getPosition().distance(at) < 0.5f) return true;
    return false;
}

// The daily challenge's mark on the backdrop. A new game's overlay is larger
// on the seasonal portrait backdrops.
void Solitaire::addChallengeOverlay(bool newGame) {
    auto win = engine::Director::getInstance().getWinSize();
    const std::string theme = Settings::getInstance()->getBGTheme();
    const bool seasonal = theme == "halloween" || theme == "christmas";
    auto overlay = engine::Sprite::createWithFrameName("challengebg");
    const auto b = backdrop_->getContentSize();
    if (win.height < win.width) {
        if (seasonal || theme == "snp3") {
            overlay->setPosition(b.width * 0.5f, b.height * 0.25f);
        } else {
            // Cancels the quarter turn that redraw gives a backdrop without a landscape picture.
            overlay->setRotation(-90);
            overlay->setPosition(b.width * 0.75f, b.height * 0.5f);
        }
    } else {
        overlay->setPosition(b.width * 0.5f, b.height * 0.25f);
        // A 768 by 1024 window gives exactly 0.75, so a seasonal overlay that is not a new game's
        // is doubled there.
        if (seasonal && newGame)
            overlay->setScale(overlay->getScale() * 4);
        else if (seasonal && win.width / win.height == 0.75f)
            overlay->setScale(overlay->getScale() * 2);
    }
    backdrop_->addChild(overlay);
}

// The cards and the stock base stay in their members to be added again. The placeholder lists are
// left filled; placeCards clears and rebuilds them.
void Solitaire::detachTable() {
    for (auto& card : cards_)
        if (card->getParent()) card->removeFromParent(false);
    if (stockBase_->getParent()) stockBase_->removeFromParent(false);
    for (auto* places : {&foundationPlaceholders_, &columnPlaceholders_})
        for (auto& placeholder : *places)
            if (placeholder->getParent()) placeholder->removeFromParent();
}

void Solitaire::updateUI() {
    auto win = engine::Director::getInstance().getWinSize();
    landscape_ = win.height < win.width;
    if (auto title = windowTitle(currState_))
        header_->setTitle(texts::text(Settings::getLang(), *title), header_->isTitleShown());
    header_->setPosition(0, win.height - targetBarHeight_);
    header_->init();
    footer_->init();
    if (openWindow_) openWindow_->init();
    if (popup_->getParent()) popup_->init();
    // Comes after the footer's init, so that nothing done there can leave it showing during play.
    if (currState_ == kGame) footer_->hide();
}

// In landscape the waste lies above the stock: with cards 150 high and a spacer of 4, its centre
// is 154 higher.
float Solitaire::wasteY() const { return landscape_ ? stockY_ + cardSpacer_ + cardHeight_ : stockY_; }

engine::Vec2 Solitaire::foundationPosition(int i) const {
    if (landscape_) return {firstFoundationX_, tableauTopY_ - (cardSpacer_ + cardHeight_) * i};
    return {firstFoundationX_ + (cardWidth_ + cardMargin_) * i, stockY_};
}

// The visible fan shows the top three waste cards, half a card apart.
void Solitaire::updateFlipPile(bool animate) {
    const std::vector<Card*> waste = getWaste();
    const int n = static_cast<int>(waste.size());
    // With five waste cards first is 2: cards 0 and 1 stay stacked at wasteX_, and cards 2, 3 and
    // 4 stand at offsets of 0, a half and one card width.
    const int first = n >= 3 ? n - 3 : 0;
    const float y = wasteY();
    for (int i = 0; i < first; ++i) {
        Card* card = waste[i];
        card->setLocalZOrder(i + 1);
        card->stopAllActions();
        card->setPosition(wasteX_, y);
    }
    for (int i = first; i < n; ++i) {
        Card* card = waste[i];
        card->stopAllActions();
        card->setOldZOrder(0);
        card->setLocalZOrder(i + 1);
        card->setLocation(Card::kWaste);
        engine::Vec2 at{wasteX_ + cardWidth_ * 0.5f * (i - first), y};
        // Set even when the card is animated, so that move can stop it and jump to where it was
        // going.
        card->setDestination(at);
        if (animate && Settings::getInstance()->getAnimateMove())
            animateTo(card, at, 0.1f);
        else
            card->setPosition(at);
    }
}

// Tightens the face-up run of a column that would reach the bottom bar, and
// spreads it again up to the face-up offset when it has room.
void Solitaire::squishColumn(Card* card) {
    // Only the top card of a column may trigger this, and not while the automatic win is running.
    if (autoWinMode_ == kAutoWinRunning || !card || card->getLocation() != Card::kTableau) return;
    const int c = card->getColNum();
    if (c < 0 || c >= kColumns || topOf(table_.columns[c]) != card) return;
    Card* previous = card->getPrevious();
    if (!previous) return;

    const float y = card->getPositionY();
    const float h = card->getContentSize().height;
    const float T = targetBarHeight_;
    const float o = faceUpOffset_;
    if (y - h / 2 >= T && previous->getPositionY() - y >= o) return;

    const std::vector<Card*> column = getColumn(c);
    const int n = static_cast<int>(column.size());
    int k = 0;
    while (k < n && !column[k]->getFlipped()) ++k;
    // A single face-up card has no gap to change, and the division below would be by zero.
    if (k >= n - 1) return;
    Card* top = column[k];
    const float fh = top->getContentSize().height * top->getScaleY();
    // With the run's first card at y 400 and 100 high, a bar of 50 and a spacer of 2, (450 - 156)
    // / 6 = 49 for seven face-up cards. The last one then ends at 56, three spacers above the bar.
    float spacing = (top->getPositionY() + fh * 0.5f - (T + fh + cardSpacer_ * 3)) / (n - k - 1);
    spacing = std::min(spacing, o);
    // Runs upwards from the bottom of the pile, because each card hangs from the new position of
    // the one beneath. Face-down cards keep their steps.
    for (int i = 1; i < n; ++i) {
        Card* below = column[i - 1];
        if (!below->getFlipped()) continue;
        engine::Vec2 at{column[i]->getPositionX(), below->getPositionY() - spacing};
        column[i]->setPosition(at);
        column[i]->setDestination(at);
    }
}
