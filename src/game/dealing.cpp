#include "game/solitaire.h"

#include "engine/files.h"
#include "game/deal_number.h"
#include "game/deal_table.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "records/utilities.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

std::time_t nowSeconds() { return static_cast<std::time_t>(std::floor(Utilities::getTimeTick() / 1000.0)); }

std::optional<std::vector<deal_table::Deal>> dealTable() {
    auto bytes = engine::Files::readAll("solvable");
    return bytes ? deal_table::parseDealTable(*bytes) : std::nullopt;
}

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
    const std::uint32_t requested = std::exchange(requestedDeal_, deal_number::kNone);
    const auto requestedOrder = requested != deal_number::kNone && !replay ? dealOrderOf(requested) : std::nullopt;
    if (requestedOrder) {
        for (int id : *requestedOrder) stock_.push_back(cards_[id]);
        dealNumber_ = requested;
    } else if (settings->getChallengeMode()) {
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
    // A clock set before 12 January 1970 would give a seed whose number names a table deal.
    if (t < deal_number::kFirstSeed) t += deal_number::kFirstSeed;
    lastSeed_ = t;
    dealNumber_ = t;
    for (int id : deal_number::shuffledOrder(t)) stock_.push_back(cards_[id]);
}

void Solitaire::loadSolvable(int n) {
    // A missing or damaged table makes every winnable deal a random one.
    auto table = dealTable();
    if (!table) {
        createShuffledDeck(false);
        return;
    }
    const std::size_t entry = static_cast<std::size_t>(n) % table->size();
    const auto& deal = (*table)[entry];
    for (int i = 0; i < kCardCount; ++i) dealRecord_[i] = deal[i];
    for (int id : dealRecord_) stock_.push_back(cards_[id]);
    dealNumber_ = deal_number::tableEntryHasNumber(entry) ? deal_number::ofTableEntry(entry) : deal_number::kNone;
}

std::optional<std::array<int, kCardCount>> Solitaire::dealOrderOf(std::uint32_t number) const {
    if (number == deal_number::kNone) return std::nullopt;
    if (!deal_number::isTableDeal(number)) return deal_number::shuffledOrder(number);
    auto table = dealTable();
    const std::size_t entry = deal_number::tableEntryOf(number);
    if (!table || entry >= table->size()) return std::nullopt;
    std::array<int, kCardCount> order;
    for (int i = 0; i < kCardCount; ++i) order[i] = (*table)[entry][i];
    return order;
}

bool Solitaire::startNumberedDeal(std::uint32_t number) {
    if (!dealOrderOf(number)) return false;
    Settings* settings = Settings::getInstance();
    // The deal type follows the number, so the deal's statistics go where it belongs.
    settings->setChallengeMode(false);
    settings->setWinnable(deal_number::isTableDeal(number));
    requestedDeal_ = number;
    restartGame(false);
    return true;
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
