#pragma once
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

// Runs the real game binary headless and reads what it leaves behind.
struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Where and with what environment the binary starts.
struct Launch {
    std::string cwd;                                               // empty: this process's folder
    bool ownDataDir = true;                                        // pass --data-dir dataDir()
    std::vector<std::pair<std::string, std::string>> environment;  // set these
    std::vector<std::string> unset;                                // and remove these
    bool headless = true;                                          // pass --headless
    // A run that goes on until told, as the game in real time does: this runs
    // while the game does, and stopAfterSeconds after the start (when > 0) the
    // game gets stopSignal (SIGTERM, as when the session ends).
    std::function<void()> whileRunning{};
    double stopAfterSeconds = 0;
    int stopSignal = SIGTERM;
    // Runs the binary through this command (found on PATH), e.g. {"timeout", "60"}.
    std::vector<std::string> prefix{};
};

class GameFixture {
public:
    GameFixture();
    ~GameFixture();

    // Runs verdanell with the common headless arguments plus these.
    GameRun run(const std::vector<std::string>& args) const { return run(args, Launch{}); }
    GameRun run(const std::vector<std::string>& args, const Launch& launch) const;
    // Writes a script into the run folder and returns its path.
    std::string script(const std::string& name, const std::string& text) const;
    std::optional<rapidjson::Document> readJson(const std::string& name) const;

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string dataDir() const { return (dir_ / "data").string(); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};
