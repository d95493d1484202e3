// window.conf as whatever may stand at its name: read without blocking or
// reading without end, set aside when it is not a record, and never replaced
// while the game may not read it.
#include "desktop/window_settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "as_nobody.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "verdanell-window-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowSettingsFilesTest, EveryKindOfFileIsReadSafelyAndADamagedOneSetAside) {
    engine::sdl::WindowPlacement placement;
    placement.width = 900;
    placement.height = 700;
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        bool read, setAside;
    };
    const Case cases[] = {
        {"regular", [](const fs::path& p) { std::ofstream(p) << "width=800\nheight=600\n"; }, true, false},
        {"empty", [](const fs::path& p) { std::ofstream{p}; }, false, true},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, false, true},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false, true},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false, true},
        {"dangling link", [](const fs::path& p) { fs::create_symlink(p.string() + ".nowhere", p); }, false,
         false},
    };
    for (const Case& c : cases) {
        Folder dir;
        const fs::path conf = dir.path / "window.conf";
        c.make(conf);
        // A planted link at the temporary name leads out of the folder.
        std::ofstream(dir.path / "victim") << "keep";
        fs::create_directory(dir.path / "config");
        const fs::path inner = dir.path / "config" / "window.conf";
        if (fs::exists(fs::symlink_status(conf))) fs::rename(conf, inner);
        fs::create_symlink(dir.path / "victim", inner.string() + ".tmp");

        EXPECT_EQ(readWindowSettings(inner.string()).has_value(), c.read) << c.name;
        EXPECT_EQ(fs::exists(fs::symlink_status(inner.string() + ".damaged")), c.setAside) << c.name;
        std::string why;
        // Whatever was damaged has gone aside: the name is free for a sound record.
        EXPECT_TRUE(writeWindowSettings(inner.string(), placement, why)) << c.name << ": " << why;
        EXPECT_EQ(bytesOf(dir.path / "victim"), "keep") << c.name;
        EXPECT_FALSE(fs::exists(inner.string() + ".nowhere")) << c.name;
        auto back = readWindowSettings(inner.string());
        EXPECT_TRUE(back && back->width == 900) << c.name;
    }
}

// Mode 000 stops only a user who is not root: as root, the check runs in a
// child that has become nobody.
TEST(WindowSettingsFilesTest, AnUnreadableFileIsNeverReplaced) {
    Folder dir;
    fs::permissions(dir.path, fs::perms::all);
    const fs::path conf = dir.path / "window.conf";
    std::ofstream(conf) << "width=800\nheight=600\n";
    ::chmod(conf.c_str(), 0);
    auto check = [&] {
        if (readWindowSettings(conf.string())) return 1;
        engine::sdl::WindowPlacement placement;
        placement.width = placement.height = 500;
        std::string why;
        if (writeWindowSettings(conf.string(), placement, why)) return 2;
        return 0;
    };
    EXPECT_EQ(as_nobody::run(check), 0)
        << "1: read, 2: replaced, 3: could not become nobody, 4: the child failed";
    ::chmod(conf.c_str(), 0644);
    EXPECT_EQ(bytesOf(conf), "width=800\nheight=600\n");
    EXPECT_FALSE(fs::exists(conf.string() + ".damaged"));
}

}  // namespace
