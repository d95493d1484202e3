#include "game/solver_watch.h"

#include <algorithm>
#include <system_error>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The first search of a table is this small, and each retry four times
// larger, up to the budget: most tables are decided by the first, and a
// newer table never waits for more than one short search to be dropped.
constexpr std::uint64_t kFirstSearchNodes = 25'000;
constexpr std::uint64_t kSearchGrowth = 4;
// The search yields the processor to the game's own thread, whose frames come
// first when the cores are busy.
constexpr int kWorkerNiceness = 10;

}  // namespace

SolverWatch::SolverWatch(Solve solve, std::uint64_t nodeBudget)
    : solve_(std::move(solve)), nodeBudget_(std::max<std::uint64_t>(nodeBudget, 1)) {}

SolverWatch::~SolverWatch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        pending_.reset();
    }
    ++generation_;  // the search under way gives up within a few thousand tables
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SolverWatch::forget() {
    trail_.clear();
    depth_ = -1;
    asked_.reset();
    ++generation_;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.reset();
    done_.reset();
}

bool SolverWatch::lookingAt(const table::Table& table, int drawCount, int recyclesLeft, int depth) const {
    if (depth < 0 || depth != depth_ || static_cast<std::size_t>(depth) >= trail_.size()) return false;
    const Entry& entry = trail_[static_cast<std::size_t>(depth)];
    return entry.known && entry.table.drawCount == drawCount && entry.table.recyclesLeft == recyclesLeft &&
           static_cast<const table::Table&>(entry.table) == table;
}

void SolverWatch::look(const SolverTable& table, int depth) {
    if (depth < 0) return;
    const auto at = static_cast<std::size_t>(depth);
    if (at < trail_.size() && trail_[at].known && trail_[at].table == table) {
        if (depth_ == depth) return;
        trail_.resize(at + 1);  // undone back to a table seen before
        depth_ = depth;
        ask();
        return;
    }
    if (depth == 0) trail_.clear();  // a new deal, or the same one dealt again
    trail_.resize(at);
    Entry entry;
    entry.known = true;
    entry.table = table;
    if (depth > 0 && trail_[at - 1].known && trail_[at - 1].searched) {
        // One action on from the table before: a lost table stays lost, and a
        // winning line stays one when its first step was the one played.
        const Entry& before = trail_[at - 1];
        if (before.answer.verdict == SolverAnswer::Verdict::Lost) {
            entry.answer.verdict = SolverAnswer::Verdict::Lost;
            entry.searched = true;
        } else if (before.answer.verdict == SolverAnswer::Verdict::Winnable && !before.answer.line.empty()) {
            SolverTable next = before.table;
            if (applyStep(next, before.answer.line.front()) && next == table) {
                entry.answer.verdict = SolverAnswer::Verdict::Winnable;
                entry.answer.line.assign(before.answer.line.begin() + 1, before.answer.line.end());
                entry.searched = true;
            }
        }
    }
    trail_.push_back(std::move(entry));
    depth_ = depth;
    ask();
}

bool SolverWatch::collect() {
    std::optional<Done> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(done_);
    }
    if (!done || !asked_ || done->job.generation != asked_->generation) return false;
    asked_.reset();
    lastNodes_ = done->answer.nodes;
    const auto at = static_cast<std::size_t>(done->job.depth);
    if (at < trail_.size() && trail_[at].known && trail_[at].table == done->job.table) {
        trail_[at].answer = std::move(done->answer);
        trail_[at].searched = true;
    }
    ask();
    return true;
}

SolverAnswer::Verdict SolverWatch::verdict() const {
    if (depth_ < 0 || !trail_[static_cast<std::size_t>(depth_)].searched)
        return SolverAnswer::Verdict::Unknown;
    return trail_[static_cast<std::size_t>(depth_)].answer.verdict;
}

const std::vector<SolverStep>& SolverWatch::line() const {
    static const std::vector<SolverStep> none;
    if (verdict() != SolverAnswer::Verdict::Winnable) return none;
    return trail_[static_cast<std::size_t>(depth_)].answer.line;
}

std::optional<int> SolverWatch::lastWinnableUndo() const {
    const SolverAnswer::Verdict now = verdict();
    if (now == SolverAnswer::Verdict::Winnable) return 0;
    if (now != SolverAnswer::Verdict::Lost) return std::nullopt;
    for (int e = depth_ - 1; e >= 0; --e) {
        const Entry& entry = trail_[static_cast<std::size_t>(e)];
        if (!entry.known || !entry.searched) return std::nullopt;
        if (entry.answer.verdict == SolverAnswer::Verdict::Winnable) return depth_ - e;
    }
    return std::nullopt;
}

bool SolverWatch::worthSearching(int depth) const {
    const Entry& entry = trail_[static_cast<std::size_t>(depth)];
    return entry.known && !entry.searched;
}

std::optional<SolverWatch::Job> SolverWatch::nextJob() const {
    if (depth_ < 0) return std::nullopt;
    if (worthSearching(depth_)) return Job{0, depth_, trail_[static_cast<std::size_t>(depth_)].table};
    if (verdict() != SolverAnswer::Verdict::Lost) return std::nullopt;
    // Lost: back through the deal to the last table that could still be won.
    for (int e = depth_ - 1; e >= 0; --e) {
        const Entry& entry = trail_[static_cast<std::size_t>(e)];
        if (!entry.known) return std::nullopt;
        if (!entry.searched) return Job{0, e, entry.table};
        if (entry.answer.verdict == SolverAnswer::Verdict::Winnable) return std::nullopt;
    }
    return std::nullopt;
}

void SolverWatch::ask() {
    std::optional<Job> job = nextJob();
    if (job && asked_ && asked_->depth == job->depth && asked_->table == job->table) return;
    if (!job) {
        if (asked_) {  // what was asked no longer matters
            asked_.reset();
            ++generation_;
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.reset();
        }
        return;
    }
    job->generation = ++generation_;
    asked_ = job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = std::move(job);
    }
    if (!worker_.joinable()) {
        try {
            worker_ = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            // No thread to be had: the verdict stays unknown, the game goes on.
            asked_.reset();
            return;
        }
    }
    wake_.notify_one();
}

void SolverWatch::work() {
    // On Linux (and Android) a thread's own niceness; failing, it keeps the game's.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness);
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
            if (stop_) return;
            job = std::move(*pending_);
            pending_.reset();
        }
        SolverAnswer answer = solveCancellable(job);
        if (generation_.load() != job.generation) continue;  // a newer table came meanwhile
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = Done{std::move(job), std::move(answer)};
        }
        finished_.notify_all();
    }
}

bool SolverWatch::await(double timeoutMs) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
    while (thinking()) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!finished_.wait_until(lock, until, [this] { return done_.has_value(); })) return false;
        }
        collect();
    }
    return true;
}

SolverAnswer SolverWatch::solveCancellable(const Job& job) const {
    std::uint64_t limit = std::min(kFirstSearchNodes, nodeBudget_);
    std::uint64_t spent = 0;
    for (;;) {
        SolverAnswer answer =
            solve_(job.table, limit, [this, &job] { return generation_.load() != job.generation; });
        spent += answer.nodes;
        if (answer.verdict != SolverAnswer::Verdict::Unknown || limit >= nodeBudget_ ||
            generation_.load() != job.generation) {
            answer.nodes = spent;
            return answer;
        }
        limit = std::min(limit * kSearchGrowth, nodeBudget_);
    }
}
