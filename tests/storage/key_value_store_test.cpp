/*
 * Checks what engine::KeyValueStore keeps in memory, what it puts in its file, and what it does
 * when that file is missing, damaged or cannot be written. The usual path is open, set some
 * values, flush, then open a second store on the same path: a fresh store can only know what the
 * file holds, so it shows what was really written. Tests of bad files plant or remove them between
 * those calls. Reads are given a fallback that differs from the stored value, so a lost key cannot
 * pass unnoticed.
 */
#include "engine/key_value_store.h"

#include "temp_dir.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>

namespace {

using engine::KeyValueStore;

// The stream is a temporary, closed at the end of the statement, so the file is complete when the
// function returns. Binary mode keeps the bytes as given.
void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Must stay below dir: members are initialised in order of declaration, and this path is built
    // from the folder. The store, declared last, is destroyed before the folder is removed.
    std::string file = dir.file("settings.json");
    KeyValueStore store;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestartWithTheirTypes) {
    store.open(file);
    store.setInt("DRAW_TYPE", 3);
    store.setBool("SOUND_ON", false);
    // A quote, a newline and a three-byte UTF-8 character: the value only comes back equal if what
    // the writer escapes is undone by the reader.
    store.setString("CARD_THEME", "mod\"ern\n\xe3\x81\x82");
    store.setInt("NEG", -7);
    ASSERT_TRUE(store.flush());

    KeyValueStore next;
    next.open(file);
    EXPECT_EQ(next.getInt("DRAW_TYPE", 1), 3);
    EXPECT_FALSE(next.getBool("SOUND_ON", true));
    EXPECT_EQ(next.getString("CARD_THEME", ""), "mod\"ern\n\xe3\x81\x82");
    EXPECT_EQ(next.getInt("NEG", 0), -7);
    EXPECT_EQ(next.entries().size(), 4u);
}

TEST_F(KeyValueStoreTest, NothingReachesTheFileBeforeFlush) {
    store.open(file);
    store.setInt("A", 1);
    KeyValueStore other;
    // The path has no file yet, and opening it gives an empty store.
    other.open(file);
    EXPECT_FALSE(other.contains("A"));
}

TEST_F(KeyValueStoreTest, MissingKeysAndWrongTypesGiveTheFallback) {
    store.open(file);
    store.setString("S", "text");
    store.setBool("B", true);
    EXPECT_EQ(store.getInt("S", 42), 42);
    // A stored true is not read as the number 1; the fallback 5 tells the two apart.
    EXPECT_EQ(store.getInt("B", 5), 5);
    EXPECT_EQ(store.getString("B", "x"), "x");
    EXPECT_TRUE(store.getBool("missing", true));
}

TEST_F(KeyValueStoreTest, DamagedFilesReadAsEmptyAndAreKeptAside) {
    const std::string cases[] = {
        "",                                     // empty
        "{\"DRAW_TYPE\": 3, \"SOUND_ON\": fa",  // cut short mid-write
        "\x89PNG\r\n\x1a\n\0\0garbage",         // not text at all
        "[1, 2, 3]",                            // valid JSON, wrong shape
        std::string(200000, '['),               // nested past any stack
        "{\"A\": 1} trailing",
    };
    for (const auto& contents : cases) {
        const std::string shown = contents.substr(0, 40);
        // Clears the copy kept in the previous round, so the one compared below must come from
        // this round.
        std::filesystem::remove(file + ".damaged");
        writeFile(file, contents);
        ::testing::internal::CaptureStderr();
        // The same store is reopened in each round and still holds DRAW_TYPE 3 from the round
        // before. Opening must drop it, or the fallback 1 would not be returned.
        store.open(file);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.entries().empty()) << shown;
        EXPECT_EQ(store.getInt("DRAW_TYPE", 1), 1);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("damaged"), std::string::npos) << said;
        // The damaged file is moved, not copied: its old path is free for the next flush.
        EXPECT_FALSE(std::filesystem::exists(file)) << shown;
        std::ifstream aside(file + ".damaged", std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, contents) << shown;
        // The next flush writes a sound store in its place.
        store.setInt("DRAW_TYPE", 3);
        ASSERT_TRUE(store.flush());
        KeyValueStore next;
        next.open(file);
        EXPECT_EQ(next.getInt("DRAW_TYPE", 1), 3);
    }
}

