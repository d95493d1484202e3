#include "game/solitaire.h"

#include "engine/files.h"
#include "game/deal_table.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "records/utilities.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

std::time_t nowSeconds() { return static_cast<std::time_t>(std::floor(Utilities::getTimeTick() / 1000.0)); }

}  // namespace

void Solitaire::clearCards() {
    for (auto& column : columns_) column.clear();
    for (auto& foundation : foundations_) foundation.clear();
    waste_.clear();
    stock_.clear();
    for (auto& card : cards_) {
        if (card->getParent()) card->removeFromParent(false);
        card->setNext(nullptr);
        card->setPrevious(nullptr);
        card->setLocation(Card::kStock);
        card->flip(false);
        card->setDestination({0, 0});
        card->stopAllActions();
        card->setRotation(0);
        card->setOldZOrder(0);
    }
}

void Solitaire::dealDeck(bool replay) {
    clearCards();
    Settings* settings = Settings::getInstance();
    if (settings->getChallengeMode()) {
        // The challenge day, not the local date: one deal a day for every
        // player in the world, the one its leaderboard is of.
        challengeDay_ = Utilities::getToday();
        loadSolvable(challengeDay_);
    } else if (settings->getWinnable() && !replay) {
        srand48(static_cast<long>(nowSeconds()));
        loadSolvable(static_cast<int>(lrand48()));
    } else {
        createShuffledDeck(replay);
    }

    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j <= i; ++j) {
            Card* card = stock_.back();
            stock_.pop_back();
            card->setLocation(Card::kTableau);
            columns_[i].push_back(card);
            card->setColNum(i);
            if (j == i) card->flip(true);
            Card* below = j > 0 ? columns_[i][j - 1] : nullptr;
            card->setPrevious(below);
            if (below) below->setNext(card);
        }
    }

    if (!replay) {
        settings->incrementGames();
        SocialServices::checkAchievements(settings->getTotalGames(), SocialServices::kTotalGames);
    }

    // The stock order before the deal: what a replay deals again.
    int k = 0;
    for (Card* card : stock_) dealRecord_[k++] = card->generateID();
    for (int i = kColumns - 1; i >= 0; --i)
        for (int j = i; j >= 0; --j) dealRecord_[k++] = columns_[i][j]->generateID();

    saveGame();
}

void Solitaire::createShuffledDeck(bool replay) {
    if (replay) {
        for (int id : dealRecord_) stock_.push_back(cards_[id]);
        return;
    }
    auto t = static_cast<std::uint32_t>(nowSeconds());
    if (t == lastSeed_) t += 1;  // two deals within one second still differ
    lastSeed_ = t;
    srand48(static_cast<long>(t));

    std::array<int, kCardCount> v;
    for (int i = 0; i < kCardCount; ++i) v[i] = kCardCount - 1 - i;
    for (int i = 1; i < kCardCount; ++i) {
        long r = lrand48();
        int j = static_cast<int>(static_cast<double>(r) * std::ldexp(1.0, -31) * (i + 1));
        std::swap(v[i], v[j]);
    }
    for (int id : v) stock_.push_back(cards_[id]);
}

void Solitaire::loadSolvable(int n) {
    // A missing or damaged table makes every winnable deal a random one.
    auto bytes = engine::Files::readAll("solvable");
    auto table = bytes ? deal_table::parseDealTable(*bytes) : std::nullopt;
    if (!table) {
        createShuffledDeck(false);
        return;
    }
    const auto& deal = (*table)[static_cast<std::size_t>(n) % table->size()];
    for (int i = 0; i < kCardCount; ++i) dealRecord_[i] = deal[i];
    for (int id : dealRecord_) stock_.push_back(cards_[id]);
}

// Play leaves every card of a column or a foundation linked to its neighbours
// and the stock and waste unlinked; a restored table must be the same, or a
// covered foundation card would look free to touch.
void Solitaire::finalizeDeal() {
    auto linkPile = [](const std::vector<Card*>& pile) {
        for (std::size_t j = 0; j < pile.size(); ++j) {
            pile[j]->setPrevious(j > 0 ? pile[j - 1] : nullptr);
            pile[j]->setNext(j + 1 < pile.size() ? pile[j + 1] : nullptr);
        }
    };
    for (const auto& column : columns_) linkPile(column);
    for (const auto& foundation : foundations_) linkPile(foundation);
    for (const auto* pile : {&stock_, &waste_}) {
        for (Card* card : *pile) {
            card->setPrevious(nullptr);
            card->setNext(nullptr);
        }
    }
}

bool Solitaire::isInDeck(Card* card) const {
    for (Card* c : stock_)
        if (c == card) return true;
    return false;
}

bool Solitaire::deckFull() const { return stock_.size() + waste_.size() == kDeckAfterDeal; }
