#include "game/saved_game.h"

#include <bit>
#include <bitset>
#include <cmath>
#include <string_view>

#include "table/pile_names.h"

namespace saved_game {
namespace {

// No pile ever holds more than all the cards, so a place past that is damage.
constexpr int kMaxPlace = kCardCount - 1;
// A draw takes at most three cards.
constexpr int kMaxDrawCount = 3;
// Scores and counts no play reaches (the Vegas pot is kept within a billion
// too); the game adds to them and takes undo penalties off, which must not
// overflow.
constexpr std::int32_t kLargestScore = 1'000'000'000;
constexpr std::int32_t kMostMoves = 1'000'000'000;

constexpr std::size_t kLongestName = table::recordName(table::PileKind::Foundation).size();
constexpr std::size_t kShortestName = table::recordName(table::PileKind::Stock).size();

// Smallest history record: eight four-byte fields, the special byte and two
// of the shortest name.
constexpr std::size_t kMinRecordSize = 8 * 4 + 1 + 2 * kShortestName;
constexpr std::size_t kColumnEntrySize = 5;

// Reads little-endian values and never past the end; every read reports
// whether the bytes were there.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }

    bool readByte(std::uint8_t& out) {
        if (remaining() < 1) return false;
        out = bytes_[pos_++];
        return true;
    }

    bool readInt(std::int32_t& out) {
        if (remaining() < 4) return false;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += 4;
        out = static_cast<std::int32_t>(v);
        return true;
    }

    // A count of entries of at least entrySize bytes each: false when it is
    // negative or the entries cannot fit in what is left.
    bool readCount(std::size_t entrySize, std::size_t& out) {
        std::int32_t n = 0;
        if (!readInt(n) || n < 0) return false;
        if (static_cast<std::uint64_t>(n) * entrySize > remaining()) return false;
        out = static_cast<std::size_t>(n);
        return true;
    }

