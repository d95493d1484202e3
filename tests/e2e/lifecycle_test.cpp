// How a run of the game ends and what it leaves: lost settings, signals, and
// scripts that are refused before anything is written.
#include "game_run.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LifecycleTest, ASavedDealIsResumedWhateverHappenedToTheSettings) {
    struct Loss {
        const char* what;
        std::function<void(const std::string&)> damage;
        bool rebuilt;  // settings.json is a whole file again afterwards
    };
    const Loss losses[] = {
        {"missing", [](const std::string& p) { fs::remove(p); }, true},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::trunc); }, true},
        {"cut short", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "{\"StylePopup\": tr"; }, true},
        {"without the key", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "{}"; }, true},
        {"key false", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "{\"StylePopup\": false}"; },
         true},
        {"a folder", [](const std::string& p) { fs::remove(p), fs::create_directory(p); }, false},
    };
    for (const auto& loss : losses) {
        GameFixture f;
        auto deal = f.run({"--fixed-step", "16", "--new-deal", "--frames", "3", "--dump-state", f.path("deal.json")});
        ASSERT_EQ(deal.exitCode, 0) << deal.output;
        const std::string settings = f.dataDir() + "/settings.json";
        loss.damage(settings);

        auto again = f.run({"--fixed-step", "16", "--frames", "3", "--dump-state", f.path("again.json")});
        ASSERT_EQ(again.exitCode, 0) << loss.what << again.output;
        auto before = f.readJson("deal.json"), after = f.readJson("again.json");
        ASSERT_TRUE(before && after) << loss.what;
        EXPECT_EQ((*after)["state"].GetInt(), 2) << loss.what << ": the deal was not resumed";
        EXPECT_FALSE((*after)["popup"]["shown"].GetBool()) << loss.what;
        EXPECT_EQ((*after)["dealRecord"], (*before)["dealRecord"]) << loss.what;
        EXPECT_EQ((*after)["columns"], (*before)["columns"]) << loss.what;
        EXPECT_TRUE(fs::exists(f.dataDir() + "/currentGame")) << loss.what;
        if (loss.rebuilt) {
            const std::string text = readFile(settings);
            EXPECT_NE(text.find("\"StylePopup\": true"), std::string::npos) << loss.what << text;
            EXPECT_NE(text.find("\"DRAW_TYPE\": 1"), std::string::npos) << loss.what << text;
        }
    }
}

}  // namespace
