// verdanell-assetgen: draws every sprite sheet, backdrop, thumbnail and font of the game from
// the recipes in assets/art into the build's assets folder.
//
//   verdanell-assetgen --recipes DIR --out DIR [--only NAME]... [--jobs N] [--stamp FILE]
//
// Output is the same bytes on every run: nothing depends on time, locale or the installed font set.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app_icon.h"
#include "backdrops.h"
#include "bitmap_font.h"
#include "card_sheet.h"
#include "menu_sheet.h"
#include "recipe.h"
#include "sprite_sheet.h"
#include "svg_shapes.h"
#include "text.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// One unit of work for the pool. The name is what --only and --list use; run returns false on
// failure and leaves the reason in its string argument.
struct Job {
    std::string name;
    std::function<bool(std::string&)> run;
};

// The lambdas hold references to r and to elements inside it, so r must outlive the jobs and its
// theme and font lists must not change once this has run. The paths are copied. A theme named
// "classic" gives the jobs "cards_classic" and "bg_classic".
std::vector<Job> makeJobs(const Recipes& r, const std::string& recipes, const std::string& out) {
    std::vector<Job> jobs;
    for (const Theme& t : r.themes) {
        jobs.push_back(
            {"cards_" + t.name, [&r, &t, out](std::string& e) { return buildCardSheet(r, t, out, e); }});
        jobs.push_back(
            {"bg_" + t.name, [&r, &t, out](std::string& e) { return buildBackdrops(r, t, out, e); }});
    }
    jobs.push_back({"menu", [&r, out](std::string& e) { return buildMenuSheets(r, out, e); }});
    jobs.push_back({"menu_files", [&r, out](std::string& e) { return buildMenuFiles(r, out, e); }});
    for (const BitmapFontRecipe& f : r.bitmapFonts)
        jobs.push_back(
            {"font_" + f.name, [&f, out](std::string& e) { return buildBitmapFont(f, out + "/fonts", e); }});
    jobs.push_back(
        {"ttf", [&r, out](std::string& e) { return copyTrueTypeFonts(r.ttf, out + "/fonts", e); }});
    jobs.push_back({"icon", [recipes, out](std::string& e) { return buildAppIcon(recipes, out, e); }});
    return jobs;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: verdanell-assetgen --recipes DIR --out DIR [--only JOB]... [--jobs N] [--stamp FILE]\n");
    // Exit code 2 means a bad command line; 1 means the work itself failed.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string recipes, out, stamp;
    std::vector<std::string> only;
    // hardware_concurrency may return 0 when the count is unknown, so the result is held between 1
    // and 8. Only --jobs can go above 8.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances i past the argument so the loop does not read it as an option. An option at the
        // very end yields an empty string.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--recipes")
            recipes = value();
        else if (a == "--out")
            out = value();
        else if (a == "--only")
            only.push_back(value());
        else if (a == "--stamp")
            stamp = value();
        else if (a == "--jobs")
            threads = std::max(1, std::atoi(value().c_str()));
        else if (a == "--list")
            list = true;
        else
            return usage();
    }
    // --list writes nothing, so it can do without --out, but the recipes are still needed to name
    // the jobs.
    if (recipes.empty() || (out.empty() && !list)) return usage();

    Recipes r;
    std::string error;
    // The loaders run left to right and stop at the first failure, so error holds that loader's
    // message.
    if (!loadRecipes(recipes, r, error) || !loadSvgSources(recipes + "/svg", error) ||
        !initFonts(r.drawingFonts, error)) {
        std::fprintf(stderr, "verdanell-assetgen: %s\n", error.c_str());
        return 1;
    }
    std::vector<Job> jobs = makeJobs(r, recipes, out);
    if (list) {
        for (const auto& j : jobs) std::printf("%s\n", j.name.c_str());
        return 0;
    }
    if (!only.empty()) {
        std::erase_if(
            jobs, [&](const Job& j) { return std::find(only.begin(), only.end(), j.name) == only.end(); });
        // A name that matches no job leaves fewer jobs than names: "--only menu --only foo" keeps
        // one job for two names.
        if (jobs.size() != only.size()) {
            std::fprintf(stderr, "verdanell-assetgen: unknown job in --only (see --list)\n");
            return 2;
        }
    }
    std::error_code ec;
    // Creates the output folder and its fonts subfolder in one call; folders that already exist
    // are not an error.
    fs::create_directories(out + "/fonts", ec);
    if (ec) {
        std::fprintf(stderr, "verdanell-assetgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }

    // Jobs write disjoint files, so they can run side by side; the order of output never matters.
    std::atomic<size_t> next{0};
    // Guards failures only; the job index is atomic and needs no lock.
    std::mutex reportMutex;
    std::vector<std::string> failures;
    auto worker = [&]() {
        // Each next++ hands out an index once, and a worker ends when it draws one past the list.
        // A failed job does not stop the others.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            std::string e;
            if (!jobs[i].run(e)) {
                std::lock_guard lock(reportMutex);
                failures.push_back(jobs[i].name + ": " + e);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<size_t>(threads, jobs.size()); ++t) pool.emplace_back(worker);
    // After the joins no worker is left, so failures can be read without the lock.
    for (auto& t : pool) t.join();

    if (!failures.empty()) {
        // Jobs finish in varying order; sorting keeps the messages in the same order.
        std::sort(failures.begin(), failures.end());
        for (const auto& f : failures) std::fprintf(stderr, "verdanell-assetgen: %s\n", f.c_str());
        return 1;
    }
    // Written last, so it is reached only when the selected jobs have all succeeded.
    if (!stamp.empty() && !writeTextFile(stamp, "ok\n")) {
        std::fprintf(stderr, "verdanell-assetgen: cannot write %s\n", stamp.c_str());
        return 1;
    }
    return 0;
}
