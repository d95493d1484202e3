// The game's sound facade: the blocking load from the app's assets, the
// player's sound switch, stopping by master, and following the app to the
// background and back.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>

#include "platform/asset/asset_folder.h"
#include "platform/opensles/audio_output.h"
#include "sdt_builder.h"
#include "sound/api/dnsound.h"
#include "sound/api/dnsound_system.h"
#include "sound/facade/asset_callbacks.h"
#include "sound/facade/dnsound_manager.h"
#include "sound/facade/sound_switch.h"

using dnsound::DNSound;

namespace {

// Runs the game's sound facade with the engine on its own thread, sending output to a null sink. A
// test hands over an asset manager, for the game's assets or for a folder built from a test table,
// loads a table with the blocking call, then works through the facade and asks DNSound what came
// of it. The facade, its asset manager and the sound switch are shared by the whole process, so
// the fixture's TearDown resets them. No stepped clock is installed, so results that take time are
// polled for with a limit.
class Facade : public ::testing::Test {
protected:
    void SetUp() override {
        audio_out::OutputOptions options;
        options.sink = audio_out::SinkKind::Null;
        options.realTime = false;
        audio_out::setOutputOptions(options);
        dnsound_facade::setSoundSwitch(true);
    }
    void TearDown() override {
        // The engine ends first, because it may still be reading sounds through the asset manager.
        // The facade then lets go of the pointer, and only after that is the manager destroyed.
        DNSoundManager::getInstance()->end();
        DNSoundManager::setAssetManager(nullptr);
        if (assets) verdanell_asset_manager_destroy(assets);
        dnsound_facade::setSoundSwitch(true);
    }
    void useAssets(const std::string& root) {
        // The fixture owns the manager and the facade only gets the pointer. Call this once per
        // test: a second call would overwrite the member, and TearDown destroys only the last one.
        assets = verdanell_asset_manager_create(root.c_str());
        ASSERT_NE(assets, nullptr);
        DNSoundManager::setAssetManager(assets);
    }
    // An assets folder holding one table made by the test, with its sounds.
    std::string makeAssets(const sdt_test::Table& table) {
        // One folder per test: ctest runs tests side by side.
        std::string root = std::string(CAPTURE_DIR) + "/assets_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The results are not checked because the folders may be left from an earlier run. The
        // files in them are opened with "wb" and so written afresh.
        mkdir(root.c_str(), 0755);
        mkdir((root + "/dnsound").c_str(), 0755);
        std::vector<unsigned char> bytes = table.bytes();
        std::FILE* f = std::fopen((root + "/dnsound/table.sdt").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        // Both sounds are copied whatever the table names. A test that wants a missing sound gives
        // its label some other file name.
        for (const char* name : {"tone440.ogg", "blip.ogg"}) {
            std::FILE* in = std::fopen((std::string(SOUND_FIXTURES) + "/" + name).c_str(), "rb");
            std::FILE* out = std::fopen((root + "/dnsound/" + name).c_str(), "wb");
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
            std::fclose(in);
            std::fclose(out);
        }
        return root;
    }

    AAssetManager* assets = nullptr;
};

// Calls done about once per millisecond, up to ms times, and once more after the last sleep so
// that a change during it still counts. Sleeps can overrun, so giving up may take longer than ms
// milliseconds. The condition must bear being called repeatedly.
template <class F>
bool eventually(F done, int ms = 2000) {
    for (int i = 0; i < ms; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace

TEST_F(Facade, LoadsTheGameTableAndHonoursTheSoundSwitch) {
    useAssets(GAME_ASSETS);
    DNSoundManager* sound = DNSoundManager::getInstance();
    ASSERT_TRUE(sound->loadSdtBlock("dnsound/a_sound.sdt"));
    EXPECT_TRUE(sound->isActive());
    EXPECT_TRUE(sound->isLoadingDone());
    EXPECT_EQ(sound->getLabelNum(), 10);
    // No polling is needed: the blocking load returns only when the labels are loaded.
    for (int label = 0; label < 10; ++label) EXPECT_TRUE(DNSound::isLoadedLabel(label));

    dnsound_facade::setSoundSwitch(false);
    EXPECT_EQ(sound->play(3), 0);
    EXPECT_NE(sound->play("popup"), 0);  // the by-name form does not ask the switch
    dnsound_facade::setSoundSwitch(true);
    int handle = sound->play(4);
    EXPECT_NE(handle, 0);
    EXPECT_TRUE(DNSound::isPlaying(handle));
    EXPECT_EQ(sound->stopBGM(), 0);
    EXPECT_EQ(sound->stopSE(), 0);
    EXPECT_EQ(sound->stop(4), 0);

    // A second load reads the table again; the running engine stays.
    EXPECT_TRUE(sound->loadSdtBlock("dnsound/a_sound.sdt"));
    EXPECT_EQ(sound->getLabelNum(), 10);
}

TEST_F(Facade, AnEngineLateToStartLoadsTheSoundsOnceItRuns) {
    useAssets(GAME_ASSETS);
    DNSoundManager* sound = DNSoundManager::getInstance();
    // Limits how long the load waits for the engine to start. The value outlives the test unless
    // it is put back, which is done once the late load has been seen.
    DNSoundManager::setStartWaitMs(50);
    // The sound thread's start waits on this lock, longer than the game does.
    // Held by a thread that takes nothing else, so no lock order is bent.
    std::promise<void> held, release;
    std::thread holder([&] {
        dnsound_sdlib::AudioMutex* tableLock = &dnsound::soundSystem().tableLock;
        dnsound_sdlib::AudioMutexLock(tableLock);
        held.set_value();
        release.get_future().wait();
        dnsound_sdlib::AudioMutexUnlock(tableLock);
    });
    // The load may begin only once the lock is really held; otherwise the engine could start in
    // time and nothing would be late.
    held.get_future().wait();
    ::testing::internal::CaptureStderr();
    const bool loaded = sound->loadSdtBlock("dnsound/a_sound.sdt");
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The lock is let go only after the load has given up. The holder must also be joined before
    // its std::thread object is destroyed, or the program would terminate.
    release.set_value();
    holder.join();
    DNSoundManager::setStartWaitMs(0);
    EXPECT_FALSE(loaded);  // the game goes on
    // One newline means that the late start was reported in exactly one line; the captured text is
    // printed if the count differs.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    ASSERT_TRUE(eventually([&] { return sound->isActive(); }));
    sound->play(1);  // the first request finds it running and queues the load
    EXPECT_TRUE(eventually(
        [&] {
            for (int label = 0; label < 10; ++label) {
                if (!DNSound::isLoadedLabel(label)) return false;
            }
            return sound->isLoadingDone();
        },
        5000));
    sound->play(4);
    EXPECT_TRUE(eventually([&] { return DNSound::isPlayingLabel(4); }));
}

TEST_F(Facade, AMissingTableStartsNothing) {
    useAssets(GAME_ASSETS);
    DNSoundManager* sound = DNSoundManager::getInstance();
    EXPECT_FALSE(sound->init("dnsound/missing.sdt"));
    EXPECT_FALSE(sound->loadSdtBlock("dnsound/missing.sdt"));
    // A path that climbs out of the assets folder is refused just as a missing table is.
    EXPECT_FALSE(sound->loadSdtBlock("../outside.sdt"));
    EXPECT_FALSE(sound->isActive());
    EXPECT_EQ(sound->play(0), 0);
    DNSoundManager::setAssetManager(nullptr);
    EXPECT_FALSE(sound->loadSdtBlock("dnsound/a_sound.sdt"));  // no asset manager yet
}

TEST_F(Facade, ARefusedTableMakesTheLoadFail) {
    sdt_test::Table t;
    t.labels[0].category = "nowhere";
    useAssets(makeAssets(t));
    EXPECT_FALSE(DNSoundManager::getInstance()->loadSdtBlock("dnsound/table.sdt"));
    // A missing table starts nothing, but one that is found and then refused gets as far as the
    // engine, which stays in the failed state until TearDown ends it.
    EXPECT_EQ(DNSound::getSystemStatus(), dnsound::kStatusFailed);
}

TEST_F(Facade, StopBGMWithoutABGMMasterIsAnUnknownName) {
    sdt_test::Table t;
    t.labels[0].file = "missing.ogg";  // a missing sound: loading still completes
    useAssets(makeAssets(t));
    DNSoundManager* sound = DNSoundManager::getInstance();
    ASSERT_TRUE(sound->loadSdtBlock("dnsound/table.sdt"));
    // The test sets no masters, so the builder's own apply. stopBGM looks its master up by name
    // and finds none, while stopSE succeeds.
    EXPECT_EQ(sound->stopBGM(), dnsound::kSoundUnknown);
    EXPECT_EQ(sound->stopSE(), 0);
}

TEST_F(Facade, TheBackgroundPausesALoopAndTheForegroundFadesItBackIn) {
    sdt_test::Table t;
    t.labels[0].loopEnd = -1;
    useAssets(makeAssets(t));
    DNSoundManager* sound = DNSoundManager::getInstance();
    ASSERT_TRUE(sound->loadSdtBlock("dnsound/table.sdt"));
    int handle = sound->play(0);
    // Playing on the sound thread, not only queued.
    ASSERT_TRUE(eventually([&] { return DNSound::isPlayingLabel(0); }));
    sound->suspend();
    EXPECT_EQ(DNSound::getSystemStatus(), dnsound::kStatusSuspended);
    EXPECT_EQ(sound->play(0), dnsound::kSoundNotRunning);
    // The sound fades out over 500 ms and pauses; the thread keeps ticking meanwhile.
    EXPECT_TRUE(eventually(
        [&] {
            return DNSound::getSystemStatus() == dnsound::kStatusSuspended &&
                   DNSound::getInstanceStatus(handle) == 0;
        },
        10));
    // The handle's status reads 0 during the suspension, so it cannot tell when the fade-out is
    // over. The test sleeps 700 ms instead, 200 more than the fade takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    sound->resume();
    EXPECT_EQ(DNSound::getSystemStatus(), dnsound::kStatusRunning);
    // Read straight after resume, when the fade-in has hardly begun: a sound that came back at
    // full volume at once would fail here.
    EXPECT_LT(DNSound::getInstanceVolume(handle), 0.5f);
    // The comparison is exact, so the fade has to land on 1.0 itself and not merely close to it.
    EXPECT_TRUE(eventually([&] { return DNSound::getInstanceVolume(handle) == 1.0f; }, 1500));
    EXPECT_EQ(DNSound::getInstanceStatus(handle), 3);
}

TEST(FacadeAssets, CallbacksReadSeekAndTellLikeAFile) {
    AAssetManager* manager = verdanell_asset_manager_create(SOUND_FIXTURES);
    ASSERT_NE(manager, nullptr);
    dnsound_facade::setAssetManager(manager);
    void* asset = dnsound_facade::assetsOpen("not_vorbis.ogg", "rb");
    ASSERT_NE(asset, nullptr);
    char head[4] = {};
    EXPECT_EQ(dnsound_facade::assetsRead(head, 1, 4, asset), 4u);
    EXPECT_EQ(std::string(head, 4), "this");
    EXPECT_EQ(dnsound_facade::assetsTell(asset), 4);
    // assetsSeek returns the new position, where fseek would return 0, so seeking to the end
    // yields the file's size of 45.
    EXPECT_EQ(dnsound_facade::assetsSeek(asset, 0, SEEK_END), 45);
    EXPECT_EQ(dnsound_facade::assetsRead(head, 1, 4, asset), 0u);
    // A refused seek must leave the position alone, so the next tell still gives 45.
    EXPECT_EQ(dnsound_facade::assetsSeek(asset, -1, SEEK_SET), -1);
    EXPECT_EQ(dnsound_facade::assetsTell(asset), 45);
    EXPECT_EQ(dnsound_facade::assetsClose(asset), 0);
    // The file name is the one opened above, so it is the ".." in the path that gets it refused.
    EXPECT_EQ(dnsound_facade::assetsOpen("../fixtures/not_vorbis.ogg", "rb"), nullptr);
    EXPECT_EQ(dnsound_facade::assetsOpen("missing.ogg", "rb"), nullptr);
    // This test has no fixture to clean up after it, so it clears the shared pointer itself before
    // destroying the manager.
    dnsound_facade::setAssetManager(nullptr);
    verdanell_asset_manager_destroy(manager);
}
