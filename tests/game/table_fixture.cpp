/*
 * Builds exact card layouts and runs the Solitaire scene headless, so that tests can play from a
 * known table. A test sets the rules first, hands a built SavedGame to play, then acts by touches
 * or direct calls. Time passes only as frames are stepped, so settle has to run before anything
 * that depends on cards at rest. Each test gets its own data directory, which lasts through a
 * reopened scene and is removed at the end.
 */
#include "table_fixture.h"

#include "headless_game.h"

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/scene.h"
#include "records/header.h"
#include "records/settings.h"

#include <array>

// Cards are given bottom to top and appended, so a second call for the same column continues it.
TableBuilder& TableBuilder::column(int i, std::initializer_list<std::pair<int, bool>> cards) {
    for (auto [id, up] : cards) game_.columns[i].push_back({id, up});
    return *this;
}
TableBuilder& TableBuilder::stock(std::initializer_list<int> ids) {
    game_.stock.insert(game_.stock.end(), ids);
    return *this;
}
TableBuilder& TableBuilder::waste(std::initializer_list<int> ids) {
    game_.waste.insert(game_.waste.end(), ids);
    return *this;
}
TableBuilder& TableBuilder::foundation(int i, std::initializer_list<int> ids) {
    game_.foundations[i].insert(game_.foundations[i].end(), ids);
    return *this;
}

// Completes the deck on a copy, leaving the builder reusable. Ids must lie in 0 to 51, and none
// may be given twice, since a repeat would stay in the table.
SavedGame TableBuilder::build(int score) const {
    SavedGame game = game_;
    game.score = score;
    std::array<bool, 52> used{};
    auto mark = [&](int id) { used[id] = true; };
    for (int id : game.stock) mark(id);
    for (int id : game.waste) mark(id);
    for (const auto& column : game.columns)
        for (const auto& c : column) mark(c.id);
    for (const auto& foundation : game.foundations)
        for (int id : foundation) mark(id);
    std::vector<SavedGame::ColumnCard> rest;
    for (int id = 0; id < 52; ++id)
        if (!used[id]) rest.push_back({id, false});
    // Unnamed cards go face down beneath whatever the test put in column 6, so its own cards stay
    // on top. With three cards named, 49 land here.
    game.columns[6].insert(game.columns[6].begin(), rest.begin(), rest.end());
    for (int i = 0; i < 52; ++i) game.dealRecord[i] = i;
    return game;
}

void TableTest::SetUp() {
    // Process id and test name keep tests running in parallel out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("verdanell-table-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    headless::prepareGame(dir.string(), 720, 1280);
    auto scene = Solitaire::createScene();
    engine::Director::getInstance().runWithScene(scene);
    game = static_cast<Solitaire*>(scene->getChildren().back().get());
}

void TableTest::TearDown() {
    engine::Director::getInstance().end();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::filesystem::remove_all(dir, ec);
}

// Skips prepareGame, so the new scene starts on the same data directory. Card pointers taken
// earlier belong to the old scene and must be fetched again.
void TableTest::reopen() {
    auto scene = Solitaire::createScene();
    engine::Director::getInstance().runWithScene(scene);
    game = static_cast<Solitaire*>(scene->getChildren().back().get());
}

void TableTest::rules(int scoring, int draw) {
    Settings* s = Settings::getInstance();
    s->setScoring(scoring);
    s->setNextScoring(scoring);
    s->setNumCardsFlipped(draw);
}

void TableTest::play(const SavedGame& table) {
    game->switchState(Solitaire::kGame, true);
    game->restoreGame(table);
    game->getHeader()->resume();
    game->placeCards(false);
    game->setFirstMove(true);
}

void TableTest::touchAt(engine::Vec2 point) {
    auto& touches = engine::Director::getInstance().getEventDispatcher();
    touches.touchBegan(point);
    touches.touchEnded(point);
}

void TableTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock counts milliseconds and the step seconds; both advance by one sixtieth of a
        // second, so frames(120) is two seconds.
        engine::Clock::advance(1000.0 / 60.0);
        engine::Director::getInstance().step(1.0f / 60.0f);
    }
}

// Looks before stepping, so a table at rest costs no time. Only actions on the 52 cards count.
void TableTest::settle() {
    for (int i = 0; i < 600; ++i) {
        bool moving = false;
        for (int id = 0; id < 52; ++id) moving = moving || game->getCard(id)->getNumberOfRunningActions() > 0;
        if (!moving) return;
        frames(1);
    }
    FAIL() << "cards still moving after 10 s";
}

Settings* TableTest::restartSettings() {
    auto& kv = engine::KeyValueStore::getInstance();
    // Reopening the store at its own path makes the settings load from what was saved.
    kv.open(kv.path());
    Settings* s = Settings::getInstance();
    s->loadSettings();
    return s;
}

std::vector<int> TableTest::ids(const std::vector<Card*>& pile) const {
    std::vector<int> out;
    for (Card* c : pile) out.push_back(c->generateID());
    return out;
}

SavedGame TableTest::table() const { return game->currentTable(); }

int TableTest::score() const { return game->getHeader()->getScore(); }
int TableTest::moves() const { return game->getHeader()->getMoves(); }
