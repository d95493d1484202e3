#include "game/solitaire.h"

#include "engine/files.h"
#include "game/deal_number.h"
#include "game/deal_table.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "records/utilities.h"
#include "table/dealing.h"

#include <algorithm>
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
    table_ = {};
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
    const auto requestedOrder =
        requested != deal_number::kNone && !replay ? dealOrderOf(requested) : std::nullopt;
    if (requestedOrder) {
        table_.stock.assign(requestedOrder->begin(), requestedOrder->end());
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

    // The stock holds the whole deck in the order to deal.
    table::DealRecord order;
    std::copy(table_.stock.begin(), table_.stock.end(), order.begin());
    table_ = table::dealt(order);
    for (int i = 0; i < kColumns; ++i) {
        const auto& column = table_.columns[i];
        for (int j = 0; j <= i; ++j) {
            Card* card = cardOf(column[j]);
            card->setLocation(Card::kTableau);
            card->setColNum(i);
            if (table_.isFaceUp(i, j)) card->flip(true);
            Card* below = j > 0 ? cardOf(column[j - 1]) : nullptr;
            card->setPrevious(below);
            if (below) below->setNext(card);
        }
    }

    if (!replay) {
        settings->incrementGames();
        SocialServices::checkAchievements(settings->getTotalGames(), SocialServices::kTotalGames);
    }

    // The stock order before the deal: what a replay deals again.
    dealRecord_ = table::dealRecordOf(table_);

    saveGame();
}

void Solitaire::createShuffledDeck(bool replay) {
    if (replay) {
        table_.stock.assign(dealRecord_.begin(), dealRecord_.end());
        return;
    }
    auto t = static_cast<std::uint32_t>(nowSeconds());
    if (t == lastSeed_) t += 1;  // two deals within one second still differ
    // A clock set before 12 January 1970 would give a seed whose number names a table deal.
    if (t < deal_number::kFirstSeed) t += deal_number::kFirstSeed;
    lastSeed_ = t;
    dealNumber_ = t;
    const auto order = deal_number::shuffledOrder(t);
    table_.stock.assign(order.begin(), order.end());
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
    table_.stock.assign(dealRecord_.begin(), dealRecord_.end());
    dealNumber_ =
        deal_number::tableEntryHasNumber(entry) ? deal_number::ofTableEntry(entry) : deal_number::kNone;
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
    auto linkPile = [this](const std::vector<int>& pile) {
        for (std::size_t j = 0; j < pile.size(); ++j) {
            cardOf(pile[j])->setPrevious(j > 0 ? cardOf(pile[j - 1]) : nullptr);
            cardOf(pile[j])->setNext(j + 1 < pile.size() ? cardOf(pile[j + 1]) : nullptr);
        }
    };
    for (const auto& column : table_.columns) linkPile(column);
    for (const auto& foundation : table_.foundations) linkPile(foundation);
    for (const auto* pile : {&table_.stock, &table_.waste}) {
        for (int id : *pile) {
            cardOf(id)->setPrevious(nullptr);
            cardOf(id)->setNext(nullptr);
        }
    }
}

bool Solitaire::isInDeck(Card* card) const { return placeOf(table_.stock, card) >= 0; }

bool Solitaire::deckFull() const { return table_.stock.size() + table_.waste.size() == kDeckAfterDeal; }

std::vector<Card*> Solitaire::cardsOf(const std::vector<int>& ids) const {
    std::vector<Card*> cards;
    cards.reserve(ids.size());
    for (int id : ids) cards.push_back(cardOf(id));
    return cards;
}

int Solitaire::placeOf(const std::vector<int>& pile, const Card* card) {
    const auto it = std::find(pile.begin(), pile.end(), card->generateID());
    return it == pile.end() ? -1 : static_cast<int>(it - pile.begin());
}

void Solitaire::countFaceDown(int column) {
    const auto& pile = table_.columns[column];
    int down = 0;
    while (down < static_cast<int>(pile.size()) && !cardOf(pile[down])->getFlipped()) ++down;
    table_.faceDown[column] = down;
}

void Solitaire::setFlippedCards(std::vector<Card*> cards) {
    table_.waste.clear();
    for (Card* card : cards) table_.waste.push_back(card->generateID());
}
