// Whatever stands at the name of one of the player's files (nothing, a
// folder, a pipe, a device, a link to nowhere, a file the user may not
// read), the game starts, plays a move and deals again without crashing or
// waiting, touches nothing outside its folder and loses no whole file.
#include "game_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

const char* const kFiles[] = {"settings.json", "currentGame", "currentGame2", "RANDOM_DRAW_ONE_savedata",
                              "game_service.json"};

enum class Kind { Regular, Empty, Folder, Fifo, LinkToZero, Unreadable, DanglingLink };
const std::pair<Kind, const char*> kKinds[] = {{Kind::Regular, "regular"},
                                               {Kind::Empty, "empty"},
                                               {Kind::Folder, "folder"},
                                               {Kind::Fifo, "fifo"},
                                               {Kind::LinkToZero, "link to /dev/zero"},
                                               {Kind::Unreadable, "unreadable"},
                                               {Kind::DanglingLink, "dangling link"}};

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Resumes the saved deal, draws once, then deals again: every file is read and written.
// The tap is the redeal question's yes at 1280x720: a point, not its item, because
// with the settings gone the first-start notice shows instead, and it has no yes.
const char* const kPlay =
    "frames 2\nkey p\nframes 2\nkey space\nsettle\nkey ctrl+n\nframes 2\ntap 779 513\nsettle\n";

class FileKindsTest : public ::testing::Test {
protected:
    // A folder with every file: a deal in progress, its statistics, the service's records.
    void SetUp() override {
        fs::create_directories(base_.dataDir());
        std::ofstream(base_.dataDir() + "/settings.json") << "{\"StylePopup\": true}";
        // A deal with a draw in it, then the play: the redeal writes the statistics.
        base_.run({"--size", "1280x720", "--fixed-step", "16", "--new-deal", "--script",
                   base_.script("draw.txt", "key space\nsettle\n")});
        base_.run({"--size", "1280x720", "--fixed-step", "16", "--script", base_.script("first.txt", kPlay)});
        for (const char* name : kFiles)
            ASSERT_TRUE(fs::is_regular_file(fs::path(base_.dataDir()) / name)) << name;
    }

    // The run's folder: the base's files, then `kind` at `name`.
    void prepare(const GameFixture& f, const std::string& name, Kind kind) {
        fs::copy(base_.dataDir(), f.dataDir(), fs::copy_options::recursive);
        fs::create_directories(f.path("outside"));
        std::ofstream(f.path("outside/victim")) << "not the game's";
        const fs::path at = fs::path(f.dataDir()) / name;
        if (kind != Kind::Regular && kind != Kind::Unreadable) fs::remove(at);
        switch (kind) {
        case Kind::Regular: break;
        case Kind::Empty: std::ofstream{at}; break;
        case Kind::Folder: fs::create_directory(at); break;
        case Kind::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); break;
        case Kind::LinkToZero: fs::create_symlink("/dev/zero", at); break;
        case Kind::Unreadable: ::chmod(at.c_str(), 0); break;
        case Kind::DanglingLink: fs::create_symlink(f.path("outside/made"), at); break;
        }
        // Every temporary name points out of the folder: a write must not follow one.
        for (const char* file : kFiles)
            fs::create_symlink(f.path("outside/victim"),
                               fs::path(f.dataDir()) / (std::string(file) + ".tmp"));
    }

    // Mode 000 stops only a user who is not root: as root the game runs as nobody.
    Launch launchFor(const GameFixture& f) {
        Launch launch;
        launch.prefix = {"timeout", "-s", "KILL", "60"};
        if (::geteuid() != 0) return launch;
        ::chmod(f.dir().c_str(), 0755);
        for (const auto& entry : fs::recursive_directory_iterator(f.dir()))
            ::lchown(entry.path().c_str(), kNobody, kNobody);
        ::lchown(f.dir().c_str(), kNobody, kNobody);
        launch.prefix.insert(launch.prefix.end(),
                             {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        return launch;
    }

    GameFixture base_;
};

TEST_F(FileKindsTest, EveryFileOfEveryKindIsSurvived) {
    for (const char* name : kFiles) {
        for (const auto& [kind, kindName] : kKinds) {
            const std::string what = std::string(name) + " as " + kindName;
            GameFixture f;
            prepare(f, name, kind);
            const fs::path at = fs::path(f.dataDir()) / name;
            const std::string unreadableBytes =
                kind == Kind::Unreadable ? bytesOf(base_.dataDir() + "/" + name) : "";
            auto run = f.run({"--size", "1280x720", "--fixed-step", "16", "--script", f.path("play.txt"),
                              "--dump-state", f.path("s.json")},
                             [&] {
                                 f.script("play.txt", kPlay);
                                 return launchFor(f);
                             }());
            ASSERT_EQ(run.exitCode, 0) << what << "\n" << run.output;  // 137: it hung
            EXPECT_TRUE(f.readJson("s.json").has_value()) << what;

            // Nothing outside the folder was written, made or followed.
            EXPECT_EQ(bytesOf(f.path("outside/victim")), "not the game's") << what;
            EXPECT_FALSE(fs::exists(f.path("outside/made"))) << what;
            // Every other file is still there, whole.
            for (const char* other : kFiles) {
                if (std::string(other) == name) continue;
                const fs::path path = fs::path(f.dataDir()) / other;
                std::error_code ec;
                EXPECT_TRUE(fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0)
                    << what << ": " << other << " lost";
            }
            switch (kind) {
            case Kind::Unreadable: {
                // Left exactly as it was, and the player told.
                struct stat st {};
                ASSERT_EQ(::stat(at.c_str(), &st), 0) << what;
                EXPECT_EQ(st.st_mode & 07777, 0u) << what;
                EXPECT_EQ(bytesOf(at), unreadableBytes) << what;
                EXPECT_NE(run.output.find("cannot read"), std::string::npos) << what << "\n" << run.output;
                break;
            }
            case Kind::Empty:
            case Kind::Folder:
            case Kind::Fifo:
            case Kind::LinkToZero:
                // Kept aside, said in one line, and a sound file in its place once written.
                EXPECT_TRUE(fs::exists(fs::symlink_status(at.string() + ".damaged"))) << what << "\n"
                                                                                      << run.output;
                EXPECT_NE(run.output.find(std::string(name) + " ("), std::string::npos) << what << "\n"
                                                                                        << run.output;
                break;
            case Kind::Regular:
            case Kind::DanglingLink:
                EXPECT_EQ(run.output.find("damaged"), std::string::npos) << what << run.output;
                break;
            }
        }
    }
}

}  // namespace

