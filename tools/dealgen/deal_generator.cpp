/*
 * Builds deals by starting from four finished columns and undoing moves at random until the cards
 * lie as freshly dealt. generateDeal drives this: reverseMove picks a step, checkForStartState
 * tells when to stop, and the waste is then turned back into the stock and the layout checked
 * before dealRecord reads it. All steps work on the one table_, where links between cards mark the
 * runs that can move together. The random source and lastStep_ carry over from deal to deal, so
 * adding, dropping or reordering a random call changes what a seed produces.
 */
#include "dealgen/deal_generator.h"

#include <cassert>
#include <utility>

#include "table/dealing.h"
#include "table/move_rules.h"

namespace dealgen {
namespace {

// Stock and waste together must reach this size, since the columns of a fresh deal hold the other
// 1 + 2 + ... + 7 = 28 cards.
constexpr int kTalonCards = table::kCardsLeftAfterDeal;

// Suits of the four finished columns, the king's suit first.
constexpr int kEndGameSuits[4][2] = {{0, 1}, {2, 3}, {1, 0}, {3, 2}};

}  // namespace

DealGenerator::DealGenerator(int drawCount, Random random)
    : drawCount_(drawCount), random_(std::move(random)) {}

std::vector<Deal> DealGenerator::generateSolutions(int count) {
    std::vector<Deal> deals;
    deals.reserve(count);
    while (int(deals.size()) < count) deals.push_back(generateDeal());
    return deals;
}

Deal DealGenerator::generateDeal() {
    for (;;) {
        clearCards();
        initEndGame();
        int steps = 0;
        while (!checkForStartState()) {
            // Tested before the move, so 201 steps are played before a restart. Steps that found
            // nothing to do count too.
            if (steps > kStepLimit) {
                ++restarts_;
                initEndGame();
                steps = 0;
            }
            reverseMove();
            ++steps;
        }
        // A start state always has a waste (its last card came back to the
        // waste); were it empty, undoDraw would send the whole stock there.
        if (!table_.waste.empty()) undoDraw(false);
        finalizeDeal();
        if (holdsStartLayout()) return dealRecord();
        ++rejected_;
    }
}

void DealGenerator::clearCards() { table_.clear(); }

void DealGenerator::initEndGame() {
    table_.clear();
    for (int column = 0; column < 4; ++column) {
        auto& pile = table_.columns[column];
        for (int place = 0; place < 13; ++place) {
            // Suits alternate down the column: column 0 runs suit 0 rank 13, suit 1 rank 12, and
            // so on to suit 0 rank 1. Column 2 holds the same two suits swapped, so no card
            // appears twice.
            const int id = cardId(kEndGameSuits[column][place % 2], 13 - place);
            table_.cards[id].faceUp = true;
            if (place > 0) table_.link(pile.back(), id);
            pile.push_back(id);
        }
    }
}

void DealGenerator::reverseMove() {
    Step step = Step::ColumnMove;
    // With the talon full only column moves remain useful. Before that the shares are 25% to the
    // waste, 15% between columns, 50% one draw undone and 20% all draws undone.
    if (table_.stockAndWasteSize() != kTalonCards) {
        const int r = randomBelow(100);
        if (r < 15 || r >= 90)
            step = Step::ToWaste;
        else if (r < 30)
            step = Step::ColumnMove;
        else if (r < 80)
            step = Step::UndoOneDraw;
        else
            step = Step::UndoAllDraws;
    }
    // Thins out repeats: the same step twice running is skipped three times in ten, and the
    // skipped turn still counts towards the limit.
    if (step == lastStep_ && randomBelow(100) < 30) return;
    lastStep_ = step;
    switch (step) {
    case Step::ColumnMove: reverseToColumn(randomBelow(kColumns)); break;
    case Step::ToWaste: reverseToDiscard(randomBelow(kColumns)); break;
    case Step::UndoOneDraw: undoDraw(true); break;
    case Step::UndoAllDraws: undoDraw(false); break;
    case Step::None: break;
    }
}

void DealGenerator::reverseToColumn(int column) {
    // The given column is only where the search begins; it wraps round to the first column with
    // something to move.
    int source = -1;
    for (int i = 0; i < kColumns && source < 0; ++i)
        if (columnCanMove((column + i) % kColumns)) source = (column + i) % kColumns;
    if (source < 0) return;

    const auto& pile = table_.columns[source];
    const int chain = table_.chainLength(source);
    const int chainStart = int(pile.size()) - chain;
    int offset = randomBelow(chain);
    const bool kingAtBottom = chainStart == 0 && table::columnTakes(kNoCard, pile[chainStart]);
    // Played forwards, the run must land legally on the card it leaves here. The first card of a
    // chain has no such card unless it is a king on an empty column, so the cut moves up by one.
    // With 6 cards and a chain of 3, chainStart is 3 and runStart 4 or 5. Index 1 exists because
    // columnCanMove asks for a longer chain in every other case.
    if (offset == 0 && !kingAtBottom) offset = 1;
    const int runStart = chainStart + offset;
    const int runFirst = pile[runStart];

    const int firstTarget = randomBelow(kColumns);
    for (int i = 0; i < kColumns; ++i) {
        const int target = (firstTarget + i) % kColumns;
        const int top = table_.top(target);
        // Any run may go to an empty column, because forwards it is simply leaving that column
        // bare.
        if (top == kNoCard) {
            shiftCard(source, runStart, target, false);
            return;
        }
        if (table::liesOn(runFirst, top) && table_.chainLength(target) > 1) {
            shiftCard(source, runStart, target, true);
            return;
        }
        // The top card turns face down: forwards, moving the run away uncovers it.
        // A lone king may meet its own column here; it then stays where it is.
        if (getColumnStatus(target) == 1 && table_.cards[top].previous == kNoCard) {
            table_.cards[top].faceUp = false;
            shiftCard(source, runStart, target, false);
            return;
        }
    }
}

void DealGenerator::reverseToDiscard(int column) {
    const int top = table_.top(column);
    if (top == kNoCard || table_.stockAndWasteSize() >= kTalonCards) return;
    // A card linked to nothing below could not have been played from the waste onto this column,
    // so it stays.
    if (table_.cards[top].previous == kNoCard) return;
    table_.unlinkBelow(top);
    table_.columns[column].pop_back();
    table_.waste.push_back(top);
}

void DealGenerator::undoDraw(bool one) {
    auto& stock = table_.stock;
    auto& waste = table_.waste;
    if (waste.empty()) {
        // Undoing a recycle: the card drawn first comes back to the waste's bottom.
        for (int id : stock) {
            table_.cards[id].faceUp = true;
            waste.insert(waste.begin(), id);
        }
        stock.clear();
        return;
    }
    // Only whole draws can be undone: with three cards a draw, a waste of 7 is left alone, while 6
    // gives back 3 or all 6.
    if (waste.size() % drawCount_ != 0) return;
    const std::size_t count = one ? std::size_t(drawCount_) : waste.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int id = waste.back();
        waste.pop_back();
        table_.cards[id].faceUp = false;
        stock.push_back(id);
    }
}

