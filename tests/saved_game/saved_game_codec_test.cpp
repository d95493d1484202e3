/*
 * Checks the byte format of a saved game in both directions, and the rules that bytes and games
 * must meet. One test holds encodeGame against a layout written out by hand; the others start from
 * the sample game or a fresh deal. The damage tests break one thing in a good game or in its bytes
 * and expect isValid or decodeGame to refuse it. Layout works out where the counts lie, since the
 * offsets shift with the number of cards in each pile. The play time has its own eight-byte
 * encoding and is tested apart from the table.
 */
#include "game/saved_game.h"

#include "sample_game.h"
#include "table/pile_names.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using Bytes = std::vector<std::uint8_t>;
using saved_game::decodeGame;
using saved_game::encodeGame;

void expectSamePosition(const Position& a, const Position& b) {
    EXPECT_EQ(a.pile, b.pile);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.place, b.place);
}

// Compares the fields that encodeGame writes; the play time, its file flag and the demo mark are
// left out because they are not in these bytes. The history sizes are compared with ASSERT, which
// leaves this helper at once, so the loop can't run past the end of a shorter history. The calling
// test goes on.
void expectSameGame(const SavedGame& a, const SavedGame& b) {
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.roundScore, b.roundScore);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.shortTime, b.shortTime);
    EXPECT_EQ(a.stock, b.stock);
    EXPECT_EQ(a.waste, b.waste);
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.foundations, b.foundations);
    EXPECT_EQ(a.dealRecord, b.dealRecord);
    ASSERT_EQ(a.history.size(), b.history.size());
    for (std::size_t i = 0; i < a.history.size(); ++i) {
        // Without the trace, a failure inside expectSamePosition would not tell which record it
        // came from.
        SCOPED_TRACE("history record " + std::to_string(i));
        expectSamePosition(a.history[i].to, b.history[i].to);
        expectSamePosition(a.history[i].from, b.history[i].from);
        EXPECT_EQ(a.history[i].scoreBefore, b.history[i].scoreBefore);
        EXPECT_EQ(a.history[i].special, b.history[i].special);
        EXPECT_EQ(a.history[i].count, b.history[i].count);
    }
}

TEST(SavedGameCodec, SampleGameSurvivesARoundTripByteForByte) {
    SavedGame game = sampleGame();
    // The fixture must hold every kind of record, or the round trip proves less.
    auto has = [&](table::PileKind to, table::PileKind from, bool special) {
        for (const auto& m : game.history) {
            if (m.to.pile == to && m.from.pile == from && m.special == special) return true;
        }
        return false;
    };
    using table::PileKind;
    ASSERT_TRUE(has(PileKind::Waste, PileKind::Stock, true));         // draw
    ASSERT_TRUE(has(PileKind::Stock, PileKind::Waste, true));         // recycle
    ASSERT_TRUE(has(PileKind::Column, PileKind::Column, true));       // turn-over
    ASSERT_TRUE(has(PileKind::Column, PileKind::Waste, false));       // placement
    ASSERT_TRUE(has(PileKind::Foundation, PileKind::Column, false));  // placement

    Bytes bytes = encodeGame(game);
    auto decoded = decodeGame(bytes);
    ASSERT_TRUE(decoded.has_value());
    expectSameGame(*decoded, game);
    // Encoding again must give the same bytes. This also catches a field that is written but that
    // expectSameGame does not compare.
    EXPECT_EQ(encodeGame(*decoded), bytes);
    EXPECT_EQ(decoded->playTimeMs, 0);  // the play time lives in the other file
    EXPECT_FALSE(decoded->hasPlayTimeFile);
}

// Appends n as a signed 32-bit little-endian value; only for the small
// non-negative ids and counts of the fixture below.
void small(Bytes& b, int n) { b.insert(b.end(), {static_cast<std::uint8_t>(n), 0, 0, 0}); }

