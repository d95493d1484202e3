// Deal numbers: what a deal is given, what a number deals, what a restart keeps.
#include "table_fixture.h"

#include "engine/files.h"
#include "game/deal_number.h"

#include <fstream>

namespace {

class DealNumberTest : public TableTest {
protected:
    std::array<int, kCardCount> dealt(std::uint32_t number) {
        EXPECT_TRUE(game->startNumberedDeal(number));
        EXPECT_EQ(game->getDealNumber(), number);
        return game->getDealRecord();
    }
    std::filesystem::path file(const char* name) const {
        return std::filesystem::path(engine::Files::writablePath()) / name;
    }
};

TEST_F(DealNumberTest, EveryDealGetsTheNumberThatDealsItAgain) {
    struct Case {
        const char* what;
        bool winnable;
        bool table;  // whether its number names a table entry
    };
    for (Case c : {Case{"random", false, false}, Case{"winnable", true, true}}) {
        SCOPED_TRACE(c.what);
        Settings::getInstance()->setWinnable(c.winnable);
        game->restartGame(false);
        const std::uint32_t number = game->getDealNumber();
        ASSERT_NE(number, deal_number::kNone);
        EXPECT_EQ(deal_number::isTableDeal(number), c.table);
        const auto record = game->getDealRecord();
        const auto column6 = ids(game->getColumn(6));

        // Another deal in between, then the number again: the same cards.
        game->restartGame(false);
        EXPECT_EQ(dealt(number), record);
        EXPECT_EQ(ids(game->getColumn(6)), column6);
        EXPECT_EQ(Settings::getInstance()->getWinnable(), c.winnable);
        // A replay keeps its number.
        game->restartGame(true);
        EXPECT_EQ(game->getDealNumber(), number);
    }
}

TEST_F(DealNumberTest, ANumberIsTheSameDealWhicheverModeItIsStartedFrom) {
    // The shuffle depends on the seed alone.
    EXPECT_EQ(deal_number::shuffledOrder(1234567), deal_number::shuffledOrder(1234567));
    EXPECT_NE(deal_number::shuffledOrder(1234567), deal_number::shuffledOrder(1234568));
    Settings::getInstance()->setWinnable(true);
    EXPECT_EQ(dealt(1234567), deal_number::shuffledOrder(1234567));
    EXPECT_FALSE(Settings::getInstance()->getWinnable());  // a seed is a random deal
    const auto firstEntry = dealt(1);
    EXPECT_TRUE(Settings::getInstance()->getWinnable());
    EXPECT_EQ(*game->dealOrderOf(1), firstEntry);
    EXPECT_NE(dealt(2), firstEntry);

    // Past the table's end there is no deal, and the table stays as it was.
    const auto before = game->getDealRecord();
    EXPECT_FALSE(game->dealOrderOf(deal_number::kFirstSeed - 1));
    EXPECT_FALSE(game->startNumberedDeal(deal_number::kFirstSeed - 1));
    EXPECT_EQ(game->getDealRecord(), before);
    EXPECT_EQ(game->getDealNumber(), 2u);
}

TEST_F(DealNumberTest, ARestartKeepsTheNumberOnlyBesideItsOwnDeal) {
    Settings::getInstance()->setWinnable(false);
    game->restartGame(false);
    game->tapDeck();
    const std::uint32_t number = game->getDealNumber();
    const auto record = game->getDealRecord();
    reopen();
    ASSERT_EQ(game->getDealRecord(), record);
    EXPECT_EQ(game->getDealNumber(), number);

    // The saved game itself is the same bytes as ever: the number has its own file.
    auto saved = saved_game::loadGameFiles(engine::Files::writablePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(*engine::Files::readAll(file(saved_game::kGameFile).string()), saved_game::encodeGame(*saved));
    EXPECT_EQ(*engine::Files::readText(file(deal_number::kFile).string()), std::to_string(number) + "\n");

    struct Case {
        const char* what;
        const char* text;  // nullptr: no file, as an older version leaves it
    };
    for (Case c : {Case{"no number file", nullptr}, Case{"another deal's number", "1234567\n"},
                   Case{"a damaged file", "12ab\n"}, Case{"an empty file", ""}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file(deal_number::kFile));
        if (c.text) std::ofstream(file(deal_number::kFile)) << c.text;
        reopen();
        EXPECT_EQ(game->getDealRecord(), record);  // the game is read as before
        EXPECT_EQ(game->getDealNumber(), deal_number::kNone);
    }

    game->switchState(Solitaire::kHome, false);  // going home ends the deal and its files
    EXPECT_FALSE(std::filesystem::exists(file(deal_number::kFile)));
}

}  // namespace
