/*
 * Starts the game binary as a child process, waits for it to end and hands back its exit code and
 * what it printed. The constructor makes a scratch folder, and every script, log and dump goes
 * through it until the destructor deletes it. The folder outlasts a single run, so a second run
 * from the same fixture finds the data that the first one saved there.
 */
#include "game_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

GameFixture::GameFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "verdanell-e2e-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
}

GameFixture::~GameFixture() {
    if (!std::getenv("VERDANELL_KEEP_E2E")) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

GameRun GameFixture::run(const std::vector<std::string>& args, const Launch& launch) const {
    std::vector<std::string> argv = {VERDANELL_BINARY, "--assets", VERDANELL_ASSETS};
    // Index 1 is the slot behind the binary only while the prefix is not in yet, so the prefix has
    // to be inserted last.
    if (launch.headless) argv.insert(argv.begin() + 1, "--headless");
    if (launch.ownDataDir) argv.insert(argv.end(), {"--data-dir", dataDir()});
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.begin(), launch.prefix.begin(), launch.prefix.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    std::string log = (dir_ / "output.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The copy must come after the open: both streams then share one file offset, and neither
    // overwrites the other's text.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (!launch.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, launch.cwd.c_str());

    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e, name = entry.substr(0, entry.find('='));
        // An inherited variable that is about to be set is dropped first, so the child never sees
        // two entries for one name.
        bool replaced = std::find(launch.unset.begin(), launch.unset.end(), name) != launch.unset.end();
        for (const auto& [key, value] : launch.environment) replaced = replaced || key == name;
        if (!replaced) environment.push_back(entry);
    }
    for (const auto& [key, value] : launch.environment) environment.push_back(key + "=" + value);
    std::vector<char*> cenv;
    for (auto& e : environment) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    pid_t pid = 0;
    GameRun result;
    if (posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) == 0) {
        const auto started = std::chrono::steady_clock::now();
        if (launch.whileRunning) launch.whileRunning();
        if (launch.stopAfterSeconds > 0) {
            // Counted from the start, so a 2 s whileRunning leaves 3 s of a 5 s run.
            std::this_thread::sleep_until(started + std::chrono::duration<double>(launch.stopAfterSeconds));
            kill(pid, launch.stopSignal);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A game ended by a signal reports as in a shell: SIGTERM, 15, gives 143. If the spawn
        // fails, exitCode stays -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

std::string GameFixture::script(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name) << text;
    return path(name);
}

std::optional<rapidjson::Document> GameFixture::readJson(const std::string& name) const {
    std::ifstream in(dir_ / name);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    if (doc.HasParseError()) return std::nullopt;
    return doc;
}