// The 48 + 1 + 2 + 1 cards make the full 52, so the game also passes the decoder's check that no
// card is missing or listed twice. Its bytes come to 585: 282 up to and including the history
// count, 50 and 45 for the two records, and 208 for the deal record.
TEST(SavedGameCodec, SmallGameHasTheExactLayout) {
    SavedGame game;
    game.score = -5;
    // Four different bytes, so a wrong byte order shows. The -5 and the lowest int do the same for
    // the sign.
    game.roundScore = 0x01020304;
    game.moves = 3;
    game.shortTime = std::numeric_limits<std::int32_t>::min();
    for (int id = 2; id <= 49; ++id) game.stock.push_back(id);
    game.waste = {1};
    game.columns[3] = {{50, false}, {51, true}};
    game.foundations[1] = {0};
    // The ace, alone in the waste, went up; then card 1 was drawn.
    game.history.push_back(
        {{table::PileKind::Foundation, 1, 0}, {table::PileKind::Waste, 0, 0}, 7, false, 0});
    // The initializer lists pile, index, place, while the bytes hold place, index and then the
    // name with its length. The last two fields differ too: special comes before count here, but
    // after it in the bytes.
    game.history.push_back({{table::PileKind::Waste, 0, 0}, {table::PileKind::Stock, 0, 0}, -2, true, 1});
    // Counting down keeps all 52 ids in the deal record, yet differs from plain ascending order.
    // The record always holds 52 ids and is written without a count.
    for (int i = 0; i < 52; ++i) game.dealRecord[i] = 51 - i;

    // clang-format off
    Bytes expected = {
        0xFB, 0xFF, 0xFF, 0xFF,  // score -5
        0x04, 0x03, 0x02, 0x01,  // round score
        0x03, 0x00, 0x00, 0x00,  // moves
        0x00, 0x00, 0x00, 0x80,  // short time
        0x30, 0x00, 0x00, 0x00,  // stock count 48
    };
    for (int id = 2; id <= 49; ++id) small(expected, id);
    expected.insert(expected.end(), {0x01, 0, 0, 0, 0x01, 0, 0, 0});  // waste: one card, id 1
    for (int c = 0; c < 3; ++c) small(expected, 0);
    // A column card takes five bytes, the id and then one for face up; a card in the other piles
    // takes four.
    expected.insert(expected.end(), {0x02, 0, 0, 0, 50, 0, 0, 0, 0x00, 51, 0, 0, 0, 0x01});  // column 3
    for (int c = 4; c < 7; ++c) small(expected, 0);
    // foundations: none, id 0, none, none
    expected.insert(expected.end(), {0, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    expected.insert(expected.end(), {0x02, 0, 0, 0});  // history count
    // The names in the bytes are not the enum names: PileKind::Waste is written as "flipped" and
    // PileKind::Stock as "waste". So the word waste in a record means the stock.
    expected.insert(expected.end(), {
        0x00, 0, 0, 0, 0x01, 0, 0, 0, 0x0A, 0, 0, 0,                     // to: place 0, index 1, length 10
        'f', 'o', 'u', 'n', 'd', 'a', 't', 'i', 'o', 'n',
        0x00, 0, 0, 0, 0x00, 0, 0, 0, 0x07, 0, 0, 0,                     // from: place 0, index 0, length 7
        'f', 'l', 'i', 'p', 'p', 'e', 'd',
        0x07, 0, 0, 0, 0x00, 0, 0, 0, 0x00,                              // score before 7, count 0, special 0
        0x00, 0, 0, 0, 0x00, 0, 0, 0, 0x07, 0, 0, 0, 'f', 'l', 'i', 'p', 'p', 'e', 'd',
        0x00, 0, 0, 0, 0x00, 0, 0, 0, 0x05, 0, 0, 0, 'w', 'a', 's', 't', 'e',
        0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0x01,                     // score before -2, count 1, special 1
    });
    // clang-format on
    for (int i = 0; i < 52; ++i) small(expected, 51 - i);

    // Both directions are held against the handwritten bytes. A round trip alone would still pass
    // if the encoder and the decoder made the same mistake.
    EXPECT_EQ(encodeGame(game), expected);
    auto decoded = decodeGame(expected);
    ASSERT_TRUE(decoded.has_value());
    expectSameGame(*decoded, game);
}

TEST(SavedGameCodec, PlayTimeIsALittleEndianDouble) {
    SavedGame game = sampleGame();
    auto bytes = saved_game::encodePlayTime(game.playTimeMs);
    // 83456.789 is the double 0x40F4600C9FBE76C9, stored lowest byte first. The sample's shortTime
    // is the low half of the same bits, 0x9FBE76C9, which is negative as a signed int because its
    // top bit is set.
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{0xC9, 0x76, 0xBE, 0x9F, 0x0C, 0x60, 0xF4, 0x40}));
    EXPECT_EQ(game.shortTime, static_cast<std::int32_t>(0x9FBE76C9u));
    EXPECT_EQ(saved_game::decodePlayTime(bytes), 83456.789);

    // These five have the right size, so it is their value that must be refused. NaN compares
    // false with everything, so a test such as "below zero or above the limit" would let it
    // through.
    auto nan = saved_game::encodePlayTime(std::numeric_limits<double>::quiet_NaN());
    auto inf = saved_game::encodePlayTime(std::numeric_limits<double>::infinity());
    auto negative = saved_game::encodePlayTime(-1.0);
    // The nearest double above the limit is refused while the limit itself, checked below, is
    // accepted: the bound is inclusive.
    auto overlong = saved_game::encodePlayTime(std::nextafter(saved_game::kLongestPlayTimeMs, 1e300));
    auto ancient = saved_game::encodePlayTime(3e12);
    EXPECT_EQ(saved_game::decodePlayTime(saved_game::encodePlayTime(saved_game::kLongestPlayTimeMs)),
              saved_game::kLongestPlayTimeMs);
    struct Case {
        const char* name;
        Bytes bytes;
    } rejected[] = {
        {"empty", {}},
        {"seven bytes", Bytes(bytes.begin(), bytes.end() - 1)},
        {"nine bytes",
         [&] {
             Bytes b(bytes.begin(), bytes.end());
             b.push_back(0);
             return b;
         }()},
        {"NaN", Bytes(nan.begin(), nan.end())},
        {"infinity", Bytes(inf.begin(), inf.end())},
        {"negative", Bytes(negative.begin(), negative.end())},
        {"just over a year", Bytes(overlong.begin(), overlong.end())},
        {"3e12 ms", Bytes(ancient.begin(), ancient.end())},
    };
    for (const auto& c : rejected) {
        EXPECT_FALSE(saved_game::decodePlayTime(c.bytes).has_value()) << c.name;
    }
}