bool DealGenerator::checkForStartState() const {
    // A column still able to move holds a run or a king by itself, so a king alone in column 0
    // also keeps the play going.
    for (int column = 0; column < kColumns; ++column)
        if (columnCanMove(column)) return false;
    return table_.stockAndWasteSize() == kTalonCards;
}

bool DealGenerator::columnCanMove(int column) const {
    const auto& pile = table_.columns[column];
    if (pile.empty()) return false;
    const int chain = table_.chainLength(column);
    if (chain > 1) return true;
    return pile.size() == 1 && table::columnTakes(kNoCard, pile[0]);
}

int DealGenerator::getColumnStatus(int column) const {
    const auto& pile = table_.columns[column];
    if (pile.empty()) return 0;
    // Column i has room for i cards under its top run. Column 3 with 5 cards and a run of 2 has 3
    // below and is full; with 4 cards it has 2 and may take one more.
    const int below = int(pile.size()) - table_.chainLength(column);
    return below >= column ? 2 : 1;
}

void DealGenerator::shiftCard(int column, int index, int target, bool link) {
    auto& source = table_.columns[column];
    // The run is copied before the source shrinks, which also lets source and target be the same
    // column. index must lie inside the column, as run.front() is read.
    const std::vector<int> run(source.begin() + index, source.end());
    table_.unlinkBelow(run.front());
    source.resize(index);
    auto& destination = table_.columns[target];
    if (link && !destination.empty()) table_.link(destination.back(), run.front());
    destination.insert(destination.end(), run.begin(), run.end());
}

void DealGenerator::finalizeDeal() {
    for (auto& pile : table_.columns) {
        for (std::size_t place = 0; place < pile.size(); ++place) {
            auto& card = table_.cards[pile[place]];
            // Links now follow position alone, not playable runs, so the table needs initEndGame
            // before more reverse moves.
            card.previous = place > 0 ? pile[place - 1] : kNoCard;
            card.next = place + 1 < pile.size() ? pile[place + 1] : kNoCard;
        }
    }
}

bool DealGenerator::holdsStartLayout() const {
    if (table_.stock.size() != kTalonCards || !table_.waste.empty()) return false;
    for (int column = 0; column < kColumns; ++column)
        if (int(table_.columns[column].size()) != column + 1) return false;
    return true;
}

Deal DealGenerator::dealRecord() const {
    assert(holdsStartLayout());
    // Only the card order is carried over; links and face-up marks from the backward play stay
    // behind.
    table::Table fresh;
    fresh.columns = table_.columns;
    fresh.stock = table_.stock;
    const table::DealRecord record = table::dealRecordOf(fresh);
    Deal deal{};
    for (int i = 0; i < kCardCount; ++i) deal[i] = std::uint8_t(record[i]);
    return deal;
}

}  // namespace dealgen
