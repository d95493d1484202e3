// The solver watch: its verdicts against the solver's own proofs, the line it
// gives, the way back from a lost table, and a newer table cancelling an older.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/deal_table.h"
#include "game/solver_watch.h"
#include "table/solver/solver.h"

namespace {

constexpr double kAwaitMs = 60'000;

enum Suit { D = 0, C = 1, H = 2, S = 3 };
constexpr int card(Suit suit, int number) { return suit * 13 + number - 1; }

SolverTable tableOf(const solver::Position& p, int draw) {
    SolverTable t;
    static_cast<table::Table&>(t) = p;
    t.drawCount = draw;
    return t;
}

const solver::Position& positionOf(const SolverTable& t) { return t; }

bool won(const SolverTable& t) {
    for (const auto& f : t.foundations)
        if (f.size() != 13) return false;
    return true;
}

// Plays the line on the table; true when every step fits and the deal ends won.
bool lineWins(SolverTable t, const std::vector<SolverStep>& line) {
    for (const SolverStep& step : line)
        if (!applyStep(t, step)) return false;
    return won(t);
}

SolverAnswer::Verdict verdictOf(SolverWatch& watch, const SolverTable& t, int depth = 0) {
    watch.look(t, depth);
    EXPECT_TRUE(watch.await(kAwaitMs));
    return watch.verdict();
}

// The lost tables below hold every card once: spades and hearts to the nine
// nowhere near, the four foundations built to the eight, every column topped
// by a red card that nothing face up can take or free.
SolverTable lostTable(bool withStock) {
    SolverTable t;
    for (int f = 0; f < kFoundations; ++f)
        for (int n = 1; n <= 8; ++n) t.foundations[f].push_back(card(static_cast<Suit>(f), n));
    const int tops[kColumns] = {card(D, 13), card(H, 13), card(D, 12), card(H, 12),
                                card(D, 11), card(H, 11), card(D, 10)};
    std::vector<int> down = {card(D, 9),  card(H, 9),  card(C, 9),  card(C, 10), card(C, 11), card(C, 12),
                             card(C, 13), card(S, 10), card(S, 11), card(S, 12), card(S, 13)};
    if (withStock) {
        t.stock = {card(H, 10), card(S, 9)};  // 9♠ goes up; 10♥ finds no black jack
    } else {
        down.push_back(card(H, 10));
        down.push_back(card(S, 9));
    }
    for (std::size_t i = 0; i < down.size(); ++i) t.columns[i % kColumns].push_back(down[i]);
    for (int c = 0; c < kColumns; ++c) {
        t.faceDown[c] = static_cast<int>(t.columns[c].size());
        t.columns[c].push_back(tops[c]);
    }
    return t;
}

TEST(SolverWatchTest, EveryShippedDealIsWinnableAsTheSolverProvesAndItsLineWins) {
    const auto deals = deal_table::readDealTable(SOLVABLE_PATH);
    ASSERT_TRUE(deals && !deals->empty()) << SOLVABLE_PATH;
    SolverWatch watch;
    for (std::size_t k = 0; k < deals->size(); ++k) {
        SCOPED_TRACE(k);
        const auto& deal = (*deals)[k];
        ASSERT_EQ(solver::solveDeal(deal, {1}).verdict, solver::Verdict::Solved);
        const SolverTable start = tableOf(solver::positionFromDeal(deal), 1);
        watch.forget();
        ASSERT_EQ(verdictOf(watch, start), SolverAnswer::Verdict::Winnable);
        ASSERT_TRUE(lineWins(start, watch.line()));
        EXPECT_EQ(watch.lastWinnableUndo(), 0);
    }
}

// Half-way through a win, with cards turned over and the stock drawn, a new
// watch (knowing nothing of the deal before) finds a win from there.
TEST(SolverWatchTest, AMidGameTableIsSolvedFromWhereItStands) {
    const auto deals = deal_table::readDealTable(SOLVABLE_PATH);
    ASSERT_TRUE(deals && deals->size() >= 10);
    for (std::size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        SolverWatch first;
        SolverTable table = tableOf(solver::positionFromDeal((*deals)[k]), 1);
        ASSERT_EQ(verdictOf(first, table), SolverAnswer::Verdict::Winnable);
        const std::vector<SolverStep> line = first.line();
        for (std::size_t i = 0; i < line.size() / 2; ++i) ASSERT_TRUE(applyStep(table, line[i]));
        EXPECT_TRUE(solver::validatePosition(positionOf(table)).empty());
        SolverWatch fresh;
        ASSERT_EQ(verdictOf(fresh, table, static_cast<int>(line.size() / 2)),
                  SolverAnswer::Verdict::Winnable);
        EXPECT_TRUE(lineWins(table, fresh.line()));
    }
}

TEST(SolverWatchTest, TablesMadeLostOnPurposeAreLostAsTheSolverProves) {
    for (bool withStock : {false, true}) {
        for (int draw : {1, 3}) {
            SCOPED_TRACE(std::to_string(withStock) + " draw " + std::to_string(draw));
            SolverTable t = lostTable(withStock);
            t.drawCount = draw;
            ASSERT_EQ(solver::validatePosition(positionOf(t)), "");
            solver::SolveOptions proof;
            proof.drawCount = draw;
            proof.nodeLimit = 0;  // the whole tree: a proof
            ASSERT_EQ(solver::solve(positionOf(t), proof).verdict, solver::Verdict::Unwinnable);
            SolverWatch watch;
            EXPECT_EQ(verdictOf(watch, t), SolverAnswer::Verdict::Lost);
            EXPECT_TRUE(watch.line().empty());
            EXPECT_EQ(watch.lastWinnableUndo(), std::nullopt);  // it never was winnable
        }
    }
}

// A win that needs more passes through the stock than Vegas allows proves nothing.
TEST(SolverWatchTest, AWinNeedingMorePassesThanAllowedIsUnknown) {
    const auto deals = deal_table::readDealTable(SOLVABLE_PATH);
    ASSERT_TRUE(deals && !deals->empty());
    for (std::size_t k = 0; k < deals->size(); ++k) {
        SolverTable t = tableOf(solver::positionFromDeal((*deals)[k]), 1);
        SolverWatch unlimited;
        ASSERT_EQ(verdictOf(unlimited, t), SolverAnswer::Verdict::Winnable);
        int passes = 0;
        for (const SolverStep& s : unlimited.line()) passes += s.kind == SolverStep::Kind::Recycle;
        if (passes == 0) continue;
        t.recyclesLeft = 0;
        SolverWatch vegas;
        EXPECT_NE(verdictOf(vegas, t), SolverAnswer::Verdict::Lost) << "deal " << k;
        if (vegas.verdict() == SolverAnswer::Verdict::Winnable) {
            for (const SolverStep& s : vegas.line())
                EXPECT_NE(s.kind, SolverStep::Kind::Recycle) << "deal " << k;
        }
        return;
    }
    GTEST_SKIP() << "no shipped deal's line recycles";
}

// A solver stand-in that knows which tables are winnable by their stock's
// size: the trail's bookkeeping without the search's cost.
struct ScriptedSolver {
    std::size_t winnableDownTo;  // stocks at least this long are winnable
    std::atomic<int>* calls;
    SolverAnswer operator()(const SolverTable& t, std::uint64_t, const std::function<bool()>&) const {
        ++*calls;
        SolverAnswer a;
        a.verdict =
            t.stock.size() >= winnableDownTo ? SolverAnswer::Verdict::Winnable : SolverAnswer::Verdict::Lost;
        if (a.verdict == SolverAnswer::Verdict::Winnable)
            a.line = {SolverStep{SolverStep::Kind::ToColumn, 0, 0}};
        return a;
    }
};

SolverTable withStock(int n) {
    SolverTable t;
    for (int i = 0; i < n; ++i) t.stock.push_back(i);
    return t;
}

TEST(SolverWatchTest, ALostTableCountsTheUndosBackToTheLastWinnableOne) {
    std::atomic<int> calls{0};
    SolverWatch watch(ScriptedSolver{20, &calls});
    // Depth d holds a stock of 24 - d cards: winnable down to depth 4. Played
    // fast, only the last table is searched as it comes.
    for (int d = 0; d <= 7; ++d) watch.look(withStock(24 - d), d);
    ASSERT_TRUE(watch.await(kAwaitMs));
    EXPECT_EQ(watch.verdict(), SolverAnswer::Verdict::Lost);
    EXPECT_EQ(watch.lastWinnableUndo(), 3);  // depth 7 back to depth 4
    // Further on, lost follows from lost without a search; the count grows.
    const int before = calls.load();
    watch.look(withStock(16), 8);
    EXPECT_FALSE(watch.thinking());
    EXPECT_EQ(watch.lastWinnableUndo(), 4);
    EXPECT_EQ(calls.load(), before);
    // Undone back to a table known winnable: no search either.
    watch.look(withStock(20), 4);
    EXPECT_EQ(watch.verdict(), SolverAnswer::Verdict::Winnable);
    EXPECT_EQ(watch.lastWinnableUndo(), 0);
    EXPECT_EQ(calls.load(), before);
}

TEST(SolverWatchTest, ANewTableCancelsTheSearchOfTheOldOne) {
    std::atomic<int> started{0};
    std::atomic<bool> cancelSeen{false};
    // Endless on the first table until told it is out of date.
    auto slow = [&](const SolverTable& t, std::uint64_t, const std::function<bool()>& cancelled) {
        ++started;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (t.stock.size() == 24 && std::chrono::steady_clock::now() < giveUp) {
            if (cancelled()) {
                cancelSeen = true;
                return SolverAnswer{};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        SolverAnswer a;
        a.verdict = t.stock.size() == 24 ? SolverAnswer::Verdict::Winnable : SolverAnswer::Verdict::Lost;
        return a;
    };
    SolverWatch watch(slow, 100);
    watch.look(withStock(24), 0);
    while (started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    watch.look(withStock(5), 0);  // another deal altogether
    ASSERT_TRUE(watch.await(kAwaitMs));
    EXPECT_TRUE(cancelSeen);
    EXPECT_EQ(watch.verdict(), SolverAnswer::Verdict::Lost);
}

TEST(SolverWatchTest, ASearchCutShortByTheBudgetIsUnknown) {
    const auto deals = deal_table::readDealTable(SOLVABLE_PATH);
    ASSERT_TRUE(deals && !deals->empty());
    SolverWatch tiny(solvePosition, 1);
    EXPECT_EQ(verdictOf(tiny, tableOf(solver::positionFromDeal((*deals)[0]), 1)),
              SolverAnswer::Verdict::Unknown);
    EXPECT_EQ(tiny.lastWinnableUndo(), std::nullopt);
    EXPECT_FALSE(tiny.thinking());
}

}  // namespace
