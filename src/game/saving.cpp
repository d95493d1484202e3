#include "game/solitaire.h"

#include "engine/files.h"
#include "engine/write_failure_notice.h"
#include "game/deal_number.h"
#include "game/saved_game.h"
#include "records/header.h"
#include "records/result_texts.h"

namespace {

std::vector<int> idsOf(const std::vector<Card*>& cards) {
    std::vector<int> ids;
    ids.reserve(cards.size());
    for (Card* c : cards) ids.push_back(c->generateID());
    return ids;
}

}  // namespace

std::string Solitaire::getScore() const { return resultScoreText(*header_); }
std::string Solitaire::getFinalScore() const { return resultFinalScoreText(*header_); }
std::string Solitaire::getTime() const { return resultTimeText(*header_); }
std::string Solitaire::getMoves() const { return resultMovesText(*header_); }

SavedGame Solitaire::currentTable() const {
    SavedGame game;
    game.score = header_->getScore();
    game.roundScore = header_->getRoundScore();
    game.moves = header_->getMoves();
    game.playTimeMs = header_->getTimeDiff();
    game.stock = idsOf(stock_);
    game.waste = idsOf(waste_);
    for (int i = 0; i < kColumns; ++i)
        for (Card* c : columns_[i]) game.columns[i].push_back({c->generateID(), c->getFlipped()});
    for (int i = 0; i < kFoundations; ++i) game.foundations[i] = idsOf(foundations_[i]);
    game.history = undo_;
    game.dealRecord = dealRecord_;
    game.dealNumber = dealNumber_;
    game.shortTime = saved_game::shortTimeOf(game.playTimeMs);
    return game;
}

void Solitaire::saveGame() {
    if (savedFilesLeftAlone_) {
        header_->saveCumulativeScore();
        return;
    }
    const SavedGame game = currentTable();
    static engine::WriteFailureNotice notice("the game");
    const std::string& dir = engine::Files::writablePath();
    notice.report(saved_game::saveGameFiles(dir, game), dir + saved_game::kGameFile);
    header_->saveCumulativeScore();
}

bool Solitaire::loadGame() {
    auto game = saved_game::loadGameFiles(engine::Files::writablePath(), &savedFilesLeftAlone_);
    if (!game) return false;
    restoreGame(*game);
    return true;
}

void Solitaire::restoreGame(const SavedGame& saved) {
    const SavedGame* game = &saved;
    // What the file does not keep starts afresh.
    shuffleCount_ = 0;
    autoWinMode_ = kAutoWinNone;
    moveAvailable_ = false;
    solverNewDeal();
    removeGlow();
    stockBase_->setFrameName("waste_empty");
    header_->loadData(game->score, game->roundScore, game->moves, game->playTimeMs);
    // The file keeps no mode: the settings it was saved under still hold it.
    dealMode_ = currentDealMode();

    for (auto& card : cards_) {
        card->setNext(nullptr);
        card->setPrevious(nullptr);
    }
    stock_.clear();
    for (int id : game->stock) {
        Card* c = cards_[id];
        c->flip(false);
        stock_.push_back(c);
        c->setLocation(Card::kStock);
    }
    waste_.clear();
    for (int id : game->waste) {
        Card* c = cards_[id];
        c->flip(true);
        waste_.push_back(c);
        c->setLocation(Card::kWaste);
    }
    for (int i = 0; i < kColumns; ++i) {
        columns_[i].clear();
        for (const auto& entry : game->columns[i]) {
            Card* c = cards_[entry.id];
            c->flip(entry.faceUp);
            columns_[i].push_back(c);
            c->setLocation(Card::kTableau);
            c->setColNum(i);
        }
    }
    for (int i = 0; i < kFoundations; ++i) {
        foundations_[i].clear();
        for (int id : game->foundations[i]) {
            Card* c = cards_[id];
            c->flip(true);
            foundations_[i].push_back(c);
            c->setLocation(Card::kFoundation);
        }
    }
    undo_ = game->history;
    redo_.clear();
    dealRecord_ = game->dealRecord;
    // A number is kept only when it deals the saved cards: a game saved by
    // an older version may sit beside the number of another deal.
    const auto order = dealOrderOf(game->dealNumber);
    dealNumber_ = order && *order == dealRecord_ ? game->dealNumber : deal_number::kNone;
    finalizeDeal();
}
