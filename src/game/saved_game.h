#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/move_record.h"

// The deal in progress as it is stored in "currentGame" (table, counters,
// undo history) and "currentGame2" (play time). Plain data: the game layer
// moves cards between its piles and this record.
struct SavedGame {
    struct ColumnCard {
        int id = 0;
        bool faceUp = false;
        bool operator==(const ColumnCard&) const = default;
    };

    std::int32_t score = 0;
    std::int32_t roundScore = 0;
    std::int32_t moves = 0;
    // Low 32 bits of the play time's double, kept for the layout; the play
    // time itself comes only from "currentGame2". Set it with shortTimeOf.
    std::int32_t shortTime = 0;

    std::vector<int> stock;                                  // ids, bottom (index 0) first
    std::vector<int> waste;                                  // ids, bottom first
    std::array<std::vector<ColumnCard>, kColumns> columns;   // bottom first
    std::array<std::vector<int>, kFoundations> foundations;  // ace first
    std::vector<Move> history;                               // oldest first
    std::array<int, kCardCount> dealRecord{};                // stock order before the deal

    double playTimeMs = 0;  // ms, from "currentGame2"
    // The deal's number (deal_number.h), from its own file beside the two:
    // 0 when unknown, as for a game saved before numbers were kept.
    std::uint32_t dealNumber = 0;
    // The demo played in this deal, so a win cannot count: "currentDemo" beside
    // the others, there only while true.
    bool demoPlayed = false;
    bool hasPlayTimeFile = false;  // whether a usable "currentGame2" was read
};

namespace saved_game {

inline constexpr const char* kGameFile = "currentGame";
inline constexpr const char* kPlayTimeFile = "currentGame2";
inline constexpr const char* kDemoFile = "currentDemo";

// A year, in ms: no deal is played that long, and the header counts the
// seconds of play in an int, which a time of 68 years would overflow.
inline constexpr double kLongestPlayTimeMs = 365.0 * 24 * 60 * 60 * 1000;

// The low 32 bits of the IEEE 754 bit pattern of the play time.
std::int32_t shortTimeOf(double playTimeMs);

// Checks what the bytes cannot show: every card exactly once across the piles,
// ids 0..51, pile names and their indices, a deal record that is a permutation
// of 0..51, and a history that historyUndoesCleanly. The writer and the reader
// both use it.
bool isValid(const SavedGame& game);

// Takes the history back record by record from the saved table, as undo
// does, and says whether every record finds its cards where it says (the
// card a placement names on top of its pile or heading its run, a drawn card
// in the waste, a turned card face up on top of its column), puts them back
// where it says, and leaves every column's top card face up. Expects the
// other checks of isValid to have passed.
bool historyUndoesCleanly(const SavedGame& game);

// The exact bytes of "currentGame" (signed 32-bit little-endian integers).
std::vector<std::uint8_t> encodeGame(const SavedGame& game);
// The exact 8 bytes of "currentGame2": the play time as a little-endian double.
std::array<std::uint8_t, 8> encodePlayTime(double playTimeMs);

// Nothing for a damaged "currentGame": a count that runs past the end or is
// negative, a bad id or face-up byte, a card missing or listed twice, an
// unknown pile name, bytes left over after the deal record. The play time
// fields are left at zero.
std::optional<SavedGame> decodeGame(std::span<const std::uint8_t> bytes);
// Nothing unless exactly 8 bytes holding a time from 0 to kLongestPlayTimeMs.
std::optional<double> decodePlayTime(std::span<const std::uint8_t> bytes);

// Writes "currentGame", "currentGame2", for a known deal number
// "currentDeal", and "currentDemo" when the demo played, into dir, each
// atomically; a number or demo file the game no longer has is removed. False,
// and nothing written, for a game that isValid rejects; false when a write
// fails (the older file then stays as it was).
bool saveGameFiles(const std::string& dir, const SavedGame& game);
// Nothing when "currentGame" is missing or damaged; a missing or damaged
// "currentGame2" gives a play time of 0, a missing or damaged "currentDeal"
// a deal number of 0; "currentDemo" present means the demo played. A damaged file is set aside (with its
// partner when it is "currentGame") and the player told. When the system does not let a file be read,
// leftAlone is set: the files must then be neither replaced nor deleted.
std::optional<SavedGame> loadGameFiles(const std::string& dir, bool* leftAlone = nullptr);
// False only when a file exists and could not be removed.
bool deleteGameFiles(const std::string& dir);

}  // namespace saved_game