TEST_F(KeyValueStoreTest, FlushWritesOnlyWhenAValueChanged) {
    store.open(file);
    store.setInt("DRAW_TYPE", 3);
    store.setString("CARD_THEME", "modern");
    ASSERT_TRUE(store.flush());
    std::filesystem::remove(file);  // shows whether the next flush writes
    store.setInt("DRAW_TYPE", 3);
    store.setString("CARD_THEME", "modern");
    // A flush with nothing to write still counts as a success.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(file));

    store.setBool("SOUND_ON", true);  // a new key is a change
    EXPECT_TRUE(store.flush());
    ASSERT_TRUE(std::filesystem::exists(file));

    KeyValueStore reopened;  // what was read counts as written
    reopened.open(file);
    std::filesystem::remove(file);
    reopened.setInt("DRAW_TYPE", 3);
    EXPECT_TRUE(reopened.flush());
    EXPECT_FALSE(std::filesystem::exists(file));
    reopened.setInt("DRAW_TYPE", 1);
    EXPECT_TRUE(reopened.flush());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(KeyValueStoreTest, UnknownValueKindsAreSkippedNotFatal) {
    // 99999999999 does not fit a 32-bit int. The 100000 nested arrays are balanced and so valid
    // JSON, unlike the unclosed run in the damaged cases; here only the key is dropped and A and S
    // stay readable.
    writeFile(file, R"({"A": 1, "F": 2.5, "O": {"x": 1}, "N": null, "S": "s", "Big": 99999999999, "Deep": )" +
                        std::string(100000, '[') + std::string(100000, ']') + "}");
    store.open(file);
    EXPECT_EQ(store.getInt("A", 0), 1);
    EXPECT_EQ(store.getString("S", ""), "s");
    EXPECT_FALSE(store.contains("F"));
    EXPECT_FALSE(store.contains("O"));
    EXPECT_FALSE(store.contains("Big"));
    EXPECT_FALSE(store.contains("Deep"));
}

TEST_F(KeyValueStoreTest, ACrashBetweenWriteAndRenameKeepsTheOldFile) {
    store.open(file);
    store.setInt("MOVES", 10);
    ASSERT_TRUE(store.flush());
    // What a crash after writing the temporary file and before the rename leaves.
    writeFile(file + ".tmp", "{\"MOVES\": 11, \"SCO");

    KeyValueStore afterCrash;
    afterCrash.open(file);
    // Opening goes by the real file and ignores the half-written one beside it, so the value is 10
    // and not 11.
    EXPECT_EQ(afterCrash.getInt("MOVES", 0), 10);

    afterCrash.setInt("MOVES", 12);
    ASSERT_TRUE(afterCrash.flush());
    KeyValueStore later;
    later.open(file);
    EXPECT_EQ(later.getInt("MOVES", 0), 12);
    // The leftover does not block the next flush, which ends with no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST_F(KeyValueStoreTest, AFailedFlushIsReportedOnceAndTriedAgain) {
    const std::string folder = dir.file("later");
    // The folder does not exist yet, so each flush fails until it is created below.
    store.open(folder + "/settings.json");
    store.setInt("A", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    store.setInt("A", 2);
    EXPECT_FALSE(store.flush());
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Three failed flushes give one line, even with a changed value between them.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(folder), std::string::npos) << said;

    // Once the folder is there, the unsaved value reaches the file.
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(store.flush());
    KeyValueStore next;
    next.open(folder + "/settings.json");
    // The change stayed pending through the failures, and the latest value, 2, is the one written.
    EXPECT_EQ(next.getInt("A", 0), 2);
}

}  // namespace
