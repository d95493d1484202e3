/*
 * Gives an engine test a director that already runs an empty scene, isolated from earlier tests in
 * the same process. SetUp ends the shared director before configuring it, then clears the caches
 * and points the assets root at the new folder. Derived fixtures call this SetUp before their own
 * work and this TearDown after it. Tests add assets with writeFile and advance time with frames,
 * which steps the director without waiting for a clock.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"

namespace enginetest {

// A fresh director, caches and an empty assets folder per test. The content
// scale is 0.5 so that one texture pixel is one point.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director& d = engine::Director::getInstance();
        d.end();
        d.setWinSize({200, 100});
        d.setContentScaleFactor(0.5f);
        d.startAnimation();
        engine::SpriteFrameCache::getInstance().clear();
        engine::TextureCache::getInstance().clear();
        engine::clearFontCaches();
        // Process id and test name keep test processes running side by side out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("verdanell_engine_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Files::setAssetsRoot(dir_.string());
        scene_ = engine::Scene::create();
        d.runWithScene(scene_);
    }
    void TearDown() override {
        engine::Director::getInstance().end();
        scene_ = nullptr;
        std::filesystem::remove_all(dir_);
    }

    std::string writeFile(const std::string& name, const std::string& content) {
        const auto p = dir_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }

    // Runs n frames of dt seconds.
    static void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(dt);
    }

    std::filesystem::path dir_;
    engine::Ref<engine::Scene> scene_;
};

}  // namespace enginetest
