#pragma once
#include <filesystem>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "game/saved_game.h"
#include "game/solitaire.h"
#include "records/settings.h"

// Suits and a card id by suit and number.
enum Suit { D = 0, C = 1, H = 2, S = 3 };
constexpr int card(Suit suit, int number) { return suit * 13 + number - 1; }

// A table set up card by card; cards not placed anywhere go into column 6
// face down (under whatever the test put there), so every card is on the table.
class TableBuilder {
public:
    TableBuilder& column(int i, std::initializer_list<std::pair<int, bool>> cards);
    TableBuilder& stock(std::initializer_list<int> ids);
    TableBuilder& waste(std::initializer_list<int> ids);
    TableBuilder& foundation(int i, std::initializer_list<int> ids);
    // The unplaced cards go under column 6, face down.
    SavedGame build(int score = 0) const;

private:
    SavedGame game_;
};

// A game scene running in the director with a virtual clock, its own data
// folder and the built assets.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scoring 0 standard, 1 Vegas, 2 none; draw 1 or 3.
    void rules(int scoring, int draw);
    // A new scene on the same folder, as the next start of the app finds it.
    void reopen();
    // Puts the table in place and starts playing it.
    void play(const SavedGame& table);
    // A touch that begins and ends at a point of the scene.
    void touchAt(engine::Vec2 point);
    void tapStockBase() { touchAt(game->getStockBase()->getPosition()); }
    // Runs frames of 1/60 s on the virtual clock.
    void frames(int n);
    // Runs frames until no card animates (at most ten seconds).
    void settle();

    // What a new process reads: the store from its file, the settings from the store.
    static Settings* restartSettings();

    std::vector<int> ids(const std::vector<Card*>& pile) const;
    // The table, its history and its deal as a save would store them.
    SavedGame table() const;
    int score() const;
    int moves() const;

    Solitaire* game = nullptr;
    std::filesystem::path dir;
};
