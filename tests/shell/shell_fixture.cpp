/*
 * Gives a shell test its own directory, store, clock, Java side and running scene, and takes them
 * down afterwards. SetUp points the engine at the directory before it opens the store and loads
 * the settings, and only then starts the scene. Tests call screen() again for another shape and
 * compare nodes through worldBox().
 */
#include "shell_fixture.h"

#include "engine/key_value_store.h"
#include "engine/sprite_frame_cache.h"
#include "records/settings.h"

#include <unistd.h>
#include <algorithm>
#include <filesystem>

namespace shelltest {

void ShellTest::SetUp() {
    // The process id and test name keep parallel runs out of each other's files.
    dir_ = (std::filesystem::temp_directory_path() /
            ("verdanell-shell-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Files::setAssetsRoot(VERDANELL_ASSETS);
    engine::Files::setWritableDir(dir_);
    engine::KeyValueStore::getInstance().open(dir_ + "/settings.json");
    engine::Clock::useVirtual(1767268800000.0);
    bridge::install(java_);
    Settings::getInstance()->loadSettings();
    screen(720, 1280);
    engine::SpriteFrameCache::getInstance().addSheet("menu.plist", "menu.png");
}

void ShellTest::TearDown() {
    engine::Director::getInstance().end();
    scene_ = nullptr;
    bridge::install(nullptr);
    engine::Clock::useWall();
    std::filesystem::remove_all(dir_);
}

void ShellTest::screen(float width, float height) {
    auto& director = engine::Director::getInstance();
    // Ends the running scene before the size changes, so nodes from before the call are no longer
    // on show.
    director.end();
    director.setWinSize({width, height});
    // Depends on the shorter side only: 640 / 720 = 0.89 both upright and sideways.
    director.setContentScaleFactor(640.0f / std::min(width, height));
    owner_.landscape = height < width;
    owner_.bar = height / 10;
    scene_ = engine::Scene::create();
    director.runWithScene(scene_);
}

engine::Rect ShellTest::worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0}),
                       b = node->convertToWorldSpace({size.width, size.height});
    // A negative scale swaps the corners; min and abs keep the box upright.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace shelltest
