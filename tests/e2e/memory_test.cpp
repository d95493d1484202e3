// Memory over a long session on the real binary: every window opened and
// closed again and again gives back what it took.
#include "game_run.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// GCC names an address-sanitized build with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitized = false;
#endif

// From the home screen through every window a player reaches from it and from
// a game, and back home.
constexpr const char* kEveryWindow = R"(tapitem statsPushed
frames 20
tapitem backPushed
frames 20
tapitem settingsPushed
frames 20
tapitem backPushed
frames 20
tapitem stylePushed
frames 20
tapitem customPushed
frames 20
tapitem backPushed
frames 20
tapitem backPushed
frames 20
tapitem startPushed
settle
tap 620 600
frames 20
tapitem pausePushed
frames 20
tapitem helpPushed
frames 45
tapitem backPushed
frames 20
tapitem settingsPushed
frames 20
tapitem backPushed
frames 20
tapitem homePushed
frames 20
popup 8
frames 20
tapitem noPushed
frames 20
)";

long rssKiB(const rapidjson::Document& dump) {
    return static_cast<long>(dump["process"]["rssKiB"].GetInt64());
}

TEST(MemoryTest, OpeningAndClosingEveryWindowTenTimesKeepsTheMemoryItTook) {
    if (kAddressSanitized) GTEST_SKIP() << "the address sanitizer holds freed memory back on purpose";
    GameFixture f;
    std::filesystem::create_directories(f.dataDir());
    // The custom theme unlocked, so its window opens too.
    std::ofstream(f.dataDir() + "/settings.json") << R"({"StylePopup": true, "DAILY_WON": 3})";
    // The first round opens the fonts and decodes what every window draws.
    std::string script = "frames 5\n" + std::string(kEveryWindow) + "dump " + f.path("first.json") + "\n";
    for (int round = 0; round < 10; ++round) script += kEveryWindow;
    script += "dump " + f.path("last.json") + "\n";
    auto run =
        f.run({"--size", "1280x720", "--fixed-step", "16", "--script", f.script("windows.txt", script)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto first = f.readJson("first.json"), last = f.readJson("last.json");
    ASSERT_TRUE(first && last);
    EXPECT_STREQ((*last)["window"]["class"].GetString(), "HomeMenu");
    EXPECT_LE(rssKiB(*last) - rssKiB(*first), 1024)
        << "first " << rssKiB(*first) << " KiB, last " << rssKiB(*last);
}

}  // namespace
