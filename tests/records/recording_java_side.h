#pragma once
#include <optional>
#include <string>
#include <vector>

#include "android/java_side.h"

// A Java side that logs the game-service calls it is given and answers the
// sign-in state and the daily rows it was told.
class RecordingJavaSide : public bridge::JavaSide {
public:
    bool signedIn = false;
    std::optional<std::vector<std::string>> dailyAnswer;
    std::vector<int> achievements;
    std::vector<std::pair<int, int>> scores;  // board, value

    bool isLoggedIn() override { return signedIn; }
    bool postAchievement(int id) override {
        achievements.push_back(id);
        return true;
    }
    bool postScore(int board, int value) override {
        scores.emplace_back(board, value);
        return true;
    }
    std::optional<std::vector<std::string>> loadDailyResults(int) override { return dailyAnswer; }
};