    bool readText(std::size_t length, std::string& out) {
        if (remaining() < length) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

class ByteWriter {
public:
    void writeInt(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void writeByte(std::uint8_t v) { bytes_.push_back(v); }
    void writeText(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

bool readIds(ByteReader& in, std::vector<int>& ids) {
    std::size_t n = 0;
    if (!in.readCount(4, n)) return false;
    ids.resize(n);
    for (int& id : ids) {
        if (!in.readInt(id)) return false;
    }
    return true;
}

bool readColumn(ByteReader& in, std::vector<SavedGame::ColumnCard>& column) {
    std::size_t n = 0;
    if (!in.readCount(kColumnEntrySize, n)) return false;
    column.resize(n);
    for (auto& card : column) {
        std::uint8_t faceUp = 0;
        if (!in.readInt(card.id) || !in.readByte(faceUp) || faceUp > 1) return false;
        card.faceUp = faceUp == 1;
    }
    return true;
}

// Place, index, then the name behind its length.
bool readPosition(ByteReader& in, Position& pos) {
    std::int32_t length = 0;
    if (!in.readInt(pos.place) || !in.readInt(pos.index) || !in.readInt(length)) return false;
    if (length < static_cast<std::int32_t>(kShortestName) ||
        length > static_cast<std::int32_t>(kLongestName)) {
        return false;
    }
    std::string name;
    if (!in.readText(static_cast<std::size_t>(length), name)) return false;
    const auto kind = table::pileKindNamed(name);
    if (!kind) return false;
    pos.pile = *kind;
    return true;
}

bool readMove(ByteReader& in, Move& move) {
    std::uint8_t special = 0;
    if (!readPosition(in, move.to) || !readPosition(in, move.from) || !in.readInt(move.scoreBefore) ||
        !in.readInt(move.count) || !in.readByte(special) || special > 1) {
        return false;
    }
    move.special = special == 1;
    return true;
}

bool readHistory(ByteReader& in, std::vector<Move>& history) {
    std::size_t n = 0;
    if (!in.readCount(kMinRecordSize, n)) return false;
    history.resize(n);
    for (auto& move : history) {
        if (!readMove(in, move)) return false;
    }
    return true;
}

void writeIds(ByteWriter& out, const std::vector<int>& ids) {
    out.writeInt(static_cast<std::int32_t>(ids.size()));
    for (int id : ids) out.writeInt(id);
}

void writePosition(ByteWriter& out, const Position& pos) {
    out.writeInt(pos.place);
    out.writeInt(pos.index);
    const std::string_view name = table::recordName(pos.pile);
    out.writeInt(static_cast<std::int32_t>(name.size()));
    out.writeText(name);
}

bool isValidPosition(const Position& pos) {
    if (pos.place < 0 || pos.place > kMaxPlace) return false;
    switch (pos.pile) {
    case table::PileKind::Column: return pos.index >= 0 && pos.index < kColumns;
    case table::PileKind::Foundation: return pos.index >= 0 && pos.index < kFoundations;
    case table::PileKind::Stock:
    case table::PileKind::Waste: break;
    }
    // The stock and the waste are one pile each: index 0.
    return pos.index == 0;
}

bool isPlausibleScore(std::int32_t score) { return score >= -kLargestScore && score <= kLargestScore; }

bool isValidMove(const Move& move) {
    return isValidPosition(move.to) && isValidPosition(move.from) && move.count >= 0 &&
           move.count <= kMaxDrawCount && isPlausibleScore(move.scoreBefore);
}

// Marks one card as seen; false for a bad id or a card seen before.
bool markCard(std::bitset<kCardCount>& seen, int id) {
    if (id < 0 || id >= kCardCount || seen.test(static_cast<std::size_t>(id))) return false;
    seen.set(static_cast<std::size_t>(id));
    return true;
}

bool holdsEveryCardOnce(const SavedGame& game) {
    std::bitset<kCardCount> seen;
    auto markAll = [&seen](const std::vector<int>& ids) {
        for (int id : ids) {
            if (!markCard(seen, id)) return false;
        }
        return true;
    };
    if (!markAll(game.stock) || !markAll(game.waste)) return false;
    for (const auto& column : game.columns) {
        for (const auto& card : column) {
            if (!markCard(seen, card.id)) return false;
        }
    }
    for (const auto& foundation : game.foundations) {
        if (!markAll(foundation)) return false;
    }
    return seen.all();
}

// A replay deals this record again, so a broken one would deal a broken deck.
bool isPermutation(const std::array<int, 52>& deal) {
    std::bitset<kCardCount> seen;
    for (int id : deal) {
        if (!markCard(seen, id)) return false;
    }
    return true;
}

}  // namespace

std::int32_t shortTimeOf(double playTimeMs) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(playTimeMs)));
}

bool isValid(const SavedGame& game) {
    if (!holdsEveryCardOnce(game) || !isPermutation(game.dealRecord)) return false;
    if (!isPlausibleScore(game.score) || !isPlausibleScore(game.roundScore) || game.moves < 0 ||
        game.moves > kMostMoves)
        return false;
    for (const auto& move : game.history) {
        if (!isValidMove(move)) return false;
    }
    return historyUndoesCleanly(game);
}

std::vector<std::uint8_t> encodeGame(const SavedGame& game) {
    ByteWriter out;
    out.writeInt(game.score);
    out.writeInt(game.roundScore);
    out.writeInt(game.moves);
    out.writeInt(game.shortTime);
    writeIds(out, game.stock);
    writeIds(out, game.waste);
    for (const auto& column : game.columns) {
        out.writeInt(static_cast<std::int32_t>(column.size()));
        for (const auto& card : column) {
            out.writeInt(card.id);
            out.writeByte(card.faceUp ? 1 : 0);
        }
    }
    for (const auto& foundation : game.foundations) writeIds(out, foundation);
    out.writeInt(static_cast<std::int32_t>(game.history.size()));
    for (const auto& move : game.history) {
        writePosition(out, move.to);
        writePosition(out, move.from);
        out.writeInt(move.scoreBefore);
        out.writeInt(move.count);
        out.writeByte(move.special ? 1 : 0);
    }
    for (int id : game.dealRecord) out.writeInt(id);
    return out.take();
}

std::array<std::uint8_t, 8> encodePlayTime(double playTimeMs) {
    auto bits = std::bit_cast<std::uint64_t>(playTimeMs);
    std::array<std::uint8_t, 8> bytes{};
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return bytes;
}

std::optional<SavedGame> decodeGame(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    SavedGame game;
    if (!in.readInt(game.score) || !in.readInt(game.roundScore) || !in.readInt(game.moves) ||
        !in.readInt(game.shortTime)) {
        return std::nullopt;
    }
    if (!readIds(in, game.stock) || !readIds(in, game.waste)) return std::nullopt;
    for (auto& column : game.columns) {
        if (!readColumn(in, column)) return std::nullopt;
    }
    for (auto& foundation : game.foundations) {
        if (!readIds(in, foundation)) return std::nullopt;
    }
    if (!readHistory(in, game.history)) return std::nullopt;
    for (int& id : game.dealRecord) {
        if (!in.readInt(id)) return std::nullopt;
    }
    // Our writer ends the file with the deal record and the format has no
    // checksum: extra bytes mean a damaged or foreign file, so refuse it
    // rather than trust the fields before them.
    if (in.remaining() != 0) return std::nullopt;
    if (!isValid(game)) return std::nullopt;
    return game;
}

std::optional<double> decodePlayTime(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != 8) return std::nullopt;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
    double ms = std::bit_cast<double>(bits);
    // A NaN or negative time would show as nonsense on the clock, and a huge
    // one overflow the header's count of seconds.
    if (!(ms >= 0 && ms <= kLongestPlayTimeMs)) return std::nullopt;
    return ms;
}

}  // namespace saved_game
