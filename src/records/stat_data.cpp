#include "records/stat_data.h"

#include "engine/file_notices.h"
#include "engine/files.h"
#include "engine/write_failure_notice.h"
#include "records/utilities.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace {

// Reads the record's bytes front to back and never past their end; every
// read after a failed one fails too.
class Reader {
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool readInt(int& out) {
        std::uint32_t u = 0;
        if (!readWord(u)) return false;
        out = static_cast<int>(u);
        return true;
    }
    bool readFloat(float& out) {
        std::uint32_t u = 0;
        if (!readWord(u)) return false;
        std::memcpy(&out, &u, sizeof out);
        return true;
    }
    bool readText(std::string& out) {
        int length = 0;
        if (!readInt(length) || length < 0 || static_cast<std::size_t>(length) > bytes_.size() - at_)
            return fail();
        out.assign(reinterpret_cast<const char*>(bytes_.data()) + at_, static_cast<std::size_t>(length));
        at_ += static_cast<std::size_t>(length);
        return true;
    }

private:
    bool readWord(std::uint32_t& out) {
        if (!ok_ || bytes_.size() - at_ < 4) return fail();
        out = static_cast<std::uint32_t>(bytes_[at_]) | static_cast<std::uint32_t>(bytes_[at_ + 1]) << 8 |
              static_cast<std::uint32_t>(bytes_[at_ + 2]) << 16 |
              static_cast<std::uint32_t>(bytes_[at_ + 3]) << 24;
        at_ += 4;
        return true;
    }
    bool fail() { return ok_ = false; }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void writeWord(std::vector<std::uint8_t>& out, std::uint32_t u) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
}
void writeInt(std::vector<std::uint8_t>& out, int v) { writeWord(out, static_cast<std::uint32_t>(v)); }
void writeFloat(std::vector<std::uint8_t>& out, float v) {
    std::uint32_t u = 0;
    // Copies the bit pattern, so readFloat gets back exactly the same value.
    std::memcpy(&u, &v, sizeof u);
    writeWord(out, u);
}
void writeText(std::vector<std::uint8_t>& out, const std::string& text) {
    writeInt(out, static_cast<int>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

bool readScore(Reader& in, Score& entry) { return in.readInt(entry.value) && in.readText(entry.text); }

// A time that is not a number would print as garbage and never sort, so it
// marks the file as damaged.
bool readTime(Reader& in, TimeScore& entry) {
    return in.readFloat(entry.value) && std::isfinite(entry.value) && in.readText(entry.text);
}

// An entry shorter lists lack is written as an empty one, so a file always has five rows.
template <class Entry>
const Entry& rowOf(const std::vector<Entry>& list, int row) {
    // Static, because the returned reference must stay valid after the call.
    static const Entry empty{};
    return static_cast<std::size_t>(row) < list.size() ? list[static_cast<std::size_t>(row)] : empty;
}

// Scores: before the first entry the new one beats, the list keeps its length.
bool insertScore(std::vector<Score>& list, int value, const std::string& date) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->value < value) {
            // The insert may invalidate the iterator, so the loop ends here. With 700, 500 and 300
            // stored, a 600 goes before the 500 and the last entry drops out.
            list.insert(it, Score{value, date});
            list.pop_back();
            return true;
        }
    }
    return false;
}

// Times and moves: before the first larger or empty entry; the list grows.
template <class Entry, class Value>
bool insertFewest(std::vector<Entry>& list, Value value, const std::string& date) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Empty entries hold -1, which is never larger than a real time or count, so they need
        // their own test. With 120, 140 and then empties, 130 goes before 140 and 150 before the
        // first empty.
        if (it->value > value || it->value == -1) {
            list.insert(it, Entry{value, date});
            return true;
        }
    }
    return false;
}

// The game writes dates a few characters long: a record is a few hundred
// bytes, and one of this size is not ours.
constexpr std::size_t kLargestRecordFile = 64 * 1024;
constexpr const char* kWhat = "the statistics";
constexpr const char* kStartAgain = "this mode starts a new record";

}  // namespace

