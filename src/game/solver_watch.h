#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "game/solver_port.h"

// Asks the solver about the table on a worker thread, so that no frame waits
// for it. The frame loop shows it the table after every change (look) and
// picks up what the worker finished (collect); a newer table cancels the
// search of an older one. It remembers the verdict of every table the deal
// passed through, by the number of undos that lead back to the deal's start,
// so a lost deal can tell how far back it was last winnable.
class SolverWatch {
public:
    using Solve = std::function<SolverAnswer(const SolverTable&, std::uint64_t nodeLimit,
                                             const std::function<bool()>& cancelled)>;
    // Tables one verdict may search; within it most positions are decided in a
    // few milliseconds, and the worst take about a second.
    static constexpr std::uint64_t kNodeBudget = 1'000'000;

    explicit SolverWatch(Solve solve = solvePosition, std::uint64_t nodeBudget = kNodeBudget);
    ~SolverWatch();
    SolverWatch(const SolverWatch&) = delete;
    SolverWatch& operator=(const SolverWatch&) = delete;

    // The table now, `depth` undos from the deal's start. Cheap when nothing changed.
    void look(const SolverTable& table, int depth);
    // Whether look() was last given this table at this depth: most frames it
    // was, and the caller need not copy the table to ask again.
    bool lookingAt(const table::Table& table, int drawCount, int recyclesLeft, int depth) const;
    // Forgets every verdict (a new deal, a loaded game).
    void forget();
    // Takes what the worker finished; true when the verdict or the way back changed.
    bool collect();

    SolverAnswer::Verdict verdict() const;
    // A win from the table now, when it is winnable.
    const std::vector<SolverStep>& line() const;
    // Undos back to the last table known to be winnable: 0 while winnable;
    // nothing while that is not known (or the deal was never winnable).
    std::optional<int> lastWinnableUndo() const;
    // A search for the table now, or for the way back, is under way.
    bool thinking() const { return asked_.has_value(); }
    // Blocks until nothing is left to search or timeoutMs passed, collecting
    // as it goes; false on the timeout. For scripted runs, never the frame loop.
    bool await(double timeoutMs);
    // Tables the last finished search visited.
    std::uint64_t lastNodes() const { return lastNodes_; }

private:
    struct Entry {
        bool known = false;  // the table was seen (a loaded game knows none before it)
        SolverTable table;
        SolverAnswer answer;
        bool searched = false;  // the answer is final (a search ran or it followed from a neighbour)
    };
    struct Job {
        std::uint64_t generation = 0;
        int depth = 0;
        SolverTable table;
    };
    struct Done {
        Job job;
        SolverAnswer answer;
    };

    // What the worker should search next, if anything.
    std::optional<Job> nextJob() const;
    void ask();
    // A search for this depth would tell the way back, or the verdict now.
    bool worthSearching(int depth) const;
    void work();
    SolverAnswer solveCancellable(const Job& job) const;

    Solve solve_;
    std::uint64_t nodeBudget_;
    std::vector<Entry> trail_;  // by depth
    int depth_ = -1;
    std::optional<Job> asked_;  // the job given to the worker and not yet collected
    std::uint64_t lastNodes_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;  // a search's answer is in done_
    std::optional<Job> pending_;        // guarded by mutex_
    std::optional<Done> done_;          // guarded by mutex_
    bool stop_ = false;                 // guarded by mutex_
    std::atomic<std::uint64_t> generation_{0};
    std::thread worker_;
};