namespace {

// The player sees it on the table too, not only on stderr.
TEST(FileNoticeTest, ADamagedFileIsToldOnTheTable) {
    GameFixture f;
    fs::create_directories(f.dataDir());
    std::ofstream(f.dataDir() + "/settings.json") << "{\"StylePopup\": true}";
    std::ofstream(f.dataDir() + "/currentGame") << "not a game";
    auto run = f.run({"--frames", "5", "--dump-state", f.path("s.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dump = f.readJson("s.json");
    ASSERT_TRUE(dump);
    const std::string notice = (*dump)["fileNotice"].GetString();
    EXPECT_NE(notice.find("saved game"), std::string::npos) << notice;
    EXPECT_NE(notice.find("currentGame.damaged"), std::string::npos) << notice;
    EXPECT_EQ(notice.find(f.dataDir()), std::string::npos) << notice;  // names, not paths
    // Set aside, it is not told again at the next start.
    run = f.run({"--frames", "5", "--dump-state", f.path("again.json")});
    auto again = f.readJson("again.json");
    ASSERT_TRUE(again);
    EXPECT_STREQ((*again)["fileNotice"].GetString(), "");
}

}  // namespace

namespace {

// --screenshot names a file of the player's choosing: a folder, a pipe or a
// device there is left as it is, and the run says it wrote nothing.
TEST(FileNoticeTest, AScreenshotNeverReplacesWhatIsNotARegularFile) {
    GameFixture f;
    fs::create_directory(f.path("folder"));
    ASSERT_EQ(::mkfifo(f.path("pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", f.path("device"));
    for (const char* name : {"folder", "pipe", "device"}) {
        auto run = f.run({"--frames", "2", "--screenshot", f.path(name)});
        EXPECT_NE(run.exitCode, 0) << name;
        EXPECT_NE(run.output.find("could not write the screenshot"), std::string::npos) << name << run.output;
    }
    EXPECT_TRUE(fs::is_directory(f.path("folder")));
    EXPECT_TRUE(fs::is_fifo(f.path("pipe")));
    EXPECT_EQ(fs::read_symlink(f.path("device")), "/dev/null");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    auto run = f.run({"--frames", "2", "--screenshot", f.path("shot.png")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(f.path("shot.png")));
}

}  // namespace
