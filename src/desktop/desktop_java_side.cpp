#include "desktop/desktop_java_side.h"

#include "android/native_handlers.h"
#include "android/web_link.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace desktop {
namespace {

// The address with anything unprintable shown as '?', fit for one log line.
std::string printable(std::string_view url) {
    // The cut at 200 characters keeps a long address from flooding the log. Bytes above 0x7f
    // become '?' whether char is signed, and so below 0x21, or unsigned and above 0x7e.
    std::string out(url.substr(0, 200));
    for (char& c : out)
        if (c < 0x21 || c > 0x7e) c = '?';
    return out;
}

}  // namespace

DesktopJavaSide::DesktopJavaSide(std::string lang, Spawner spawner, std::shared_ptr<LocalGameService> service)
    : lang_(std::move(lang)), spawner_(std::move(spawner)), service_(std::move(service)) {}

std::optional<std::vector<std::string>> DesktopJavaSide::loadDailyResults(int board) {
    if (!service_) return std::nullopt;
    return service_->loadDailyResults(board);
}

void DesktopJavaSide::answerAppListStatus() {
    bridge::dispatchApplilinkUpdate(kAppListUnavailable, 0);
    bridge::dispatchApplilinkFireCallback();
}

// The true says that the check was made, not that a list exists; the status has gone out before
// this returns.
bool DesktopJavaSide::checkApplilinkStatus() {
    answerAppListStatus();
    return true;
}

bool DesktopJavaSide::isOpenableUrl(std::string_view url) { return bridge::isWebLink(url); }

bool DesktopJavaSide::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        std::fprintf(stderr, "verdanell: not opening \"%s\": not a plain http or https address\n",
                     printable(url).c_str());
        return false;
    }
    // Testing the spawner first makes an empty one count as a failed start, where calling it would
    // throw.
    if (!spawner_ || !spawner_({"xdg-open", url})) {
        std::fprintf(stderr, "verdanell: could not start xdg-open for \"%s\"\n", printable(url).c_str());
        return false;
    }
    return true;
}

bool DesktopJavaSide::spawnDetached(const std::vector<std::string>& argv) { return spawnWatched(argv, {}); }

bool DesktopJavaSide::spawnWatched(const std::vector<std::string>& argv, std::function<void(bool)> finished) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The game blocks the signals its watching thread takes; the opener must not inherit that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        std::fprintf(stderr, "verdanell: %s: %s\n", args[0], std::strerror(rc));
        return false;
    }
    // The opener may outlive the call (or the game); wait for it off the game
    // thread so it leaves no zombie.
    try {
        std::thread([pid, finished = std::move(finished)] {
            int status = 0;
            pid_t waited = 0;
            while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
            }
            if (finished) finished(waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the finished opener stays a zombie until the game
        // exits, and nobody learns how it ended.
    }
    return true;
}

std::string localeLanguage(std::string_view locale) {
    // Without a separator end is npos and the whole name is kept. \"C.UTF-8\" is cut to \"C\" and
    // so gives an empty language.
    const std::size_t end = locale.find_first_of("_.@");
    std::string_view language = locale.substr(0, end);
    if (language == "C" || language == "POSIX") return {};
    return std::string(language);
}

std::string systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first filled one decides, even if it yields
        // nothing: LC_ALL=C gives \"\" although LANG is ja_JP.UTF-8.
        if (value && *value) return localeLanguage(value);
    }
    return {};
}

}  // namespace desktop
