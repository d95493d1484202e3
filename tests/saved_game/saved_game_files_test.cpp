/*
 * Runs save, load and delete on a real temporary folder, one per test, and looks at the files they
 * leave. A save writes temporary files and renames them only when both are complete, so a failed
 * or killed save still leaves a game that loads. The game file decides whether there is a saved
 * game at all, while a missing or odd play time file only sets the clock to zero. The demo mark
 * has a file of its own, which goes when an unmarked game is saved.
 */
#include "game/saved_game.h"

#include "sample_game.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A fresh folder per test, removed afterwards.
class SavedGameFiles : public ::testing::Test {
protected:
    // mkdtemp replaces the six X's inside the buffer it is given, so the pattern has to be a
    // string that can be written to. The name it picks is unique, so tests running at the same
    // time don't share files.
    SavedGameFiles() {
        std::string pattern = (fs::temp_directory_path() / "verdanell-saved-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    // The owner's rights are added back first, since a folder without them could not be emptied.
    // The error_code overloads keep a failure from throwing out of the destructor.
    ~SavedGameFiles() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    std::string dir() const { return dir_.string(); }
    fs::path file(const char* name) const { return dir_ / name; }

    // A missing file reads as empty bytes, just like an empty one, so tests ask fs::exists where
    // the difference matters.
    Bytes read(const char* name) const {
        std::ifstream in(file(name), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Replaces the file directly, without the temporary file and rename of a real save. An empty
    // list leaves a file of zero bytes.
    void write(const char* name, const Bytes& bytes) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Two saves that differ in the table, the counters and the play time.
    static SavedGame gameA() { return freshDeal(); }
    static SavedGame gameB() { return sampleGame(); }

private:
    fs::path dir_;
};

TEST_F(SavedGameFiles, SaveThenLoadRestoresTheGameAndThePlayTime) {
    SavedGame game = gameB();
    ASSERT_TRUE(saved_game::saveGameFiles(dir(), game));
    EXPECT_EQ(read(saved_game::kGameFile), saved_game::encodeGame(game));
    EXPECT_EQ(read(saved_game::kPlayTimeFile).size(), 8u);
    // The temporary names are spelled out in these tests. If the save code changes them, these
    // checks pass without testing anything, and the folders in AFailedWriteKeepsTheOldFile no
    // longer block the write.
    EXPECT_FALSE(fs::exists(file("currentGame.tmp")));
    EXPECT_FALSE(fs::exists(file("currentGame2.tmp")));

    auto loaded = saved_game::loadGameFiles(dir());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(saved_game::encodeGame(*loaded), saved_game::encodeGame(game));
    EXPECT_EQ(loaded->playTimeMs, game.playTimeMs);
    EXPECT_TRUE(loaded->hasPlayTimeFile);
}

TEST_F(SavedGameFiles, MissingOrDamagedGameMeansNoSavedGame) {
    EXPECT_FALSE(saved_game::loadGameFiles(dir()).has_value());

    ASSERT_TRUE(saved_game::saveGameFiles(dir(), gameB()));
    Bytes bytes = read(saved_game::kGameFile);
    // This cuts into the last id of the deal record. The loader has to give up the whole game, not
    // return the part it could read.
    bytes.pop_back();
    write(saved_game::kGameFile, bytes);
    EXPECT_FALSE(saved_game::loadGameFiles(dir()).has_value());  // even with a good "currentGame2"

    write(saved_game::kGameFile, {});
    EXPECT_FALSE(saved_game::loadGameFiles(dir()).has_value());
}

TEST_F(SavedGameFiles, MissingOrOddPlayTimeFileStartsTheClockAtZero) {
    const SavedGame game = gameB();
    auto good = saved_game::encodePlayTime(game.playTimeMs);
    auto ancient = saved_game::encodePlayTime(3e12);
    struct Case {
        const char* name;
        std::optional<Bytes> playTimeFile;  // nothing = no file
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", Bytes{}},
        {"seven bytes", Bytes(good.begin(), good.end() - 1)},
        {"nine bytes",
         [&] {
             Bytes b(good.begin(), good.end());
             b.push_back(1);
             return b;
         }()},
        {"3e12 ms", Bytes(ancient.begin(), ancient.end())},
    };
    for (const auto& c : cases) {
        // Each case starts from a complete save, so only the play time file differs. It is removed
        // first: std::nullopt leaves it missing, while Bytes{} puts an empty file there.
        ASSERT_TRUE(saved_game::saveGameFiles(dir(), game));
        fs::remove(file(saved_game::kPlayTimeFile));
        if (c.playTimeFile) write(saved_game::kPlayTimeFile, *c.playTimeFile);

        auto loaded = saved_game::loadGameFiles(dir());
        ASSERT_TRUE(loaded.has_value()) << c.name;
        EXPECT_EQ(loaded->playTimeMs, 0) << c.name;
        EXPECT_FALSE(loaded->hasPlayTimeFile) << c.name;
        EXPECT_EQ(loaded->moves, game.moves) << c.name;
    }
}

TEST_F(SavedGameFiles, LeftoverTemporaryFilesFromACrashDoNotMatter) {
    ASSERT_TRUE(saved_game::saveGameFiles(dir(), gameA()));
    write("currentGame.tmp", {1, 2, 3});
    write("currentGame2.tmp", {9});
    // The loader has to go by the final names alone. The next save must then write over the
    // leftovers and rename them away.
    auto loaded = saved_game::loadGameFiles(dir());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(saved_game::encodeGame(*loaded), saved_game::encodeGame(gameA()));

    ASSERT_TRUE(saved_game::saveGameFiles(dir(), gameB()));
    EXPECT_EQ(read(saved_game::kGameFile), saved_game::encodeGame(gameB()));
    EXPECT_FALSE(fs::exists(file("currentGame.tmp")));
}

TEST_F(SavedGameFiles, AFailedWriteKeepsTheOldFile) {
    SavedGame a = gameA();
    // gameB's play time is 83456.789, so with 1000 here the two play time files differ and a stray
    // overwrite shows below.
    a.playTimeMs = 1000;
    ASSERT_TRUE(saved_game::saveGameFiles(dir(), a));
    const Bytes oldGame = read(saved_game::kGameFile);
    const Bytes oldTime = read(saved_game::kPlayTimeFile);

    // A folder in the way of the temporary file makes the write fail, even as root.
    fs::create_directory(file("currentGame.tmp"));
    EXPECT_FALSE(saved_game::saveGameFiles(dir(), gameB()));
    EXPECT_EQ(read(saved_game::kGameFile), oldGame);
    EXPECT_EQ(read(saved_game::kPlayTimeFile), oldTime);  // the pair stays as it was
    fs::remove(file("currentGame.tmp"));

    // The second file failing too: nothing is renamed until both are written.
    fs::create_directory(file("currentGame2.tmp"));
    EXPECT_FALSE(saved_game::saveGameFiles(dir(), gameB()));
    EXPECT_EQ(read(saved_game::kGameFile), oldGame);
    EXPECT_EQ(read(saved_game::kPlayTimeFile), oldTime);
    EXPECT_FALSE(fs::exists(file("currentGame.tmp")));

    // A save does not create missing folders; it reports failure.
    EXPECT_FALSE(saved_game::saveGameFiles((fs::path(dir()) / "no" / "such" / "dir").string(), a));
}

TEST_F(SavedGameFiles, AGameTheLoaderWouldRejectIsNotWritten) {
    ASSERT_TRUE(saved_game::saveGameFiles(dir(), gameA()));
    const Bytes oldGame = read(saved_game::kGameFile);
    SavedGame broken = gameB();
    // This makes a 53rd card that is in the stock twice. The save has to check the game before it
    // replaces anything, or the good old game would be lost.
    broken.stock.push_back(broken.stock.front());
    EXPECT_FALSE(saved_game::saveGameFiles(dir(), broken));
    EXPECT_EQ(read(saved_game::kGameFile), oldGame);
}

TEST_F(SavedGameFiles, DeleteRemovesBothFiles) {
    ASSERT_TRUE(saved_game::saveGameFiles(dir(), gameB()));
    EXPECT_TRUE(saved_game::deleteGameFiles(dir()));
    EXPECT_FALSE(fs::exists(file(saved_game::kGameFile)));
    EXPECT_FALSE(fs::exists(file(saved_game::kPlayTimeFile)));
    EXPECT_FALSE(saved_game::loadGameFiles(dir()).has_value());
    EXPECT_TRUE(saved_game::deleteGameFiles(dir()));  // nothing left to delete is fine
}

TEST_F(SavedGameFiles, TheDemosMarkLastsWithItsDealAndGoesWithIt) {
    SavedGame game = gameB();
    game.demoPlayed = true;
    ASSERT_TRUE(saved_game::saveGameFiles(dir(), game));
    EXPECT_EQ(read(saved_game::kGameFile),
              saved_game::encodeGame(game));  // the older files keep their layout
    auto loaded = saved_game::loadGameFiles(dir());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->demoPlayed);

    // The next deal, played by the player alone, drops the mark.
    ASSERT_TRUE(saved_game::saveGameFiles(dir(), gameA()));
    EXPECT_FALSE(fs::exists(file(saved_game::kDemoFile)));
    loaded = saved_game::loadGameFiles(dir());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FALSE(loaded->demoPlayed);

    game.demoPlayed = true;
    // The mark is saved again so that the delete has a file to remove; otherwise the last check
    // would pass by itself.
    ASSERT_TRUE(saved_game::saveGameFiles(dir(), game));
    EXPECT_TRUE(saved_game::deleteGameFiles(dir()));
    EXPECT_FALSE(fs::exists(file(saved_game::kDemoFile)));
}

// A child saves two games in turn as fast as it can and is killed at a
// moment of our choosing; whatever is on disk must load as one of them.
TEST_F(SavedGameFiles, KillingTheWriterLeavesTheOldOrTheNewGame) {
    const SavedGame games[] = {gameA(), gameB()};
    const Bytes encoded[] = {saved_game::encodeGame(games[0]), saved_game::encodeGame(games[1])};
    // Saved before the loop, so there is a game to load even if the first child dies before
    // finishing one.
    ASSERT_TRUE(saved_game::saveGameFiles(dir(), games[0]));

    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop. If it did, it would run on in the test framework
            // and its copy of the fixture would delete the folder the parent is using.
            for (unsigned i = 0;; ++i) saved_game::saveGameFiles(dir(), games[i % 2]);
        }
        // The wait grows from 300 microseconds in round 0 to 8000 in round 11, so the kill falls
        // at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
        // SIGKILL can't be caught, so the child has no chance to tidy up, and a later round may
        // start among its temporary files.
        kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone, so nothing writes to the folder while the parent
        // loads.
        waitpid(child, &status, 0);

        auto loaded = saved_game::loadGameFiles(dir());
        ASSERT_TRUE(loaded.has_value()) << "round " << round;
        // Only the game's bytes are compared; which of the two saves the play time came from is
        // not checked.
        Bytes bytes = saved_game::encodeGame(*loaded);
        EXPECT_TRUE(bytes == encoded[0] || bytes == encoded[1]) << "round " << round;
    }
}

}  // namespace
