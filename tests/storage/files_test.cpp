/*
 * Checks engine::Files against real files, links and folders made in temporary directories. Names
 * are looked up through search paths and an assets root, and writes go through a neighbour named
 * with ".tmp" that must be gone afterwards, whether the write succeeded or failed. The assets root
 * and the writable folder are set by static calls and outlive a test, so the tests that depend on
 * them set them first. Cases that need another user or a file size limit run in a child process,
 * which reports back through its exit code.
 */
#include "engine/files.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include "as_nobody.h"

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
    // The same name now gives the search path's file, which shadows the one in the root. Names
    // absent there still fall back to the root.
    EXPECT_EQ(*Files::readText("fonts/a.fnt"), "extra");
    EXPECT_EQ(*Files::readText("only_root.txt"), "r");
    EXPECT_TRUE(Files::exists("only_root.txt"));
    EXPECT_FALSE(Files::exists("missing.png"));
    EXPECT_FALSE(Files::exists("fonts"));  // a folder is not a file
    EXPECT_FALSE(Files::readAll("missing.png").has_value());
    EXPECT_EQ(Files::fullPath(""), "");
    // A leading "assets/" is accepted as naming the root itself; no folder of that name was made
    // in it.
    EXPECT_EQ(*Files::readText("assets/only_root.txt"), "r");
    EXPECT_FALSE(Files::exists("../only_root.txt"));
    EXPECT_FALSE(Files::exists("fonts/../../etc/passwd"));
    std::ofstream(assets.file("two..dots.txt")) << "d";
    // Two dots inside a name are ordinary characters. A check for ".." anywhere in the text would
    // wrongly refuse this file.
    EXPECT_TRUE(Files::exists("two..dots.txt"));
}

TEST(FilesTest, WritableDirIsCreatedAndAtomicWritesReplaceWholeFiles) {
    TempDir dir;
    Files::setWritableDir((dir.path() / "data" / "verdanell").string());
    const std::string& w = Files::writablePath();
    // Callers append a bare file name to this path, as the next lines do, so they depend on the
    // slash.
    ASSERT_EQ(w.back(), '/');
    ASSERT_TRUE(std::filesystem::is_directory(w));

    std::string path = w + "currentGame";
    ASSERT_TRUE(Files::writeAtomically(path, "long old contents", 17));
    // The second text is shorter on purpose: 3 bytes written over the first 17 without truncation
    // would leave "newg old contents".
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
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(start.path());
    Files::setAssetsRoot(assets.path().string());
    ASSERT_TRUE(Files::setWritableDir("data"));
    // A copy, not a reference as in the test above: compared with a reference to the stored path,
    // the check after the change of folder could pass by comparing the path with itself.
    const std::string w = Files::writablePath();
    EXPECT_EQ(w, (std::filesystem::canonical(start.path()) / "data").string() + "/");
    ASSERT_TRUE(Files::writeAtomically(w + "settings.json", "{}", 2));
    // A later change of folder moves nothing.
    std::filesystem::current_path(elsewhere.path());
    EXPECT_EQ(Files::writablePath(), w);
    EXPECT_EQ(*Files::readText(w + "settings.json"), "{}");
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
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
    // The first file could be written without trouble, yet it must keep its old contents because
    // the second one fails. Replacing each file as soon as its own temporary is ready would leave
    // "new game" beside "old time".
    EXPECT_FALSE(Files::writeAtomically(second));
    EXPECT_EQ(*Files::readText(a), "old game");
    EXPECT_EQ(*Files::readText(b), "old time");
    EXPECT_FALSE(std::filesystem::exists(a + ".tmp"));
    // With the obstacle gone the same call succeeds, so the failed attempt has left nothing that
    // blocks a retry.
    std::filesystem::remove(b + ".tmp");
    EXPECT_TRUE(Files::writeAtomically(second));
    EXPECT_EQ(*Files::readText(a), "new game");
    EXPECT_EQ(*Files::readText(b), "new time");
}

