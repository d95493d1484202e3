#include "game/saved_game.h"

#include <algorithm>
#include <string_view>

namespace saved_game {
namespace {

// The saved table, taken back one record at a time as the game's undo does.
class UndoTable {
public:
    explicit UndoTable(const SavedGame& game)
        : stock_(game.stock), waste_(game.waste), columns_(game.columns), foundations_(game.foundations) {}

    // Every non-empty column shows its top card: play turns an uncovered card
    // over at once, and one undo press takes that turn back with its move.
    bool columnTopsFaceUp() const {
        return std::all_of(columns_.begin(), columns_.end(),
                           [](const auto& column) { return column.empty() || column.back().faceUp; });
    }

    // Draws and recycles; false when the piles are not as the record left them.
    bool undoDraw(const Move& m) {
        if (m.from.pile != table::PileKind::Stock || static_cast<std::size_t>(m.count) > waste_.size())
            return false;
        for (int i = 0; i < m.count; ++i) {
            stock_.push_back(waste_.back());
            waste_.pop_back();
        }
        return true;
    }

    bool undoRecycle(const Move& m) {
        // The recycle turned the whole waste over into the stock, which draws
        // since then have been taken back from.
        if (m.from.pile != table::PileKind::Waste || !waste_.empty() || m.from.place != m.to.place ||
            stock_.size() != static_cast<std::size_t>(m.to.place)) {
            return false;
        }
        waste_.assign(stock_.rbegin(), stock_.rend());
        stock_.clear();
        return true;
    }

    // The turned card must be its column's top and face up.
    bool undoTurnOver(const Move& m) {
        if (m.from.pile != m.to.pile || m.from.index != m.to.index || m.from.place != m.to.place)
            return false;
        auto& column = columns_[m.to.index];
        if (column.size() != static_cast<std::size_t>(m.to.place) + 1 || !column.back().faceUp) return false;
        column.back().faceUp = false;
        return true;
    }

    // A card (with its run, between columns) goes back from `to` to `from`.
    bool undoPlacement(const Move& m) {
        const bool toColumn = m.to.pile == table::PileKind::Column;
        if ((!toColumn && m.to.pile != table::PileKind::Foundation) || m.from.pile == table::PileKind::Stock)
            return false;
        // Play never puts a card back on the pile it left.
        if (m.from.pile == m.to.pile && m.from.index == m.to.index) return false;

        std::vector<SavedGame::ColumnCard> run;
        if (toColumn) {
            auto& column = columns_[m.to.index];
            const auto place = static_cast<std::size_t>(m.to.place);
            if (place >= column.size() || !column[place].faceUp) return false;
            run.assign(column.begin() + m.to.place, column.end());
            // Only a column card takes others with it.
            if (m.from.pile != table::PileKind::Column && run.size() != 1) return false;
            column.erase(column.begin() + m.to.place, column.end());
        } else {
            auto& foundation = foundations_[m.to.index];
            if (foundation.size() != static_cast<std::size_t>(m.to.place) + 1) return false;
            run.push_back({foundation.back(), true});
            foundation.pop_back();
        }

        const auto place = static_cast<std::size_t>(m.from.place);
        if (m.from.pile == table::PileKind::Column) {
            auto& column = columns_[m.from.index];
            if (column.size() != place) return false;
            column.insert(column.end(), run.begin(), run.end());
        } else if (m.from.pile == table::PileKind::Foundation) {
            auto& foundation = foundations_[m.from.index];
            if (foundation.size() != place) return false;
            foundation.push_back(run.front().id);
        } else {
            if (waste_.size() != place) return false;
            waste_.push_back(run.front().id);
        }
        return true;
    }

private:
    std::vector<int> stock_;
    std::vector<int> waste_;
    std::array<std::vector<SavedGame::ColumnCard>, 7> columns_;
    std::array<std::vector<int>, 4> foundations_;
};

// A turn-over is taken back with the move that uncovered the card: a move
// from that column, from the place just above it.
bool uncovered(const Move& turnOver, const Move& before) {
    return !before.special && before.from.pile == table::PileKind::Column &&
           before.from.index == turnOver.to.index && before.from.place == turnOver.to.place + 1;
}

}  // namespace

bool historyUndoesCleanly(const SavedGame& game) {
    UndoTable table(game);
    if (!table.columnTopsFaceUp()) return false;
    const auto& history = game.history;
    for (std::size_t n = history.size(); n > 0; --n) {
        const Move& m = history[n - 1];
        bool undone = false;
        if (!m.special) {
            undone = table.undoPlacement(m);
        } else if (m.to.pile == table::PileKind::Stock) {
            undone = table.undoRecycle(m);
        } else if (m.to.pile == table::PileKind::Waste) {
            undone = table.undoDraw(m);
        } else if (m.to.pile == table::PileKind::Column && n >= 2 && uncovered(m, history[n - 2])) {
            undone = table.undoTurnOver(m) && table.undoPlacement(history[n - 2]);
            --n;
        }
        if (!undone || !table.columnTopsFaceUp()) return false;
    }
    return true;
}

}  // namespace saved_game
