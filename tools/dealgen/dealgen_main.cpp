// dealgen: writes a table of deals made by playing won tables backwards.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dealgen/deal_generator.h"
#include "game/deal_table.h"

namespace {

void printUsage() {
    std::fprintf(stderr,
                 "usage: dealgen --seed N [--count N] [--draw 1|3] [--out FILE]\n"
                 "  --seed N   seed of the random generator (srand48); the same seed gives the same file\n"
                 "  --count N  number of deals (default 1000)\n"
                 "  --draw D   cards per draw the backward play assumes (default 1)\n"
                 "  --out FILE the deal table to write (default \"winnable\")\n");
}

// Accepts a whole decimal number only: "12x" stops at the x, an empty text moves end nowhere, and
// an overflow sets errno. strtol does not clear errno itself, hence the reset. value is
// overwritten even on failure.
bool parseLong(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    long seed = 0, count = 1000, draw = 1;
    // Kept apart from seed because 0 is a valid seed and cannot stand for a missing one.
    bool haveSeed = false;
    std::string out = "winnable";
    for (int i = 1; i < argc; ++i) {
        // An option in last place has no value and falls through to the usage text, like an
        // unknown one.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            if (!parseLong(argv[++i], seed)) {
                std::fprintf(stderr, "dealgen: bad seed \"%s\"\n", argv[i]);
                return 2;
            }
            haveSeed = true;
        } else if (std::strcmp(argv[i], "--count") == 0 && hasValue) {
            // The increment comes first, so argv[i] in the message is the rejected value. The
            // upper bound also keeps the later cast to int exact.
            if (!parseLong(argv[++i], count) || count < 1 || count > 1000000) {
                std::fprintf(stderr, "dealgen: the count must be 1..1000000, not \"%s\"\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--draw") == 0 && hasValue) {
            if (!parseLong(argv[++i], draw) || (draw != 1 && draw != 3)) {
                std::fprintf(stderr, "dealgen: the draw count must be 1 or 3, not \"%s\"\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            out = argv[++i];
        } else {
            printUsage();
            return 2;
        }
    }
    if (!haveSeed) {
        printUsage();
        return 2;
    }

    // Must precede generation. lrand48 gives no negative numbers, which keeps every remainder in
    // randomBelow between 0 and bound - 1.
    srand48(seed);
    dealgen::DealGenerator generator(int(draw), [] { return lrand48(); });
    const std::vector<deal_table::Deal> deals = generator.generateSolutions(int(count));
    // The output is touched only once all deals exist, so a run stopped earlier leaves an old
    // table as it was.
    if (!deal_table::writeDealTable(out, deals)) {
        std::fprintf(stderr, "dealgen: cannot write \"%s\"\n", out.c_str());
        return 1;
    }
    // Restarts and rejections are totals over the whole run, not per deal.
    std::printf(
        "dealgen: %zu deals (seed %ld, draw %ld) written to %s; %d restarts after %d steps, "
        "%d start states rejected\n",
        deals.size(), seed, draw, out.c_str(), generator.restarts(), dealgen::DealGenerator::kStepLimit,
        generator.rejected());
    return 0;
}