StatData::StatData(int winnable, int cardsFlipped) : StatData(winnable, cardsFlipped, Empty{}) {
    const std::string path = filePath();
    auto read = engine::Files::readBounded(path, kLargestRecordFile);
    switch (read.status) {
    case engine::Files::Read::Status::Missing: push(); return;
    case engine::Files::Read::Status::Unreadable:
        // The wins in it are the player's: shown empty, never written over.
        readable_ = false;
        engine::FileNotices::unreadable(kWhat, path, read.problem);
        return;
    case engine::Files::Read::Status::Damaged:
        readable_ = engine::FileNotices::damaged(kWhat, path, read.problem, kStartAgain);
        push();
        return;
    case engine::Files::Read::Status::Read: break;
    }
    if (auto record = parse(winnable, cardsFlipped, read.bytes)) {
        *this = std::move(*record);
        return;
    }
    // Kept aside for whoever can mend it; the mode starts again from an empty record.
    // One that cannot be moved aside is not written over either.
    readable_ = engine::FileNotices::damaged(kWhat, path, "not a statistics record", kStartAgain);
    push();
}

std::string StatData::fileName(int winnable, int cardsFlipped) {
    return std::string(winnable ? "WINNABLE" : "RANDOM") + (cardsFlipped == 1 ? "_DRAW_ONE" : "_DRAW_THREE") +
           "_savedata";
}

std::string StatData::filePath() const {
    return engine::Files::writablePath() + fileName(winnable_, cardsFlipped_);
}

std::string StatData::dateText() {
    const auto seconds = static_cast<std::time_t>(std::floor(Utilities::getTimeTick() / 1000.0));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return std::to_string(tm.tm_mon + 1) + "/" + std::to_string(tm.tm_mday) + "/" +
           std::to_string(tm.tm_year + 1900);
}

void StatData::clear() {
    standard_.assign(kTableRows, Score{});
    vegas_.assign(kTableRows, Score{});
    times_.assign(kTableRows, TimeScore{});
    moves_.assign(kTableRows, Score{});
    wins_ = 0;
    streak_ = 0;
    bestStreak_ = 0;
    bestCumulative_ = kEmptyBestCumulative;
}

// A cleared record takes 211 bytes: 16 for the counters, then five rows of 39, each with four
// 8-byte value and length pairs and 7 bytes of placeholder text.
std::vector<std::uint8_t> StatData::serialize() const {
    std::vector<std::uint8_t> out;
    writeInt(out, wins_);
    writeInt(out, streak_);
    writeInt(out, bestStreak_);
    writeInt(out, bestCumulative_);
    for (int row = 0; row < kTableRows; ++row) {
        const Score& standard = rowOf(standard_, row);
        const Score& vegas = rowOf(vegas_, row);
        const TimeScore& time = rowOf(times_, row);
        const Score& moves = rowOf(moves_, row);
        writeInt(out, standard.value);
        writeText(out, standard.text);
        writeInt(out, vegas.value);
        writeText(out, vegas.text);
        writeFloat(out, time.value);
        writeText(out, time.text);
        writeInt(out, moves.value);
        writeText(out, moves.text);
    }
    return out;
}

std::optional<StatData> StatData::parse(int winnable, int cardsFlipped,
                                        const std::vector<std::uint8_t>& bytes) {
    StatData record(winnable, cardsFlipped, Empty{});
    Reader in(bytes);
    if (!in.readInt(record.wins_) || !in.readInt(record.streak_) || !in.readInt(record.bestStreak_) ||
        !in.readInt(record.bestCumulative_))
        return std::nullopt;
    // Counts of won deals are never negative: such a file is damaged.
    if (record.wins_ < 0 || record.streak_ < 0 || record.bestStreak_ < 0) return std::nullopt;
    for (int row = 0; row < kTableRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (!readScore(in, record.standard_[r]) || !readScore(in, record.vegas_[r]) ||
            !readTime(in, record.times_[r]) || !readScore(in, record.moves_[r]))
            return std::nullopt;
    }
    return record;
}

bool StatData::push() const {
    if (!readable_) return false;
    const std::vector<std::uint8_t> bytes = serialize();
    static engine::WriteFailureNotice notice("the statistics");
    const bool written = engine::Files::writeAtomically(filePath(), bytes.data(), bytes.size());
    notice.report(written, filePath());
    return written;
}

bool StatData::addStandardScore(int score, const std::string& date) {
    return insertScore(standard_, score, date);
}
bool StatData::addVegasScore(int score, const std::string& date) { return insertScore(vegas_, score, date); }
bool StatData::addTime(float ms, const std::string& date) { return insertFewest(times_, ms, date); }
bool StatData::addMoves(int moves, const std::string& date) { return insertFewest(moves_, moves, date); }
