#include "android/java_bridge.h"

#include <mutex>
#include <utility>

namespace bridge {
namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<JavaSide> side;
};

// Never destroyed, so a call made while the process exits finds it intact.
Slot& slot() {
    static Slot* s = new Slot;
    return *s;
}

// The side to use for one call: the installed one, or the unreachable base.
std::shared_ptr<JavaSide> current() {
    static const auto* unreachable = new std::shared_ptr<JavaSide>(std::make_shared<JavaSide>());
    std::shared_ptr<JavaSide> side = installed();
    return side ? side : *unreachable;
}

}  // namespace

void install(std::shared_ptr<JavaSide> side) {
    std::shared_ptr<JavaSide> old;
    {
        std::lock_guard lock(slot().mutex);
        old = std::exchange(slot().side, std::move(side));
    }
    // old is released here, outside the lock: its destructor may call into Java.
}

std::shared_ptr<JavaSide> installed() {
    std::lock_guard lock(slot().mutex);
    return slot().side;
}

std::string getLang() { return current()->getLang(); }
bool login() { return current()->login(); }
bool logout() { return current()->logout(); }
bool isLoggedIn() { return current()->isLoggedIn(); }
bool showLeaderboard(int board) { return current()->showLeaderboard(board); }
std::optional<std::vector<std::string>> loadDailyResults(int board) {
    return current()->loadDailyResults(board);
}
bool postAchievement(int achievement) { return current()->postAchievement(achievement); }
bool postScore(int board, int value) { return current()->postScore(board, value); }
bool setNotificationsEnabled(bool enabled) { return current()->setNotificationsEnabled(enabled); }
bool initApplilink() { return current()->initApplilink(); }
bool checkApplilinkStatus() { return current()->checkApplilinkStatus(); }
bool displayApplilinkAppList() { return current()->displayApplilinkAppList(); }
bool openURL(const std::string& url) { return current()->openURL(url); }

}  // namespace bridge
