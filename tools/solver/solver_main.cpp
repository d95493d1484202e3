// solver: wins Klondike deals, or says that they cannot be won.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/deal_table.h"
#include "solver/solution_format.h"
#include "table/solver/solver.h"

namespace {

void printUsage() {
    std::fprintf(stderr,
                 "usage: solver [options] --deal \"ID ...\"\n"
                 "       solver [options] --table FILE [--index K | --filter OUT]\n"
                 "  --deal IDS       52 card ids in deal-record order (the last is dealt first)\n"
                 "  --table FILE     a deal table; without --index every deal is solved and summed up\n"
                 "  --index K        only deal K of the table, printed like --deal\n"
                 "  --filter OUT     write the deals that were won to OUT as a deal table\n"
                 "  --draw 1|3       cards per draw (default 1)\n"
                 "  --node-limit N   tables to visit per deal before giving up (default 5000000, 0 = none)\n"
                 "  --jobs N         deals solved at once in table mode (default 1)\n"
                 "  --json           print solutions as JSON\n"
                 "  --verbose        table mode: one line per deal\n");
}

// Accepts a number only when nothing follows it. errno is cleared first because strtoll sets it on
// overflow but does not reset it on success; end == text means that no digits were found, as in an
// empty string.
bool parseNumber(const char* text, long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

// Takes ids separated by spaces, commas or both, so "3,17 40" reads like "3 17 40".
bool parseDeal(const std::string& text, deal_table::Deal& deal) {
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    std::size_t count = 0;
    for (int id; in >> id;) {
        // Testing the count before the write keeps a 53rd id from landing past the end of the
        // array.
        if (count == deal.size() || id < 0 || id > 51) return false;
        deal[count++] = std::uint8_t(id);
    }
    // The loop also stops at text that is not a number. For "12 x" the stream is then not at its
    // end, so the deal is refused instead of being cut short.
    return in.eof() && count == deal.size() && deal_table::isPermutation(deal);
}

// An index of -1 means that --index was not given. The numbers are long long because parseNumber
// writes that type; the range checks in main keep draw small enough for the later cast to int and
// nodeLimit from being negative.
struct Options {
    std::string dealText, table, filter;
    long long index = -1, draw = 1, nodeLimit = 5'000'000, jobs = 1;
    bool json = false, verbose = false;
};

// Solves one deal and turns the verdict into the exit code: 0 for a win, 1 for unwinnable or given
// up, 2 for invalid input.
int printSolution(const deal_table::Deal& deal, const Options& options) {
    const solver::SolveResult result =
        solver::solveDeal(deal, {int(options.draw), std::uint64_t(options.nodeLimit)});
    if (options.json) {
        std::printf("%s\n", solver::formatJson(result, int(options.draw)).c_str());
    } else {
        // The moves go to stdout and the summary to stderr, so redirected output holds nothing but
        // moves.
        std::printf("%s", solver::formatText(result.moves).c_str());
        std::fprintf(stderr, "solver: %s, %zu moves, %llu tables%s%s\n", solver::verdictName(result.verdict),
                     result.moves.size(), (unsigned long long)result.nodes, result.error.empty() ? "" : ": ",
                     result.error.c_str());
    }
    if (result.verdict == solver::Verdict::InvalidInput) return 2;
    return result.verdict == solver::Verdict::Solved ? 0 : 1;
}

struct DealRun {
    solver::SolveResult result;
    double milliseconds = 0;
};

int solveTable(const std::vector<deal_table::Deal>& deals, const Options& options) {
    // One slot per deal, allocated before the threads start. A worker writes only the slots it has
    // claimed, so the results need no lock, and the vector must not grow while workers run.
    std::vector<DealRun> runs(deals.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to one thread, and a thread stops when its index
        // is past the end. With 3 deals and 2 workers the counter ends at 5.
        for (std::size_t k; (k = next++) < deals.size();) {
            const auto begin = std::chrono::steady_clock::now();
            runs[k].result =
                solver::solveDeal(deals[k], {int(options.draw), std::uint64_t(options.nodeLimit)});
            runs[k].milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        }
    };
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread works too: 4 jobs start 3 threads, and 1 job starts
    // none.
    for (long long i = 1; i < options.jobs; ++i) threads.emplace_back(worker);
    worker();
    // The slots may be read only after these joins, when no worker can still be writing.
    for (auto& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    std::vector<deal_table::Deal> won;
    std::vector<double> times;
    std::size_t worst = 0, largest = 0, unwinnable = 0, gaveUp = 0, invalid = 0;
    // Reporting waits until all deals are done, so the lines come out in table order whichever
    // thread finished first.
    for (std::size_t k = 0; k < deals.size(); ++k) {
        const DealRun& run = runs[k];
        if (options.verbose)
            std::printf("deal %zu: %s, %zu moves, %llu tables, %.2f ms\n", k,
                        solver::verdictName(run.result.verdict), run.result.moves.size(),
                        (unsigned long long)run.result.nodes, run.milliseconds);
        // formatJson already returns an object, so it goes in without quotes; the output is one
        // object per line, not one array.
        if (options.json)
            std::printf("{\"index\":%zu,\"result\":%s}\n", k,
                        solver::formatJson(run.result, int(options.draw)).c_str());
        switch (run.result.verdict) {
        case solver::Verdict::Solved: won.push_back(deals[k]); break;
        case solver::Verdict::Unwinnable: ++unwinnable; break;
        case solver::Verdict::GaveUp: ++gaveUp; break;
        case solver::Verdict::InvalidInput: ++invalid; break;
        }
        times.push_back(run.milliseconds);
        // The strict comparison keeps the earlier deal on a tie.
        if (run.milliseconds > runs[worst].milliseconds) worst = k;
        if (run.result.nodes > runs[largest].result.nodes) largest = k;
    }
    std::sort(times.begin(), times.end());
    // An even count takes the upper of the two middle values: for 1, 2, 3 and 8 ms the median is
    // 3.
    const double median = times.empty() ? 0 : times[times.size() / 2];
    // Deals given up or invalid count as not won too: 150 won out of 200 prints 25.0 %.
    std::fprintf(stderr,
                 "solver: %zu deals, draw %lld: %zu won, %zu proved unwinnable, %zu gave up at %lld tables, "
                 "%zu invalid "
                 "(%.1f %% not won)\n",
                 deals.size(), options.draw, won.size(), unwinnable, gaveUp, options.nodeLimit, invalid,
                 deals.empty() ? 0.0 : 100.0 * double(deals.size() - won.size()) / double(deals.size()));
    // worst and largest are indexes into runs, which has no element 0 when there are no deals.
    if (!deals.empty())
        std::fprintf(stderr,
                     "solver: %.2f s in all, median %.2f ms, slowest deal %zu at %.2f ms, "
                     "most tables deal %zu at %llu tables\n",
                     seconds, median, worst, runs[worst].milliseconds, largest,
                     (unsigned long long)runs[largest].result.nodes);

    // With a filter the exit code says whether the file was written, not whether every deal was
    // won.
    if (!options.filter.empty()) {
        // A table of no deals would read as absent, so refuse to write one.
        if (won.empty()) {
            std::fprintf(stderr, "solver: no deal was won; %s not written\n", options.filter.c_str());
            return 1;
        }
        if (!deal_table::writeDealTable(options.filter, won)) {
            std::fprintf(stderr, "solver: cannot write \"%s\"\n", options.filter.c_str());
            return 1;
        }
        std::fprintf(stderr, "solver: %zu won deals written to %s\n", won.size(), options.filter.c_str());
        return 0;
    }
    // A single invalid deal gives 2, ahead of the test for a full set of wins.
    return invalid ? 2 : won.size() == deals.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        // Moves i on to the value, so the main loop does not read it as a flag. Call it only after
        // the hasValue test, which ensures that the next argument exists. A malformed or
        // out-of-range value ends the program with code 2.
        auto number = [&](long long& value, long long low, long long high) {
            if (!parseNumber(argv[++i], value) || value < low || value > high) {
                std::fprintf(stderr, "solver: bad value \"%s\" for %s\n", argv[i], flag.c_str());
                std::exit(2);
            }
        };
        // The flags without a value are matched before the hasValue test, so they may come last on
        // the command line.
        if (flag == "--json") {
            options.json = true;
        } else if (flag == "--verbose") {
            options.verbose = true;
        } else if (!hasValue) {
            printUsage();
            return 2;
        } else if (flag == "--deal") {
            options.dealText = argv[++i];
        } else if (flag == "--table") {
            options.table = argv[++i];
        } else if (flag == "--filter") {
            options.filter = argv[++i];
        } else if (flag == "--index") {
            number(options.index, 0, 1LL << 31);
        } else if (flag == "--draw") {
            number(options.draw, 1, 3);
            // The range check above lets 2 through, so it is refused separately.
            if (options.draw == 2) {
                std::fprintf(stderr, "solver: the draw count must be 1 or 3\n");
                return 2;
            }
        } else if (flag == "--node-limit") {
            number(options.nodeLimit, 0, 1LL << 40);
        } else if (flag == "--jobs") {
            number(options.jobs, 1, 256);
        } else {
            printUsage();
            return 2;
        }
    }

    // True when both or neither of --deal and --table were given; an empty string counts as not
    // given.
    if (!options.dealText.empty() == !options.table.empty()) {
        printUsage();
        return 2;
    }
    if (!options.dealText.empty()) {
        deal_table::Deal deal{};
        if (!parseDeal(options.dealText, deal)) {
            std::fprintf(stderr, "solver: a deal is 52 different card ids 0..51\n");
            return 2;
        }
        return printSolution(deal, options);
    }
    const auto deals = deal_table::readDealTable(options.table);
    if (!deals) {
        std::fprintf(stderr, "solver: \"%s\" is missing or not a deal table\n", options.table.c_str());
        return 2;
    }
    if (options.index >= 0) {
        // The upper bound is known only once the table has been read, so the flag parser could not
        // check it.
        if (options.index >= (long long)deals->size()) {
            std::fprintf(stderr, "solver: the table holds %zu deals\n", deals->size());
            return 2;
        }
        return printSolution((*deals)[options.index], options);
    }
    return solveTable(*deals, options);
}