TEST(FilesTest, AWritableDirThatCannotBeMadeOrWrittenIsReported) {
    TempDir dir;
    std::ofstream(dir.file("plain")) << "x";
    // A plain file stands where the folder should be, or where its parent should be. Neither can
    // become a folder, even for root, which a permission bit would not stop.
    for (const std::string& bad : {dir.file("plain"), dir.file("plain") + "/below"}) {
        std::string problem;
        EXPECT_FALSE(Files::setWritableDir(bad, &problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }
    EXPECT_TRUE(Files::setWritableDir(dir.file("fine")));
}

}  // namespace

namespace {

using Status = engine::Files::Read::Status;

// Each kind of thing that can stand at a file's name, made at path.
struct Kind {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*make)(const std::string& path);
    Status read;       // what readBounded finds
    bool replaceable;  // whether writeAtomically may put a file there
};

// The limits are tuned to reads of at most 64 bytes, so the 65 of "too large" are one over. A fifo
// without a writer would block an ordinary open, and /dev/zero has no end. The two results are
// independent: an oversized file and a loop of links are damaged to a reader but may be replaced,
// while a directory, a fifo and a link to a device may not.
const Kind kKinds[] = {
    {"regular", [](const std::string& p) { std::ofstream(p) << "12345"; }, Status::Read, true},
    {"empty", [](const std::string& p) { std::ofstream{p}; }, Status::Read, true},
    {"too large", [](const std::string& p) { std::ofstream(p) << std::string(65, 'x'); }, Status::Damaged,
     true},
    {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }, Status::Damaged, false},
    {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Status::Damaged, false},
    {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
     Status::Damaged, false},
    {"dangling link", [](const std::string& p) { std::filesystem::create_symlink(p + ".nowhere", p); },
     Status::Missing, true},
    {"loop of links", [](const std::string& p) { std::filesystem::create_symlink(p, p); }, Status::Damaged,
     true},
};

TEST(FilesTest, ABoundedReadTellsEveryKindOfFileApartWithoutBlocking) {
    for (const Kind& kind : kKinds) {
        TempDir dir;
        const std::string path = dir.file("record");
        kind.make(path);
        const auto read = Files::readBounded(path, 64);
        EXPECT_EQ(read.status, kind.read) << kind.name;
        if (kind.read == Status::Read) {
            EXPECT_LE(read.bytes.size(), 64u) << kind.name;
        }
        if (kind.read == Status::Damaged) {
            EXPECT_FALSE(read.problem.empty()) << kind.name;
        }
    }
    TempDir dir;
    EXPECT_EQ(Files::readBounded(dir.file("missing"), 64).status, Status::Missing);
    // The limit is inclusive: 64 bytes are read whole, while the 65 of the table above count as
    // damaged.
    std::ofstream(dir.file("exact")) << std::string(64, 'x');
    EXPECT_EQ(Files::readBounded(dir.file("exact"), 64).bytes.size(), 64u);
}

TEST(FilesTest, AWriteReplacesOnlyRegularFilesAndMissingNames) {
    for (const Kind& kind : kKinds) {
        TempDir dir, outside;
        const std::string path = dir.file("record");
        kind.make(path);
        const bool written = Files::writeAtomically(path, "new", 3);
        EXPECT_EQ(written, kind.replaceable) << kind.name;
        if (written) {
            EXPECT_EQ(Files::readBounded(path, 64).bytes, (std::vector<std::uint8_t>{'n', 'e', 'w'}))
                << kind.name;
            EXPECT_FALSE(std::filesystem::exists(path + ".nowhere"))
                << kind.name;  // a link is replaced, not followed
        } else {
            EXPECT_FALSE(Files::lastWriteProblem().empty()) << kind.name;
        }
    }
}

TEST(FilesTest, ATemporaryNameIsNeverFollowedNorLeftBehind) {
    TempDir dir, outside;
    const std::string path = dir.file("currentGame"), victim = outside.file("victim");
    std::ofstream(victim) << "keep";
    // Opening the temporary name through this link would overwrite the victim. The link has to be
    // removed or replaced instead, and the listing below shows that it is gone.
    std::filesystem::create_symlink(victim, path + ".tmp");
    ASSERT_TRUE(Files::writeAtomically(path, "deal", 4));
    EXPECT_EQ(*Files::readText(victim), "keep");
    EXPECT_EQ(*Files::readText(path), "deal");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"currentGame"});
}

