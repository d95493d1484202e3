#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bridge {

// The app's Java side as the game sees it: one member per static method of
// the activity class. This base class is the Java side that cannot be
// reached: every member returns its default, so an implementation overrides
// only what it can do. A member that stands for a void method returns true
// when the method ran to its end and false when the call was skipped or threw.
class JavaSide {
public:
    virtual ~JavaSide() = default;

    // Device language code ("ja", "en", ...); "" when unknown.
    virtual std::string getLang() { return {}; }
    // Starts sign-in; the outcome is read later with isLoggedIn().
    virtual bool login() { return false; }
    virtual bool logout() { return false; }
    virtual bool isLoggedIn() { return false; }
    // board 0..14
    virtual bool showLeaderboard(int /*board*/) { return false; }
    // board 12..14. Element 0 the player's rank in decimal, 1 unused, 2 the
    // player's score text, then rank, name and score for each row. None when
    // the call could not be made, so the caller keeps the rows it has.
    virtual std::optional<std::vector<std::string>> loadDailyResults(int /*board*/) { return std::nullopt; }
    // achievement 0..59
    virtual bool postAchievement(int /*achievement*/) { return false; }
    virtual bool postScore(int /*board*/, int /*value*/) { return false; }
    // The daily reminder on or off.
    virtual bool setNotificationsEnabled(bool /*enabled*/) { return false; }
    virtual bool initApplilink() { return false; }
    // The answer comes back later through the native methods.
    virtual bool checkApplilinkStatus() { return false; }
    virtual bool displayApplilinkAppList() { return false; }
    // Opens the address outside the game.
    virtual bool openURL(const std::string& /*url*/) { return false; }
};

}  // namespace bridge
