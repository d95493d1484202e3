/*
 * Copies the live game into a SavedGame for the save files and rebuilds the live game from one. On
 * the way out, the counters come from the header and the piles, history and deal record from the
 * table's own state. On the way in, the old deal's state is cleared first, then the piles are
 * refilled and finalizeDeal closes the restore. Loading also sets savedFilesLeftAlone_, which
 * later decides whether saving may touch the files.
 */
#include "game/solitaire.h"

#include "engine/files.h"
#include "engine/write_failure_notice.h"
#include "game/deal_number.h"
#include "game/saved_game.h"
#include "records/header.h"
#include "records/result_texts.h"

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
    game.stock = table_.stock;
    game.waste = table_.waste;
    // The piles hold bare ids, so each column card's face-up state is read from the card itself.
    // The other piles store none: restoreGame derives it from the pile.
    for (int i = 0; i < kColumns; ++i)
        for (int id : table_.columns[i]) game.columns[i].push_back({id, cardOf(id)->getFlipped()});
    game.foundations = table_.foundations;
    game.history = history_.records();
    game.dealRecord = dealRecord_;
    game.dealNumber = dealNumber_;
    game.demoPlayed = demoPlayed_;
    // Derived from playTimeMs, so that must be filled in first.
    game.shortTime = saved_game::shortTimeOf(game.playTimeMs);
    return game;
}

void Solitaire::saveGame() {
    // The game files must not be replaced here, but the cumulative score is still saved.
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
    // The flag is rewritten on every load, and can be true even when a game is returned, as when
    // only the play time was unreadable.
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
    demoPlayed_ = game->demoPlayed;
    removeGlow();
    stockBase_->setFrameName("waste_empty");
    header_->loadData(game->score, game->roundScore, game->moves, game->playTimeMs);
    // The file keeps no mode: the settings it was saved under still hold it.
    dealMode_ = currentDealMode();

    // Covers the whole deck before any pile is refilled, so no card keeps a link from the previous
    // table.
    for (auto& card : cards_) {
        card->setNext(nullptr);
        card->setPrevious(nullptr);
    }
    table_.stock = game->stock;
    for (int id : table_.stock) {
        cardOf(id)->flip(false);
        cardOf(id)->setLocation(Card::kStock);
    }
    table_.waste = game->waste;
    for (int id : table_.waste) {
        cardOf(id)->flip(true);
        cardOf(id)->setLocation(Card::kWaste);
    }
    for (int i = 0; i < kColumns; ++i) {
        table_.columns[i].clear();
        for (const auto& entry : game->columns[i]) {
            Card* c = cardOf(entry.id);
            c->flip(entry.faceUp);
            table_.columns[i].push_back(entry.id);
            c->setLocation(Card::kTableau);
            c->setColNum(i);
        }
        countFaceDown(i);
    }
    table_.foundations = game->foundations;
    for (const auto& foundation : table_.foundations) {
        for (int id : foundation) {
            cardOf(id)->flip(true);
            cardOf(id)->setLocation(Card::kFoundation);
        }
    }
    history_.reset(game->history);
    dealRecord_ = game->dealRecord;
    // A number is kept only when it deals the saved cards: a game saved by
    // an older version may sit beside the number of another deal.
    const auto order = dealOrderOf(game->dealNumber);
    // One id out of place is enough to drop the number; the restored cards stay as saved.
    dealNumber_ = order && *order == dealRecord_ ? game->dealNumber : deal_number::kNone;
    finalizeDeal();
}
