#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "android/java_bridge.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "shell/window_owner.h"

namespace shelltest {

// The game layer as the widgets see it: every call is written down.
class FakeOwner : public WindowOwner {
public:
    int state = kGame;
    bool landscape = false;
    float bar = 128;
    int autoWin = kAutoWinNone;
    Footer* footer = nullptr;
    std::vector<std::string> calls;

    int getCurrState() const override { return state; }
    bool getLandScapeMode() const override { return landscape; }
    float getTargetBarHeight() const override { return bar; }
    void switchState(State s, bool quiet) override {
        log("switchState " + std::to_string(s) + (quiet ? " quiet" : ""));
    }
    void goBack() override { log("goBack"); }
    void restartGame(bool replay) override { log(replay ? "restartGame replay" : "restartGame"); }
    void pause() override { log("pause"); }
    void undo() override { log("undo"); }
    void requestHint(bool) override { log("requestHint"); }
    int getAutoWinMode() const override { return autoWin; }
    void setAutoWinMode(int mode) override {
        autoWin = mode;
        log("setAutoWinMode " + std::to_string(mode));
    }
    void setHintTimer(double) override { log("setHintTimer"); }
    void createYesNoPopup(PopupType type) override { log("createYesNoPopup " + std::to_string(type)); }
    void closePopup() override { log("closePopup"); }
    void resumeClock() override { log("resumeClock"); }
    Footer* getFooter() const override { return footer; }
    void loadTheme(const std::string& theme) override { log("loadTheme " + theme); }
    void loadCards(const std::string& theme) override { log("loadCards " + theme); }
    void loadBG(const std::string& theme) override { log("loadBG " + theme); }
    void challengePushed() override { log("challengePushed"); }
    void checkNews() override { log("checkNews"); }
    std::string getNewsMessage(int lang) const override { return lang == 1 ? "ニュース本文" : "News body"; }
    std::string getNewsLink(int lang) const override {
        return lang == 1 ? "https://news.example/ja" : "https://news.example/en";
    }

private:
    void log(std::string call) { calls.push_back(std::move(call)); }
};

class FakeJavaSide : public bridge::JavaSide {
public:
    std::string lang = "en";
    std::vector<std::string> opened;
    std::string getLang() override { return lang; }
    bool openURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// The built assets (menu sheet, fonts), a running scene of the given size, a
// virtual clock and settings in a fresh folder.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new running scene of this window size (the content scale as the app sets it).
    void screen(float width, float height);
    void language(const std::string& code) { java_->lang = code; }
    engine::Scene* scene() const { return scene_; }
    // Runs n frames of 1/60 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(1.0f / 60);
    }
    // The node's content box in window points.
    static engine::Rect worldBox(const engine::Node* node);

    FakeOwner owner_;
    std::shared_ptr<FakeJavaSide> java_ = std::make_shared<FakeJavaSide>();

private:
    std::string dir_;
    engine::Ref<engine::Scene> scene_;
};

}  // namespace shelltest
