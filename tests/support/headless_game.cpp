/*
 * Configures process-wide objects in place, so a later call points the same files, store, clock
 * and director at new values, while the sound output is set up once.
 */
#include "headless_game.h"

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "platform/asset/asset_folder.h"
#include "platform/opensles/audio_output.h"
#include "records/settings.h"
#include "sound/facade/dnsound_manager.h"

#include <algorithm>

namespace headless {

void prepareGame(const std::string& dataDir, float width, float height) {
    engine::Files::setAssetsRoot(VERDANELL_ASSETS);
    engine::Files::setWritableDir(dataDir);
    engine::KeyValueStore::getInstance().open(dataDir + "/settings.json");
    // Comes after open, since opening a store drops the values it held.
    engine::KeyValueStore::getInstance().setBool("StylePopup", true);
    engine::Clock::useVirtual(kStartMs);
    // The sound engine keeps its output and asset manager for the process.
    static const bool soundReady = [] {
        // The initialiser of a function-local static runs on the first call only.
        audio_out::OutputOptions output;
        output.sink = audio_out::SinkKind::Null;
        audio_out::setOutputOptions(output);
        DNSoundManager::setAssetManager(verdanell_asset_manager_create(VERDANELL_ASSETS));
        return true;
    }();
    (void)soundReady;
    Settings::getInstance()->loadSettings();
    auto& director = engine::Director::getInstance();
    director.setWinSize({width, height});
    // The shorter side spans 640 units: at 1280 x 720 the factor is 640 / 720, about 0.89.
    director.setContentScaleFactor(640.0f / std::min(width, height));
}

}  // namespace headless