// Byte offsets into the encoded sample game.
struct Layout {
    // Score, round score, moves and short time take 4 bytes each, so the stock count starts at
    // byte 16.
    std::size_t stockCount = 16;
    std::size_t wasteCount, firstColumn, historyCount, firstRecord;

    // Walks the piles in the order they are written: a 4-byte count, then 4 bytes a card, or 5 in
    // a column. For a fresh deal, with 24 cards in the stock and none in the waste, wasteCount is
    // 16 + 4 + 96 = 116 and firstColumn is 120. Each offset builds on the one before, so the order
    // of these lines matters.
    explicit Layout(const SavedGame& g) {
        wasteCount = stockCount + 4 + 4 * g.stock.size();
        firstColumn = wasteCount + 4 + 4 * g.waste.size();
        std::size_t p = firstColumn;
        for (const auto& c : g.columns) p += 4 + 5 * c.size();
        for (const auto& f : g.foundations) p += 4 + 4 * f.size();
        historyCount = p;
        firstRecord = p + 4;
    }
};

// Overwrites four bytes in place, lowest first, so nothing behind them moves and the offsets in
// Layout stay right. For example, -2 becomes FE FF FF FF.
void putInt(Bytes& b, std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// The ranges behind these cases: ids run from 0 to 51, column indices stop at 6, foundation
// indices at 3, places at 51, and a draw takes at most three cards. The column id listed twice
// replaces another id, so the total stays at 52 and counting the cards would not catch it.
TEST(SavedGameCodec, DamagedGamesAreRejected) {
    struct Case {
        const char* name;
        std::function<void(SavedGame&)> damage;
    } cases[] = {
        {"stock id 52", [](SavedGame& g) { g.stock[0] = 52; }},
        {"waste id -1", [](SavedGame& g) { g.waste.push_back(-1); }},
        {"column id listed twice", [](SavedGame& g) { g.columns[6][0].id = g.columns[5][0].id; }},
        {"foundation card also in the stock", [](SavedGame& g) { g.foundations[0].push_back(g.stock[0]); }},
        {"card missing", [](SavedGame& g) { g.stock.pop_back(); }},
        {"column index 7", [](SavedGame& g) { g.history[1].to.index = 7; }},
        {"foundation index 4", [](SavedGame& g) { g.history[2].to.index = 4; }},
        {"stock index 1", [](SavedGame& g) { g.history[0].from.index = 1; }},
        {"negative place", [](SavedGame& g) { g.history[1].from.place = -1; }},
        {"place 52", [](SavedGame& g) { g.history[1].to.place = 52; }},
        {"draw of four", [](SavedGame& g) { g.history[0].count = 4; }},
        {"negative count", [](SavedGame& g) { g.history[0].count = -1; }},
        {"deal record with a card twice", [](SavedGame& g) { g.dealRecord[0] = g.dealRecord[1]; }},
        {"deal record id 52", [](SavedGame& g) { g.dealRecord[51] = 52; }},
        // An undo takes its penalty off these: near the ends of int it would overflow.
        {"score at the lowest int", [](SavedGame& g) { g.score = INT32_MIN; }},
        {"round score past a billion", [](SavedGame& g) { g.roundScore = 1'000'000'001; }},
        {"negative moves", [](SavedGame& g) { g.moves = -1; }},
        {"moves at the largest int", [](SavedGame& g) { g.moves = INT32_MAX; }},
        {"score before a move at the lowest int", [](SavedGame& g) { g.history[1].scoreBefore = INT32_MIN; }},
    };
    // The untouched sample has to pass first, or the rejections below would say nothing about the
    // damage.
    ASSERT_TRUE(decodeGame(encodeGame(sampleGame())).has_value());
    for (const auto& c : cases) {
        SavedGame game = sampleGame();
        c.damage(game);
        // The same damage is tried in memory and after a trip through the bytes, so the decoder
        // has to apply these rules too and not just read the fields.
        EXPECT_FALSE(saved_game::isValid(game)) << c.name;
        EXPECT_FALSE(decodeGame(encodeGame(game)).has_value()) << c.name;
    }
}

// Histories that undo could not take back from the saved table. The sample's
// records: 0 a draw of three, 1 the waste top onto column 0, 2 column 1's top
// to foundation 2, 3 the card that uncovered turned over, 4..10 draws, 11 a
// recycle, 12..14 draws.
TEST(SavedGameCodec, HistoriesThatCannotHaveHappenedAreRejected) {
    struct Case {
        const char* name;
        std::function<void(SavedGame&)> damage;
    } cases[] = {
        {"a waste card's record naming the card under it", [](SavedGame& g) { g.history[1].to.place = 0; }},
        {"a waste card's record naming another column", [](SavedGame& g) { g.history[1].to.index = 2; }},
        {"a waste card going back to a place that is taken",
         [](SavedGame& g) { g.history[1].from.place = 1; }},
        {"a card placed from the stock",
         [](SavedGame& g) {
             // The draws in the sample go from the stock to the waste and are special. This record
             // stays a plain one onto a column, which fits no move.
             g.history[1].from = {table::PileKind::Stock, 0, 0};
         }},
        {"a card put back on the pile it left",
         [](SavedGame& g) {
             // Source and target are now both column 0, as in a turn-over, but the record is not
             // marked special.
             g.history[1].from = {table::PileKind::Column, 0, 1};
         }},
        {"a foundation card named under the top", [](SavedGame& g) { g.history[2].to.place = 1; }},
        {"a foundation record marked special", [](SavedGame& g) { g.history[2].special = true; }},
        {"a draw with an empty waste to take back",
         [](SavedGame& g) { g.history.insert(g.history.begin(), g.history[0]); }},
        {"a recycle while the waste still holds a card", [](SavedGame& g) { g.history[12].count = 2; }},
        {"a recycle of another size", [](SavedGame& g) { g.history[11].to.place += 1; }},
        {"a turn-over in another column",
         [](SavedGame& g) { g.history[3].to.index = g.history[3].from.index = 2; }},
        {"a turn-over after a move that uncovered nothing",
         [](SavedGame& g) { g.history.erase(g.history.begin() + 2); }},
        {"a turn-over first in the history",
         [](SavedGame& g) { g.history.erase(g.history.begin(), g.history.begin() + 3); }},
        {"a column whose top card lies face down", [](SavedGame& g) { g.columns[0].back().faceUp = false; }},
    };
    ASSERT_TRUE(saved_game::isValid(sampleGame()));
    for (const auto& c : cases) {
        SavedGame game = sampleGame();
        c.damage(game);
        EXPECT_FALSE(saved_game::isValid(game)) << c.name;
        EXPECT_FALSE(decodeGame(encodeGame(game)).has_value()) << c.name;
    }
}

// Here the bytes themselves change, so the damage can be something a SavedGame can't express, such
// as a flag byte of 2 or a negative count. A count times the size of a card can overflow 32 bits,
// 0x7FFFFFFF times 4 for one, so it has to be held against the bytes left without wrapping round.
TEST(SavedGameCodec, DamagedBytesAreRejected) {
    const SavedGame game = sampleGame();
    const Bytes good = encodeGame(game);
    const Layout at(game);
    // A record starts with its place and index, 4 bytes each, so the first name's length lies at 8
    // and the name itself at 12.
    const std::size_t toNameLength = at.firstRecord + 8;
    // Skips the column's count and the first card's id. Column 0 must hold a card, or this would
    // land in the next column's data.
    const std::size_t firstFaceUp = at.firstColumn + 4 + 4;
    // Two positions of three ints and a name each, then the score before and the count, lead up to
    // the special byte. For this draw the names are "flipped" and "waste", so it lies 12 + 7 + 12
    // + 5 + 8 = 44 bytes into the record.
    const std::size_t firstSpecial = at.firstRecord + 3 * 4 +
                                     table::recordName(game.history[0].to.pile).size() + 3 * 4 +
                                     table::recordName(game.history[0].from.pile).size() + 2 * 4;
    ASSERT_EQ(good[firstSpecial], 1);  // the first record is a draw

    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"negative stock count", [&](Bytes& b) { putInt(b, at.stockCount, -1); }},
        {"stock count past the end", [&](Bytes& b) { putInt(b, at.stockCount, 0x7FFFFFFF); }},
        {"waste count past the end", [&](Bytes& b) { putInt(b, at.wasteCount, 100000); }},
        {"column count past the end", [&](Bytes& b) { putInt(b, at.firstColumn, 0x40000000); }},
        {"history count past the end", [&](Bytes& b) { putInt(b, at.historyCount, 0x7FFFFFFF); }},
        {"negative history count", [&](Bytes& b) { putInt(b, at.historyCount, -2); }},
        {"face-up byte 2", [&](Bytes& b) { b[firstFaceUp] = 2; }},
        {"special byte 2", [&](Bytes& b) { b[firstSpecial] = 2; }},
        {"name length huge", [&](Bytes& b) { putInt(b, toNameLength, 0x7FFFFFF0); }},
        {"name length negative", [&](Bytes& b) { putInt(b, toNameLength, -7); }},
        {"name length zero", [&](Bytes& b) { putInt(b, toNameLength, 0); }},
        {"pile name in capitals", [&](Bytes& b) { b[toNameLength + 4] = 'F'; }},
        {"pile name unknown", [&](Bytes& b) { b[toNameLength + 4 + 2] = 'a'; }},  // "flapped"
        {"one byte too many", [](Bytes& b) { b.push_back(0); }},
        {"a whole extra record's worth",
         [&](Bytes& b) { b.insert(b.end(), good.begin(), good.begin() + 60); }},
    };
    for (const auto& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(decodeGame(bytes).has_value()) << c.name;
    }
}

TEST(SavedGameCodec, EveryTruncationIsRejected) {
    const Bytes good = encodeGame(sampleGame());
    // Starts with no bytes at all and stops one short of the full size, which is valid. ASSERT
    // ends the test at the first cut that is accepted instead of reporting hundreds.
    for (std::size_t size = 0; size < good.size(); ++size) {
        ASSERT_FALSE(decodeGame(std::span(good.data(), size)).has_value()) << "cut at " << size;
    }
}

TEST(SavedGameCodec, AFreshDealWithNoHistoryIsValid) {
    // A save straight after the deal: 24 in the stock, 28 on the table.
    SavedGame game = freshDeal();
    EXPECT_EQ(game.stock.size(), 24u);
    auto decoded = decodeGame(encodeGame(game));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->history.empty());
    // The last column is dealt seven cards: its top, at place 6, lies face up and the card under
    // it face down.
    EXPECT_EQ(decoded->columns[6].size(), 7u);
    EXPECT_FALSE(decoded->columns[6][5].faceUp);
    EXPECT_TRUE(decoded->columns[6][6].faceUp);
}

}  // namespace
