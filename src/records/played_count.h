#pragma once
#include <optional>
#include <string>

// The deals finished in one draw count and deal type, won or lost, and how
// many of them were won: what the win rate is made of. Counted from the day
// this record began, in a file of its own beside the statistics file, so
// the statistics keep the layout every version reads. The file is two
// 32-bit little-endian ints, played then won.
struct PlayedCount {
    int played = 0;
    int won = 0;
    // False when the file there could not be read or set aside: it is then
    // never written over.
    bool writable = true;

    // "RANDOM_DRAW_ONE_played" and the like.
    static std::string fileName(int winnable, int cardsFlipped);
    // A missing file counts from zero; a damaged one is set aside (as every
    // damaged file of the player's is) and said, and the count starts from zero.
    static PlayedCount load(int winnable, int cardsFlipped);
    // Writes the file atomically; false (and the old file kept) when it could
    // not or must not.
    bool push(int winnable, int cardsFlipped) const;

    // The share won in whole percent, rounded; nothing before a deal was counted.
    std::optional<int> percentWon() const;
};

// A finished deal of the mode, counted in its file.
void countFinishedDeal(int winnable, int cardsFlipped, bool won);
