// Writes the seed corpus of deal_table_fuzzer into the folder given on the
// command line: small valid tables, one with a seed log record after it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "game/deal_table.h"

namespace {

bool writeSeed(const std::filesystem::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    deal_table::Deal ascending{}, descending{};
    std::iota(ascending.begin(), ascending.end(), 0);
    std::copy(ascending.rbegin(), ascending.rend(), descending.begin());
    auto two = deal_table::encodeDealTable({ascending, descending});
    auto logged = two;
    logged.insert(logged.end(), {4, 0, 0, 0, '1', '-', '9', '\n'});
    bool ok = writeSeed(dir, "one_deal", deal_table::encodeDealTable({descending})) &&
              writeSeed(dir, "two_deals", two) && writeSeed(dir, "two_deals_and_a_seed_record", logged);
    if (!ok) {
        std::fprintf(stderr, "could not write the corpus into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
