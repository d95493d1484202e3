#include "restored_game_check.h"

#include "headless_game.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "game/solitaire.h"
#include "records/settings.h"

namespace {

[[noreturn]] void fail(const char* what, std::size_t recordsLeft) {
    std::fprintf(stderr, "restored game: %s (%zu records left)\n", what, recordsLeft);
    std::abort();
}

// One scene for the whole run: making one costs far more than a check.
Solitaire* liveTable() {
    static Solitaire* game = [] {
        // Every undo saves the game; a folder that cannot exist makes each
        // save fail at once instead of costing a file write and its syncs.
        const std::filesystem::path dir = "/dev/null/verdanell-restore-check";
        headless::prepareGame(dir.string(), 720, 1280);
        auto scene = Solitaire::createScene();
        engine::Director::getInstance().runWithScene(scene);
        return static_cast<Solitaire*>(scene->getChildren().back().get());
    }();
    return game;
}

// Each card where its pile says, columns and foundations linked bottom to
// top, stock and waste cards unlinked.
const char* pileFault(Solitaire* game) {
    auto linked = [](const std::vector<Card*>& pile, bool chain) {
        for (std::size_t j = 0; j < pile.size(); ++j) {
            Card* below = chain && j > 0 ? pile[j - 1] : nullptr;
            Card* above = chain && j + 1 < pile.size() ? pile[j + 1] : nullptr;
            if (pile[j]->getPrevious() != below || pile[j]->getNext() != above) return false;
        }
        return true;
    };
    auto at = [](const std::vector<Card*>& pile, int location) {
        for (Card* c : pile)
            if (c->getLocation() != location) return false;
        return true;
    };
    if (!at(game->getStock(), Card::kStock) || !linked(game->getStock(), false))
        return "stock card out of place";
    if (!at(game->getWaste(), Card::kWaste) || !linked(game->getWaste(), false))
        return "waste card out of place";
    for (int i = 0; i < kColumns; ++i) {
        const auto& column = game->getColumn(i);
        if (!at(column, Card::kTableau) || !linked(column, true)) return "column card out of place";
        for (Card* c : column)
            if (c->getColNum() != i) return "column card with another column's number";
    }
    for (int i = 0; i < kFoundations; ++i) {
        const auto& foundation = game->getFoundation(i);
        if (!at(foundation, Card::kFoundation) || !linked(foundation, true))
            return "foundation card out of place";
    }
    return nullptr;
}

}  // namespace

void checkRestoredGame(const SavedGame& saved) {
    Solitaire* game = liveTable();
    Settings::getInstance()->setAnimateMove(false);
    game->switchState(Solitaire::kGame, true);
    game->restoreGame(saved);
    game->placeCards(false);
    if (const char* fault = pileFault(game)) fail(fault, saved.history.size());
    while (!game->getUndoHistory().empty()) {
        const std::size_t before = game->getUndoHistory().size();
        game->undo();
        const std::size_t after = game->getUndoHistory().size();
        if (after + 1 != before && after + 2 != before)
            fail("one undo took back other than one action", after);
        if (const char* fault = pileFault(game)) fail(fault, after);
        // What is left must be a table and a history the reader accepts.
        if (!saved_game::isValid(game->currentTable())) fail("undo left a table the reader refuses", after);
    }
}
