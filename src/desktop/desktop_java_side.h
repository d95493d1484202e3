#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "android/java_side.h"
#include "desktop/local_game_service.h"

#include <memory>

// The Java side on the desktop, where there is no JVM: the language comes
// from the host, links open in the desktop's browser, the game service is
// the local one (when given), and the ad network's app list is never
// available. The desktop shows no notifications: the daily reminder's
// preference is only recorded by the local service.
namespace desktop {

class DesktopJavaSide final : public bridge::JavaSide {
public:
    // Starts argv[0], searched on PATH, with argv and no shell; true when it
    // started. The default reaps the child in the background.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // What the ad network answers on the desktop: no app list.
    static constexpr int kAppListUnavailable = 2;

    // lang: the code the host was given ("ja", "en", or "" for none). Without
    // a service every game-service call gives its default.
    explicit DesktopJavaSide(std::string lang, Spawner spawner = spawnDetached,
                             std::shared_ptr<LocalGameService> service = nullptr);

    std::string getLang() override { return lang_; }
    bool login() override { return service_ && service_->login(); }
    bool logout() override { return service_ && service_->logout(); }
    bool isLoggedIn() override { return service_ && service_->isLoggedIn(); }
    bool showLeaderboard(int board) override { return service_ && service_->showLeaderboard(board); }
    std::optional<std::vector<std::string>> loadDailyResults(int board) override;
    bool postAchievement(int achievement) override {
        return service_ && service_->postAchievement(achievement);
    }
    bool postScore(int board, int value) override { return service_ && service_->postScore(board, value); }
    bool setNotificationsEnabled(bool enabled) override {
        return service_ && service_->setRemindersEnabled(enabled);
    }
    // The network starts; its first answer comes when the host calls answerAppListStatus.
    bool initApplilink() override { return true; }
    // Answers at once, through the native methods as the device does: not available.
    bool checkApplilinkStatus() override;
    // There is no list to show.
    bool displayApplilinkAppList() override { return false; }

    // The ad network's answer, through the native methods; call once the game runs.
    static void answerAppListStatus();
    // Runs "xdg-open url" for an address that isOpenableUrl accepts; false
    // (and a message on stderr) when refused or when it could not start.
    bool openURL(const std::string& url) override;

    // An http:// or https:// address with a host, made only of printable
    // ASCII without spaces: nothing that a program could take for an option,
    // a second argument or a local file.
    static bool isOpenableUrl(std::string_view url);

    static bool spawnDetached(const std::vector<std::string>& argv);
    // The same, and once the program has ended, finished(true) when it
    // exited with 0, finished(false) otherwise; called on a thread of its own.
    static bool spawnWatched(const std::vector<std::string>& argv, std::function<void(bool)> finished);

private:
    std::string lang_;
    Spawner spawner_;
    std::shared_ptr<LocalGameService> service_;
};

// The language part of a POSIX locale name ("ja_JP.UTF-8" -> "ja"); "" for
// the C and POSIX locales and for an empty name.
std::string localeLanguage(std::string_view locale);

// The desktop's message language from LC_ALL, LC_MESSAGES and LANG, in the
// order the C library reads them; "" when none is set.
std::string systemLanguage();

}  // namespace desktop
