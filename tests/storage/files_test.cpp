/*
 * Checks file lookup and whole-file writing against real temporary folders. Relative names go
 * through the search paths and then the assets root, while writes go through a .tmp file beside
 * the target. The root, the search paths and the writable folder are static state shared by the
 * tests, so a test sets the ones it relies on first.
 */
#include "engine/files.h"

#include "temp_dir.h"

#include <gtest/gtest.h>
#include <fstream>

namespace {

using engine::Files;

TEST(FilesTest, RelativeNamesAreFoundInSearchPathsBeforeTheAssetsRoot) {
    TempDir assets, extra;
    std::filesystem::create_directories(assets.path() / "fonts");
    std::ofstream(assets.file("fonts/a.fnt")) << "root";
    std::ofstream(assets.file("only_root.txt")) << "r";
    std::ofstream(extra.file("fonts_a.fnt")) << "x";
    std::filesystem::create_directories(extra.path() / "fonts");
    std::ofstream(extra.file("fonts/a.fnt")) << "extra";

    Files::setAssetsRoot(assets.path().string());
    EXPECT_EQ(*Files::readText("fonts/a.fnt"), "root");
    Files::addSearchPath(extra.path().string());
    // The same name now exists in both places, and the added path wins over the root.
    EXPECT_EQ(*Files::readText("fonts/a.fnt"), "extra");
    EXPECT_EQ(*Files::readText("only_root.txt"), "r");
    EXPECT_TRUE(Files::exists("only_root.txt"));
    EXPECT_FALSE(Files::exists("missing.png"));
    EXPECT_FALSE(Files::exists("fonts"));  // a folder is not a file
    EXPECT_FALSE(Files::readAll("missing.png").has_value());
    EXPECT_EQ(Files::fullPath(""), "");
    // A leading assets/ stands for the root itself, so this finds the same file as the bare name.
    EXPECT_EQ(*Files::readText("assets/only_root.txt"), "r");
    EXPECT_FALSE(Files::exists("../only_root.txt"));
    EXPECT_FALSE(Files::exists("fonts/../../etc/passwd"));
    // Only a path part that is exactly two dots is refused, not dots inside a file name.
    std::ofstream(assets.file("two..dots.txt")) << "d";
    EXPECT_TRUE(Files::exists("two..dots.txt"));
}

TEST(FilesTest, WritableDirIsCreatedAndAtomicWritesReplaceWholeFiles) {
    TempDir dir;
    // Neither folder exists yet, so the parent has to be created too.
    Files::setWritableDir((dir.path() / "data" / "verdanell").string());
    const std::string& w = Files::writablePath();
    // Callers join names by plain concatenation, as below, so the slash must be there.
    ASSERT_EQ(w.back(), '/');
    ASSERT_TRUE(std::filesystem::is_directory(w));

    std::string path = w + "currentGame";
    ASSERT_TRUE(Files::writeAtomically(path, "long old contents", 17));
    // Shorter than the 17 bytes before it, so a write over the old file in place would leave a
    // tail.
    ASSERT_TRUE(Files::writeAtomically(path, "new", 3));
    EXPECT_EQ(*Files::readText(path), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    EXPECT_TRUE(Files::remove(path));
    EXPECT_TRUE(Files::remove(path));  // already gone is fine
    EXPECT_FALSE(Files::exists(path));
}

}  // namespace

namespace {

TEST(FilesTest, ARelativeWritableDirIsFixedAtStartAndNeverSearchedAmongAssets) {
    TempDir start, assets, elsewhere;
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(start.path());
    Files::setAssetsRoot(assets.path().string());
    ASSERT_TRUE(Files::setWritableDir("data"));
    // A copy, not a reference, so the later comparison is with the value from before the folder
    // change.
    const std::string w = Files::writablePath();
    // canonical() resolves links in the temporary path, which the current folder may already have
    // resolved.
    EXPECT_EQ(w, (std::filesystem::canonical(start.path()) / "data").string() + "/");
    ASSERT_TRUE(Files::writeAtomically(w + "settings.json", "{}", 2));
    // A later change of folder moves nothing.
    std::filesystem::current_path(elsewhere.path());
    EXPECT_EQ(Files::writablePath(), w);
    EXPECT_EQ(*Files::readText(w + "settings.json"), "{}");
    std::filesystem::current_path(before);
}

TEST(FilesTest, FilesWrittenTogetherAreAllReplacedOrAllKept) {
    TempDir dir;
    const std::string a = dir.file("currentGame"), b = dir.file("currentGame2");
    const Files::Contents first[] = {{a, "old game", 8}, {b, "old time", 8}};
    ASSERT_TRUE(Files::writeAtomically(first));
    // A folder in the way of the second temporary file fails it, even as root.
    std::filesystem::create_directory(b + ".tmp");
    const Files::Contents second[] = {{a, "new game", 8}, {b, "new time", 8}};
    EXPECT_FALSE(Files::writeAtomically(second));
    // The first file could have been written, yet it keeps its old text: no target may be replaced
    // until every temporary file is ready.
    EXPECT_EQ(*Files::readText(a), "old game");
    EXPECT_EQ(*Files::readText(b), "old time");
    EXPECT_FALSE(std::filesystem::exists(a + ".tmp"));
    std::filesystem::remove(b + ".tmp");
    EXPECT_TRUE(Files::writeAtomically(second));
    EXPECT_EQ(*Files::readText(a), "new game");
    EXPECT_EQ(*Files::readText(b), "new time");
}

TEST(FilesTest, AWritableDirThatCannotBeMadeOrWrittenIsReported) {
    TempDir dir;
    std::ofstream(dir.file("plain")) << "x";
    // A plain file can neither serve as the folder nor hold one below it.
    for (const std::string& bad : {dir.file("plain"), dir.file("plain") + "/below"}) {
        std::string problem;
        EXPECT_FALSE(Files::setWritableDir(bad, &problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }
    // The problem text is optional.
    EXPECT_TRUE(Files::setWritableDir(dir.file("fine")));
}

}  // namespace
