#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "android/java_bridge.h"
#include "engine/engine.h"
#include "records/header.h"
#include "records/settings.h"

namespace headertest {

// The parts of the game layer the header asks for.
class FakeOwner : public HeaderOwner {
public:
    int state = 1;
    bool landscape = true;
    float bar = 60;
    int saves = 0;
    int getCurrState() const override { return state; }
    bool getLandScapeMode() const override { return landscape; }
    float getTargetBarHeight() const override { return bar; }
    void saveGame() override { ++saves; }
};

class FakeJavaSide : public bridge::JavaSide {
public:
    std::string lang = "en";
    std::string getLang() override { return lang; }
};

// Glyph metrics of the stand-in bitmap fonts: every glyph 10 points wide,
// lines 30 points high (content scale 0.5, so a font pixel is a point).
constexpr float kGlyph = 10;
constexpr float kLine = 30;

// A fresh director and scene, a virtual clock, default settings, a writable
// folder and an assets folder with the fonts under the names the game uses:
// DejaVu Sans for both TrueType fonts, and bitmap fonts of fixed-width glyphs
// so that positions can be checked exactly.
class HeaderTest : public ::testing::Test {
protected:
    static constexpr double kStart = 1'700'000'000'000.0;

    void SetUp() override {
        engine::Director& d = engine::Director::getInstance();
        d.end();
        d.setWinSize({800, 600});
        d.setContentScaleFactor(0.5f);
        d.startAnimation();
        engine::TextureCache::getInstance().clear();
        engine::clearFontCaches();
        engine::Clock::useVirtual(kStart);

        dir_ = std::filesystem::temp_directory_path() /
               ("verdanell_header_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets" / "fonts");
        writeFonts(dir_ / "assets" / "fonts");
        engine::Files::setAssetsRoot((dir_ / "assets").string());
        engine::Files::setWritableDir((dir_ / "data").string());

        java_->lang = "en";
        bridge::install(java_);
        Settings* s = Settings::getInstance();
        s->setScoring(0);
        s->setCumulative(false);
        s->setWinnings(0);
        s->setTimerOn(true);
        s->setMovesOn(true);
        s->setWinnable(false);
        s->setNumCardsFlipped(1);

        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
    }

    void TearDown() override {
        engine::Director::getInstance().end();
        scene_ = nullptr;
        bridge::install(nullptr);
        engine::Clock::useWall();
        std::filesystem::remove_all(dir_);
    }

    // A header in the running scene, as the game layer holds it.
    engine::Ref<Header> makeHeader() {
        engine::Ref<Header> h = Header::create(&owner_);
        scene_->addChild(h, 999);
        return h;
    }

    // n frames of the game loop, the clock moving with them; the header's
    // update runs as the game layer runs it.
    static void frames(Header* h, int n, double ms = 1000.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            engine::Clock::advance(ms);
            h->update(static_cast<float>(ms / 1000.0));
            engine::Director::getInstance().step(static_cast<float>(ms / 1000.0));
        }
    }
    // Moves the clock to `ms` after the start and runs one frame there.
    static void frameAt(Header* h, double ms) {
        engine::Clock::advance(kStart + ms - engine::Clock::nowMs());
        h->update(0);
    }

    static std::string textOf(const engine::Label* l) { return l->getString(); }

    FakeOwner owner_;
    std::shared_ptr<FakeJavaSide> java_ = std::make_shared<FakeJavaSide>();
    std::filesystem::path dir_;
    engine::Ref<engine::Scene> scene_;

private:
    static void writeFonts(const std::filesystem::path& fonts) {
        const std::filesystem::path ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::filesystem::copy_file(ttf, fonts / "GenBasR.ttf");
        std::filesystem::copy_file(ttf, fonts / "MTLmr3m.ttf");
        writeBitmapFont(fonts, "gentium");
        writeBitmapFont(fonts, "marugothic");
    }

    static void writeBitmapFont(const std::filesystem::path& fonts, const std::string& name) {
        std::ofstream fnt(fonts / (name + ".fnt"));
        fnt << "info face=\"stand-in\" size=30\n"
            << "common lineHeight=" << kLine << " base=24 scaleW=1 scaleH=1 pages=1\n"
            << "page id=0 file=\"" << name << "_0.png\"\n";
        auto glyph = [&](char32_t cp) {
            fnt << "char id=" << static_cast<unsigned>(cp)
                << " x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=" << kGlyph << " page=0\n";
        };
        for (char32_t c = 32; c < 127; ++c) glyph(c);
        for (char32_t c : std::u32string(U"スコアタイム手数")) glyph(c);
        static const unsigned char png[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
            0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
            0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03, 0xfd, 0xfb, 0x5e, 0x6b, 0x2b,
            0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        std::ofstream(fonts / (name + "_0.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
    }
};

}  // namespace headertest
