#include "virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {
constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kOpenbox = "/usr/bin/openbox";
constexpr const char* kXprop = "/usr/bin/xprop";
}  // namespace

// The server picks a free display number and writes it on a pipe. It keeps
// running as it is when its last client leaves: a server that resets then
// refuses the next test's window while it starts again.
VirtualDisplay::VirtualDisplay(Manager manager) {
    if (!std::filesystem::exists(kXvfb)) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {kXvfb,          "-displayfd", "3",   "-screen",  "0",
                          "1600x1200x24", "-nolisten",  "tcp", "-noreset", nullptr};
    if (posix_spawn(&pid_, kXvfb, &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char buffer[16] = {};
    const ssize_t n = pid_ > 0 ? read(fds[0], buffer, sizeof buffer - 1) : 0;
    close(fds[0]);
    std::string number(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!number.empty() && number.back() == '\n') number.pop_back();
    if (!number.empty()) display_ = ":" + number;
    if (!display_.empty() && manager == Manager::Openbox) startManager();
}

// Ready once it has set the work area on the root window, as EWMH managers do.
void VirtualDisplay::startManager() {
    if (!std::filesystem::exists(kOpenbox) || !std::filesystem::exists(kXprop)) return;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    env.push_back("DISPLAY=" + display_);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {kOpenbox, nullptr};
    if (posix_spawn(&managerPid_, kOpenbox, &actions, nullptr, const_cast<char**>(argv), envp.data()) != 0)
        managerPid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (managerPid_ <= 0) return;
    // It names itself first and sets the work area once it has started:
    // a window mapped in between may wait for ever for the map.
    const std::string ask = "DISPLAY=" + display_ + " timeout 5 " + kXprop +
                            " -root _NET_WORKAREA 2>/dev/null | grep -q CARDINAL";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::system(ask.c_str()) != 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(managerPid_, SIGTERM);
            waitpid(managerPid_, nullptr, 0);
            managerPid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (managerPid_ > 0) {
        kill(managerPid_, SIGTERM);
        waitpid(managerPid_, nullptr, 0);
    }
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}
