/*
 * Runs the end of a game, from the offer to finish it automatically to the closing animation.
 * watchAutoWin steps autoWinMode_ along and, while it is running, sends one column card to a
 * foundation per call. animateVictory then gathers the foundation cards in the stock and sends
 * them flying, and each flight ends in endVictory. That method counts arrivals in victoryCounter_:
 * the first full round starts a scatter, the second switches to the result state.
 */
#include "game/solitaire.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/footer.h"
#include "shell/popup_type.h"

#include <algorithm>
#include <cstdlib>

// Needs an empty stock and waste and no face-down column card. Empty columns pass, so a table with
// all cards on the foundations counts too.
bool Solitaire::checkForAutoWin() const {
    if (!table_.stock.empty() || !table_.waste.empty()) return false;
    for (const auto& column : table_.columns)
        for (int id : column)
            if (!cardOf(id)->getFlipped()) return false;
    return true;
}

// Offers the auto-complete once everything lies open, and runs it one card a frame.
void Solitaire::watchAutoWin() {
    // Also resets the mode when the table stops qualifying, say after an undo, so that the offer
    // can be made again later.
    if (!checkForAutoWin()) {
        autoWinMode_ = kAutoWinNone;
    } else if (autoWinMode_ == kAutoWinNone) {
        // Leaving kAutoWinNone here keeps the popup from being created again on each call.
        autoWinMode_ = kAutoWinOffered;
        hintTimer_ = Utilities::getTimeTick() * 2;  // keeps the automatic hint away
        createYesNoPopup(kPopupAutoComplete);
    }
    if (autoWinMode_ != kAutoWinRunning) {
        footer_->setAutoCompleteShown(autoWinMode_ == kAutoWinDeclined);
        return;
    }
    for (const auto& column : table_.columns) {
        if (column.empty()) continue;
        // The -1 names no particular foundation, unlike the fixed index that replayRecord passes.
        // The first success ends the call, and the next call starts again from the first column.
        if (moveCardToFoundation(topOf(column), -1, false, false, false)) {
            checkVictory();
            return;
        }
    }
}

void Solitaire::animateVictory() {
    placeCards(false);
    victoryCounter_ = 0;
    // The cards fly off from the kings down; the stock keeps them in that order.
    table_.stock.clear();
    // Each pass takes the top card of every foundation, so full piles give up their kings first,
    // then their queens, down to the aces.
    for (int pass = 0; pass < table::kCardsPerSuit; ++pass) {
        for (auto& foundation : table_.foundations) {
            if (foundation.empty()) continue;
            Card* card = cardOf(foundation.back());
            foundation.pop_back();
            // Rises with the flight order and stays negative: with 52 cards the first gets -52 and
            // the last -1.
            card->setOldZOrder(static_cast<int>(table_.stock.size()) - kCardCount);
            table_.stock.push_back(card->generateID());
        }
    }
    const std::vector<Card*> flying = getStock();

    auto win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height, T = targetBarHeight_;
    for (std::size_t k = 0; k < flying.size(); ++k) {
        Card* card = flying[k];
        const float cw = card->getContentSize().width;
        // Two turns around the centre, the first two card widths out, the second one width, ending
        // in the middle. With W 1000 and cw 100, the turns start at x 700 and x 600.
        const engine::Vec2 P[9] = {{W / 2 + 2 * cw, H / 2}, {W / 2, std::max(T, H / 2 - 2 * cw)},
                                   {W / 2 - 2 * cw, H / 2}, {W / 2, std::max(T, H / 2 + 2 * cw)},
                                   {W / 2 + cw, H / 2},     {W / 2, std::max(T, H / 2) - cw},
                                   {W / 2 - cw, H / 2},     {W / 2, std::max(T, H / 2 + cw)},
                                   {W / 2, H / 2}};
        // Curves from P[i - 1] to P[i], so i starts at 1. The second control point is the corner
        // between them: odd segments set off vertically, even ones horizontally, which rounds the
        // path into quarter arcs.
        auto segment = [&](int i) {
            engine::BezierConfig bezier;
            bezier.controlPoint1 = P[i - 1];
            bezier.controlPoint2 =
                i % 2 == 1 ? engine::Vec2(P[i - 1].x, P[i].y) : engine::Vec2(P[i].x, P[i - 1].y);
            bezier.endPosition = P[i];
            return bezier;
        };
        const float durations[8] = {0.25f, 0.25f, 0.25f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f};
        const float angles[8] = {90, 180, 270, 0, 90, 180, 270, 0};
        // Each card starts 0.025 s after the one before. The flight takes 0.25 s to reach P[0] and
        // 1.5 s for the curves, so the card with k = 51 waits 1.275 s and arrives after 3.025 s.
        std::vector<engine::Ref<engine::FiniteTimeAction>> steps = {
            engine::DelayTime::create(static_cast<float>(k) * 0.025f), engine::MoveTo::create(0.25f, P[0])};
        for (int i = 1; i <= 8; ++i)
            steps.push_back(
                engine::Spawn::create({engine::BezierTo::create(durations[i - 1], segment(i)),
                                       engine::RotateTo::create(durations[i - 1], angles[i - 1])}));
        steps.push_back(engine::CallFunc::create([card] { card->doneMoving(); }));
        steps.push_back(engine::CallFunc::create([this] { endVictory(); }));
        card->runAction(engine::Sequence::create(steps));
    }
}

// Only the last arrival of a round acts. This relies on animateVictory having reset the counter
// and on kCardCount cards flying; with fewer, neither total would be reached.
void Solitaire::endVictory() {
    ++victoryCounter_;
    if (victoryCounter_ == kCardCount) {
        auto win = engine::Director::getInstance().getWinSize();
        // At least 1, because both serve as divisors of the remainders below.
        const long w = std::max(1L, static_cast<long>(win.width)),
                   h = std::max(1L, static_cast<long>(win.height));
        for (Card* card : getStock()) {
            engine::Vec2 target(static_cast<float>(lrand48() % w), static_cast<float>(lrand48() % h));
            // Gives 0 to 3, so a card grows to between 1 and 4 times its size, and larger growth
            // takes longer. For e = 3, d is 0.8 and the whole sequence lasts 0.8 + 0.8 + 1.2 = 2.8
            // s.
            const long e = (lrand48() % 4000) / 1000;
            const float a1 = static_cast<float>(lrand48() % 360), a2 = static_cast<float>(lrand48() % 360);
            const float d = static_cast<float>(e + 1) / 5.0f;
            card->runAction(engine::Sequence::create(
                {engine::Spawn::create({engine::MoveTo::create(d, target),
                                        engine::ScaleTo::create(d, static_cast<float>(e + 1)),
                                        engine::RotateTo::create(d, a1)}),
                 engine::Spawn::create({engine::ScaleTo::create(d, 1.0f), engine::RotateTo::create(d, a2)}),
                 engine::DelayTime::create(2.0f - d), engine::CallFunc::create([this] { endVictory(); })}));
        }
    } else if (victoryCounter_ == 2 * kCardCount) {
        switchState(Settings::getInstance()->getChallengeMode() ? kDailyResult : kResult, false);
    }
}
