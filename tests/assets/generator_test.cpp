// The generator: the same bytes on every run, clear failures, and a packer that never overlaps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "packer.h"
#include "sprite_sheet.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so callers that compare contents check
// first that the file exists. Binary mode keeps every byte as stored.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Returns the exit code, or -1 when the shell did not exit normally, which matches none of the
// codes the tests expect. The arguments go into the shell command as they stand.
int runGenerator(const std::string& args) {
    const std::string cmd = std::string(VERDANELL_TEST_ASSETGEN) + " --recipes " + VERDANELL_TEST_RECIPES +
                            " " + args + " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Generator, WritesTheSameBytesAsTheBuildOnEveryRun) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const fs::path out = fs::temp_directory_path() / ("verdanell-assetgen-test-" + std::to_string(getpid()));
    fs::remove_all(out);
    ASSERT_EQ(runGenerator("--out " + out.string() +
                           " --only cards_modern --only font_gentium --only bg_snp3 --jobs 2"),
              0);
    const char* files[] = {"cards_modern.png",     "cards_modern.plist",  "cardthumb_modern.png",
                           "fonts/gentium.fnt",    "fonts/gentium_0.png", "bg_snp3.png",
                           "bg_snp3Landscape.png", "bgthumb_snp3.png"};
    for (const char* f : files) {
        // Existence comes first because two missing files would both read as empty and compare
        // equal.
        ASSERT_TRUE(fs::exists(out / f)) << f;
        EXPECT_EQ(slurp(out / f), slurp(fs::path(VERDANELL_TEST_ASSETS_DIR) / f))
            << f << " differs from the build's";
    }
    fs::remove_all(out);
}

TEST(Generator, RefusesUnknownJobsAndBrokenRecipes) {
    EXPECT_EQ(runGenerator("--out /tmp --only no_such_job"), 2);
    const fs::path bad = fs::temp_directory_path() / ("verdanell-bad-recipes-" + std::to_string(getpid()));
    fs::remove_all(bad);
    // The recipes are damaged only in a copy, since other tests read the shared directory.
    fs::copy(VERDANELL_TEST_RECIPES, bad, fs::copy_options::recursive);
    std::string themes = slurp(bad / "themes.json");
    const auto at = themes.find("\"red\": \"#c8102e\"");
    ASSERT_NE(at, std::string::npos);
    // 16 is the length of the whole text "red": "#c8102e", quotes included, so the replacement
    // drops just the # and leaves valid JSON.
    themes.replace(at, 16, "\"red\": \"c8102e\"");  // not a #rrggbb colour
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // generator starts.
    std::ofstream(bad / "themes.json") << themes;
    // runGenerator does not fit here: this run needs the damaged recipes and keeps its output in a
    // log.
    const std::string cmd = std::string(VERDANELL_TEST_ASSETGEN) + " --recipes " + bad.string() + " --out " +
                            (bad / "out").string() + " > " + (bad / "log").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(slurp(bad / "log").find("themes.classic.card.red"), std::string::npos) << slurp(bad / "log");
    EXPECT_FALSE(fs::exists(bad / "out" / "cards_classic.png"));
    fs::remove_all(bad);
}

TEST(Packer, PlacesEveryRectInsideWithoutOverlap) {
    // The fixed seed gives the same rectangles on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<assetgen::PackRect> sizes;
        // Rounds grow from 5 to 81 rectangles with sides from 4 to 183. Even 81 of the largest
        // cover about 2.7 of the 4.2 million pixels in a 2048 square.
        const int n = 5 + round * 4;
        for (int i = 0; i < n; ++i)
            sizes.push_back({0, 0, 4 + static_cast<int>(rng() % 180), 4 + static_cast<int>(rng() % 180)});
        const int pad = 2;
        const auto r = assetgen::packRects(sizes, pad, 2048);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.places.size(), sizes.size());
        for (size_t i = 0; i < sizes.size(); ++i) {
            const auto& a = r.places[i];
            // Places must come back in input order and unrotated, or these sizes would differ.
            EXPECT_EQ(a.w, sizes[i].w);
            EXPECT_EQ(a.h, sizes[i].h);
            EXPECT_GE(a.x, pad);
            EXPECT_GE(a.y, pad);
            EXPECT_LE(a.x + a.w + pad, r.width);
            EXPECT_LE(a.y + a.h + pad, r.height);
            for (size_t j = i + 1; j < sizes.size(); ++j) {
                const auto& b = r.places[j];
                // Padding apart, so filtering never mixes neighbours.
                const bool apart = a.x + a.w + pad <= b.x || b.x + b.w + pad <= a.x ||
                                   a.y + a.h + pad <= b.y || b.y + b.h + pad <= a.y;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    }
}

TEST(Packer, ReportsSheetsThatCannotFit) {
    // Two 1000-wide squares fit side by side with padding (2006 of 2048), and two such rows fit in
    // height, so the fifth square has no room.
    std::vector<assetgen::PackRect> sizes(5, {0, 0, 1000, 1000});
    EXPECT_FALSE(assetgen::packRects(sizes, 2, 2048).ok);
    std::map<std::string, assetgen::PackRect> named = {{"huge", {0, 0, 3000, 10}}};
    assetgen::SheetLayout layout;
    std::string error;
    EXPECT_FALSE(assetgen::layoutSheet(named, 2048, layout, error));
    EXPECT_NE(error.find("2048"), std::string::npos);
}
