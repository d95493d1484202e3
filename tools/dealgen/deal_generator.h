#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "dealgen/reverse_table.h"
#include "game/deal_table.h"

// Makes deals by playing a won table backwards: four finished columns, then
// random reverse moves until the table looks like a fresh deal.
namespace dealgen {

using deal_table::Deal;

class DealGenerator {
public:
    // A source of non-negative random numbers; lrand48 in the tool, seeded
    // with srand48 so that a seed gives the same table every time.
    using Random = std::function<long()>;

    explicit DealGenerator(int drawCount, Random random);

    // Collects count deals in deal-record order.
    std::vector<Deal> generateSolutions(int count = 1000);
    Deal generateDeal();

    // Reverse steps, public so they can be driven one at a time.
    void clearCards();
    void initEndGame();
    void reverseMove();
    void reverseToColumn(int column);
    void reverseToDiscard(int column);
    void undoDraw(bool one);
    bool checkForStartState() const;
    bool columnCanMove(int column) const;
    int getColumnStatus(int column) const;  // 0 empty, 1 may take a face-down card, 2 full
    // Moves the cards of a column from index onwards onto target, cutting the
    // link below them; link = true lays the first of them onto target's top.
    void shiftCard(int column, int index, int target, bool link);
    void finalizeDeal();

    // The stock from index 0, then columns 6..0 each from top to bottom.
    Deal dealRecord() const;
    // True when the table holds a whole deal: 24 cards in the stock, column i
    // holding i + 1 cards.
    bool holdsStartLayout() const;

    ReverseTable& table() { return table_; }
    const ReverseTable& table() const { return table_; }

    // Times the backward play ran past its step limit and began again.
    int restarts() const { return restarts_; }
    // Start states thrown away because they did not come out as a whole deal.
    // None are expected: the stock only ever grows by whole draws, so the
    // waste can always be turned back, and a column can take no more face-down
    // cards than its index. The check keeps a broken deal from being recorded.
    int rejected() const { return rejected_; }

    static constexpr int kStepLimit = 200;

private:
    enum class Step { None, ToWaste, ColumnMove, UndoOneDraw, UndoAllDraws };

    int randomBelow(int bound) { return int(random_() % bound); }

    int drawCount_;
    Random random_;
    ReverseTable table_;
    Step lastStep_ = Step::None;
    int restarts_ = 0;
    int rejected_ = 0;
};

}  // namespace dealgen
