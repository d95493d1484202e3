// Texts and empty-pile places read against what is drawn behind them, in
// every theme, both orientations and both languages: measured from the
// pixels the game renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/png_decode.h"
#include "game_run.h"

namespace {

constexpr double kLeastContrast = 4.5;
const char* const kThemes[] = {"classic", "modern", "fantasy", "halloween", "christmas", "snp3"};

struct Picture {
    int width = 0, height = 0;
    std::vector<double> luminance;  // relative luminance of each pixel, rows top to bottom
    double at(int x, int y) const { return luminance[static_cast<std::size_t>(y) * width + x]; }
    std::vector<std::uint32_t> argb;
};

double channel(std::uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::optional<Picture> readPng(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string error;
    auto image = engine::sdl::decodePng(f, {}, error);
    std::fclose(f);
    if (!image) return std::nullopt;
    Picture p;
    p.width = image->width();
    p.height = image->height();
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t px = image->row(y)[x];  // opaque screenshot: premultiplied is plain
            p.argb.push_back(px);
            p.luminance.push_back(0.2126 * channel((px >> 16) & 255) + 0.7152 * channel((px >> 8) & 255) +
                                  0.0722 * channel(px & 255));
        }
    return p;
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double percentile(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(share * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

struct Box {
    int x0, y0, x1, y1;
};

// Light text that is in `shown` and not in `bare`, within the box: its
// brightest pixels against the pixels right around them. Without an outline
// or backing those are the backdrop itself. Nullopt when no text is there.
std::optional<double> textContrast(const Picture& shown, const Picture& bare, Box box) {
    std::vector<char> ink(shown.luminance.size(), 0);
    std::vector<double> inkLuminance;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const std::uint32_t a = shown.argb[static_cast<std::size_t>(y) * shown.width + x];
            const std::uint32_t b = bare.argb[static_cast<std::size_t>(y) * bare.width + x];
            int diff = 0;
            for (int s : {0, 8, 16})
                diff = std::max(
                    diff, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
            if (diff > 24) {
                ink[static_cast<std::size_t>(y) * shown.width + x] = 1;
                inkLuminance.push_back(shown.at(x, y));
            }
        }
    if (inkLuminance.size() < 20) return std::nullopt;
    // The text's own pixels: white ones where the text drew, or next to where
    // it drew (white on snow hardly changes a pixel).
    auto white = [&](int x, int y) {
        const std::uint32_t px = shown.argb[static_cast<std::size_t>(y) * shown.width + x];
        return std::min({(px >> 16) & 255u, (px >> 8) & 255u, px & 255u}) >= 240;
    };
    auto nearInk = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (ink[static_cast<std::size_t>(y + dy) * shown.width + x + dx]) return true;
        return false;
    };
    std::vector<double> around;
    double text = 0;
    int cores = 0;
    for (int y = box.y0 + 3; y < box.y1 - 3; ++y)
        for (int x = box.x0 + 3; x < box.x1 - 3; ++x) {
            if (!white(x, y) || !nearInk(x, y)) continue;
            text += shown.at(x, y);
            ++cores;
            // What is behind: the backdrop where the text left it alone, or
            // an outline or backing that darkened it; not the text's own soft edges.
            for (auto [dx, dy] : {std::pair{3, 0}, {-3, 0}, {0, 3}, {0, -3}}) {
                const int nx = x + dx, ny = y + dy;
                if (white(nx, ny)) continue;
                const bool drawn = ink[static_cast<std::size_t>(ny) * shown.width + nx];
                if (!drawn || shown.at(nx, ny) < bare.at(nx, ny)) around.push_back(shown.at(nx, ny));
            }
        }
    if (cores == 0 || around.empty()) return std::nullopt;
    // The brighter side of what surrounds the glyphs: a glyph edge over snow shows there.
    return contrast(text / cores, percentile(around, 0.75));
}

class ContrastTest : public ::testing::Test {
protected:
    GameFixture f;

    void settings(const std::string& theme, const std::string& extra) const {
        // A fresh folder: no deal of the run before reopens paused.
        std::filesystem::remove_all(f.dataDir());
        std::filesystem::create_directories(f.dataDir());
        std::ofstream(f.dataDir() + "/settings.json")
            << "{\"StylePopup\": true, \"CARD_THEME\": \"" << theme << "\", \"BG_THEME\": \"" << theme << "\""
            << extra << "}";
    }
    // Runs the script at the size and language; the pictures it took, by name.
    std::vector<Picture> shots(const std::string& size, const std::string& lang, const std::string& body,
                               const std::vector<std::string>& names) const {
        auto script = f.script("s.txt", body);
        auto run = f.run({"--fixed-step", "16", "--size", size, "--lang", lang, "--script", script,
                          "--dump-state", f.path("dump.json")});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<Picture> out;
        for (const std::string& n : names) {
            auto p = readPng(f.path(n));
            EXPECT_TRUE(p) << n;
            out.push_back(p ? *p : Picture{});
        }
        return out;
    }
};

class ThemeContrastTest : public ContrastTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThemeContrastTest, CaptionsHeaderTextsAndEmptyPlacesRead) {
    const char* theme = GetParam();
    for (const char* size : {"720x1280", "1280x720"})
        for (const char* lang : {"en", "ja"}) {
            SCOPED_TRACE(std::string(theme) + " " + size + " " + lang);
            int w = 0, h = 0;
            std::sscanf(size, "%dx%d", &w, &h);
            const int bar = h / 10;

            // The home footer's captions, seen and then faded away.
            settings(theme, "");
            auto home = shots(size, lang,
                              "frames 3\nscreenshot " + f.path("cap.png") + "\ndump " + f.path("home.json") +
                                  "\nwait 4000\nframes 3\nscreenshot " + f.path("bare.png") + "\n",
                              {"cap.png", "bare.png"});
            if (home[0].width != w || home[1].width != w) continue;
            auto homeDump = f.readJson("home.json");
            ASSERT_TRUE(homeDump);
            const auto& captions = (*homeDump)["footer"]["captions"];
            ASSERT_EQ(captions.Size(), 3u);
            for (const auto& c : captions.GetArray()) {
                const int pad = 4;
                const Box box{
                    std::max(2, static_cast<int>(c["x"].GetDouble()) - pad),
                    std::max(2, static_cast<int>(c["y"].GetDouble()) - pad),
                    std::min(w - 2, static_cast<int>(c["x"].GetDouble() + c["w"].GetDouble()) + pad),
                    std::min(h - 2, static_cast<int>(c["y"].GetDouble() + c["h"].GetDouble()) + pad)};
                auto measured = textContrast(home[0], home[1], box);
                ASSERT_TRUE(measured) << "no caption drawn for " << c["text"].GetString();
                EXPECT_GE(*measured, kLeastContrast) << "footer caption " << c["text"].GetString();
            }

            // The header's texts in play, against the same table with them all blank.
            const std::string deal = "tapitem startPushed\nsettle\nscreenshot " + f.path("table.png") + "\n";
            settings(theme, "");
            auto table = shots(size, lang, deal, {"table.png"});
            settings(theme,
                     ", \"SCORE_TYPE\": 2, \"NEXTSCORE_TYPE\": 2, \"TIMER_ON\": false, \"MOVES_ON\": false");
            auto blank = shots(size, lang, deal, {"table.png"});
            if (table[0].width != w || blank[0].width != w) continue;
            auto header = textContrast(table[0], blank[0], {2, 2, w - 2, bar});
            ASSERT_TRUE(header) << "no header text found";
            EXPECT_GE(*header, kLeastContrast) << "header";

            // Each empty foundation (none is filled right after the deal): its
            // mark against the place's fill, which no backdrop may show through.
            auto dump = f.readJson("dump.json");
            ASSERT_TRUE(dump);
            const auto& layout = (*dump)["layout"];
            const double cw = layout["cardWidth"].GetDouble(), ch = layout["cardHeight"].GetDouble();
            for (const auto& place : layout["foundations"].GetArray()) {
                const double cx = place["x"].GetDouble(), cy = h - place["y"].GetDouble();
                std::vector<double> inside;
                for (int y = static_cast<int>(cy - ch * 0.4); y < static_cast<int>(cy + ch * 0.4); ++y)
                    for (int x = static_cast<int>(cx - cw * 0.4); x < static_cast<int>(cx + cw * 0.4); ++x)
                        if (x >= 0 && y >= 0 && x < w && y < h) inside.push_back(table[0].at(x, y));
                ASSERT_FALSE(inside.empty());
                std::sort(inside.begin(), inside.end());
                double mark = 0;
                const std::size_t top = std::max<std::size_t>(1, inside.size() * 3 / 100);
                for (std::size_t i = inside.size() - top; i < inside.size(); ++i) mark += inside[i];
                mark /= static_cast<double>(top);
                EXPECT_GE(contrast(mark, inside[inside.size() * 80 / 100]), kLeastContrast)
                    << "foundation at " << cx << "," << cy;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeContrastTest, ::testing::ValuesIn(kThemes));

}  // namespace
