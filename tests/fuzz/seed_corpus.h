#pragma once
// What the seed-corpus writers share: the folder named on the command line,
// one file a seed, and one exit status for the build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

inline bool writeSeed(const std::filesystem::path& dir, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Makes the folder argv[1] and has `write` fill it; 0, or 1 (2 for a wrong
// call) with a line on stderr.
inline int writeCorpus(int argc, char** argv,
                       const std::function<bool(const std::filesystem::path&)>& write) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!write(dir)) {
        std::fprintf(stderr, "could not write the corpus into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
