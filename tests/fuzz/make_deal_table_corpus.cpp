// Writes the seed corpus of deal_table_fuzzer into the folder given on the
// command line: small valid tables, one with a seed log record after it.
#include <algorithm>
#include <numeric>

#include "game/deal_table.h"
#include "seed_corpus.h"

int main(int argc, char** argv) {
    return writeCorpus(argc, argv, [](const std::filesystem::path& dir) {
        deal_table::Deal ascending{}, descending{};
        std::iota(ascending.begin(), ascending.end(), 0);
        std::copy(ascending.rbegin(), ascending.rend(), descending.begin());
        auto two = deal_table::encodeDealTable({ascending, descending});
        auto logged = two;
        logged.insert(logged.end(), {4, 0, 0, 0, '1', '-', '9', '\n'});
        return writeSeed(dir, "one_deal", deal_table::encodeDealTable({descending})) &&
               writeSeed(dir, "two_deals", two) && writeSeed(dir, "two_deals_and_a_seed_record", logged);
    });
}
