/*
 * Forwards the game's sound calls to the static DNSound interface and adds what a game start
 * needs: reading the table through the asset callbacks and waiting a bounded time for the engine
 * and its sounds. loadSdtBlock runs init, waits for the engine to settle, then queues the loading
 * and waits again. If the first wait runs out, loadOwed carries the loading over to a later play
 * call, and end() cancels it.
 */
#include "sound/facade/dnsound_manager.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "sound/api/dnsound.h"
#include "sound/facade/asset_callbacks.h"
#include "sound/facade/sound_switch.h"

using dnsound::DNSound;

namespace {

// Polls `done` every millisecond until it holds or `timeoutMs` has passed.
template <class Done>
bool waitFor(Done done, int timeoutMs) {
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::atomic<int> startWaitMs{DNSoundManager::kStartWaitMs};

// Set when loadSdtBlock gave up on an engine that was still starting: the
// game went on without waiting, and its sounds are queued for loading at the
// first request that finds the engine running.
std::atomic<bool> loadOwed{false};

// Pays the debt at most once: when several threads see a running engine, the exchange lets one of
// them call loadAll. An engine that failed drops the debt, while one still starting keeps it for
// the next play.
void loadIfOwed() {
    if (!loadOwed.load(std::memory_order_acquire)) return;
    const int status = DNSound::getSystemStatus();
    if (status == dnsound::kStatusFailed) loadOwed.store(false);
    if (status != dnsound::kStatusRunning || !loadOwed.exchange(false)) return;
    if (DNSound::loadAll() != dnsound::kSoundOk) loadOwed.store(true);  // try again next time
}

}  // namespace

DNSoundManager* DNSoundManager::getInstance() {
    static DNSoundManager instance;  // thread-safe initialisation
    return &instance;
}

void DNSoundManager::setAssetManager(AAssetManager* manager) { dnsound_facade::setAssetManager(manager); }

bool DNSoundManager::init(const char* path) {
    dnsound::_stDNSoundTableInfo_ info{0, nullptr, nullptr, 0, "dnsound/"};
    if (!dnsound_facade::setTableData(info, path)) return false;
    dnsound::_stDNSoundCallbackStruct_ callbacks{dnsound_facade::assetsOpen,
                                                 dnsound_facade::assetsRead,
                                                 dnsound_facade::assetsSeek,
                                                 dnsound_facade::assetsClose,
                                                 dnsound_facade::assetsTell,
                                                 nullptr,
                                                 nullptr,
                                                 nullptr};
    // The result of start is not passed on: true from init means the table was read, not that the
    // engine runs. Callers learn that from the status, as loadSdtBlock does.
    DNSound::start(&info, &callbacks, -1);  // copies the table; a second start is refused
    delete[] info.data;
    return true;
}

bool DNSoundManager::isActive() { return DNSound::getSystemStatus() == dnsound::kStatusRunning; }
int DNSoundManager::loadAll() { return DNSound::loadAll(); }
int DNSoundManager::getNumLoading() { return DNSound::getLoadWaitLabelNum(); }
bool DNSoundManager::isLoadingDone() { return DNSound::getLoadWaitLabelNum() == 0; }

void DNSoundManager::setStartWaitMs(int ms) { startWaitMs.store(ms > 0 ? ms : kStartWaitMs); }

int DNSoundManager::play(int index) {
    // Comes before the switch test, so owed sounds get queued even while the player has sound off.
    loadIfOwed();
    if (!dnsound_facade::soundSwitchOn()) return 0;
    return DNSound::play(index, nullptr);
}

int DNSoundManager::play(const char* name) {
    loadIfOwed();
    return DNSound::play(DNSound::getLabelID(name), nullptr);
}

int DNSoundManager::end() {
    // Without this, a debt from the ended engine would trigger a loadAll on the next one.
    loadOwed.store(false);
    return DNSound::end();
}
void DNSoundManager::suspend() { DNSound::suspend(); }
void DNSoundManager::resume() { DNSound::resume(); }
int DNSoundManager::stop(int label) { return DNSound::stopLabel(label, nullptr); }
int DNSoundManager::stopBGM() { return DNSound::stopMaster("BGM", nullptr); }
int DNSoundManager::stopSE() { return DNSound::stopMaster("SE", nullptr); }
int DNSoundManager::getLabelNum() { return DNSound::getLabelNum(); }

bool DNSoundManager::loadSdtBlock(const char* path) {
    if (!init(path)) return false;
    // Bounded, so a sound thread that never gets ready cannot hold the game's start.
    const int waitMs = startWaitMs.load();
    // A failed start also ends the wait, so the game does not sit out the full time for an engine
    // that cannot run; the status is read again below to tell the two apart.
    bool ready = waitFor(
        [] {
            int status = DNSound::getSystemStatus();
            return status == dnsound::kStatusRunning || status == dnsound::kStatusFailed;
        },
        waitMs);
    if (!ready) {
        loadOwed.store(true, std::memory_order_release);
        DNSound::DebugLog("sound engine not ready after %d ms; its sounds load once it runs", waitMs);
        return false;
    }
    if (DNSound::getSystemStatus() != dnsound::kStatusRunning) return false;
    loadAll();
    // Running out of time here leaves no debt, because loadAll has already been called. With the
    // default limits the two waits together last about 15 seconds at most.
    if (!waitFor([this] { return isLoadingDone(); }, kLoadWaitMs)) {
        DNSound::DebugLog("sounds still loading after %d ms", kLoadWaitMs);
        return false;
    }
    return true;
}
