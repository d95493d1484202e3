#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "android/java_side.h"

// What the game calls to reach the app's Java side. Each call goes to the
// installed JavaSide; with none installed, or when the Java side fails, it
// returns the default (false, "", none). Meanings as in JavaSide.
namespace bridge {

// Picks the Java side for every later call; nullptr removes it. Safe to call
// while another thread is inside a call: that call finishes on the old side.
void install(std::shared_ptr<JavaSide> side);
std::shared_ptr<JavaSide> installed();

std::string getLang();
bool login();
bool logout();
bool isLoggedIn();
bool showLeaderboard(int board);
std::optional<std::vector<std::string>> loadDailyResults(int board);
bool postAchievement(int achievement);
bool postScore(int board, int value);
bool setNotificationsEnabled(bool enabled);
bool initApplilink();
bool checkApplilinkStatus();
bool displayApplilinkAppList();
bool openURL(const std::string& url);

}  // namespace bridge
