#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// Inputs in the fuzz entry point's format (see saved_game_fuzzer.cpp).
inline std::vector<std::uint8_t> asIsInput(const std::vector<std::uint8_t>& file) {
    std::vector<std::uint8_t> input(file.size() + 1);
    std::copy(file.begin(), file.end(), input.begin() + 1);
    return input;
}

// foundationGame: change the foundation game instead of the sample game.
inline std::vector<std::uint8_t> oneByteChangeInput(std::uint32_t offset, std::uint8_t value,
                                                    bool foundationGame = false) {
    return {static_cast<std::uint8_t>(foundationGame ? 3 : 1),
            static_cast<std::uint8_t>(offset),
            static_cast<std::uint8_t>(offset >> 8),
            static_cast<std::uint8_t>(offset >> 16),
            static_cast<std::uint8_t>(offset >> 24),
            value};
}