TEST(FilesTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    TempDir dir, outside;
    const std::string path = dir.file("settings.json");
    const std::string names[] = {path + ".damaged", path + ".damaged-2", path + ".damaged-3"};
    for (int i = 0; i < 3; ++i) {
        // The file is made anew each round because setting it aside has moved it. The contents are
        // compared after the last round, so an overwritten earlier copy would show.
        std::ofstream(path) << "damaged " << i;
        EXPECT_EQ(Files::setAside(path), names[i]);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(*Files::readText(names[i]), "damaged " + std::to_string(i));
    // A link is moved as a link; what it points at stays where it is.
    std::ofstream(outside.file("target")) << "t";
    std::filesystem::create_symlink(outside.file("target"), path);
    const std::string aside = Files::setAside(path);
    EXPECT_TRUE(std::filesystem::is_symlink(aside));
    EXPECT_EQ(*Files::readText(outside.file("target")), "t");
    EXPECT_EQ(Files::setAside(dir.file("missing")), "");
}

// Mode 000 only stops a user who is not root: as root, the check runs in a
// child that has become nobody.
TEST(FilesTest, AFileTheUserCannotReadIsReportedAndNeverReplaced) {
    TempDir dir;
    // Opens the folder to the other user, so that a refused write is due to the file and not to a
    // folder closed to nobody.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const std::string path = dir.file("RANDOM_DRAW_ONE_savedata");
    std::ofstream(path) << "wins";
    ::chmod(path.c_str(), 0);
    auto check = [&] {
        if (Files::readBounded(path, 64).status != Status::Unreadable) return 1;
        // Renaming over a file needs rights on the folder, not on the file, so the system itself
        // would allow this replacement. The refusal has to come from Files.
        if (Files::writeAtomically(path, "none", 4)) return 2;
        return 0;
    };
    EXPECT_EQ(as_nobody::run(check), 0)
        << "1: not seen as unreadable, 2: replaced, 3: could not become nobody, 4: the child failed";
    ::chmod(path.c_str(), 0644);
    // The mode was restored first so that a parent that is not root can read the file again.
    EXPECT_EQ(*Files::readText(path), "wins");
}

}  // namespace

#include "engine/file_notices.h"
#include "engine/write_failure_notice.h"

#include <sys/resource.h>

#include <csignal>

namespace {

// A write that fails for want of room (a size limit stands in for a full
// disk, and stops root too) says whether the previous file is kept, once,
// on stderr and for the screen.
TEST(FilesTest, AFailedWriteSaysWhetherThePreviousFileIsKept) {
    TempDir dir;
    const std::string kept = dir.file("settings.json"), none = dir.file("currentGame");
    std::ofstream(kept) << "{}";
    // The size limit and the ignored signal would affect the rest of the test run, so they are set
    // in a child. It leaves through _exit, which skips destructors, so the parent's temporary
    // folder survives for the checks below.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends a process that writes past its limit. Ignored, it lets the
        // write fail with an error that Files can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are 4 bytes, so the 64 bytes below cannot fit.
        const rlimit limit{4, 4};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        const std::string big(64, 'x');
        engine::WriteFailureNotice settings("the settings"), game("the game");
        for (int i = 0; i < 2; ++i) {  // the second failure is not told again
            settings.report(Files::writeAtomically(kept, big.data(), big.size()), kept);
            game.report(Files::writeAtomically(none, big.data(), big.size()), none);
        }
        const auto shown = engine::FileNotices::takeUnshown();
        // Four writes failed, but each notice speaks once, which leaves two texts in the order of
        // the reports: first the file that existed, then the one that did not.
        if (shown.size() != 2) ::_exit(11);
        if (shown[0].find("the previous file is kept") == std::string::npos) ::_exit(12);
        if (shown[1].find("nothing was saved") == std::string::npos) ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit code exists just for a child that ended by itself, so a death by signal has to be
    // ruled out before it is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(*Files::readText(kept), "{}");
    EXPECT_FALSE(std::filesystem::exists(none));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

}  // namespace
