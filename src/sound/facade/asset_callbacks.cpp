/*
 * Wraps the asset manager's calls in file-style functions for the engine and uses the same
 * functions to load the table whole. setAssetManager must have run first: until then every open
 * gives null, and setTableData returns false.
 */
#include "sound/facade/asset_callbacks.h"

#include <atomic>
#include <cstdint>
#include <cstdio>

#include <android/asset_manager.h>

namespace dnsound_facade {

namespace {

std::atomic<AAssetManager*> assetManager{nullptr};

}  // namespace

void setAssetManager(AAssetManager* manager) { assetManager.store(manager); }

void* assetsOpen(const char* path, const char* /*mode*/) {
    AAssetManager* manager = assetManager.load();
    return manager ? AAssetManager_open(manager, path, AASSET_MODE_UNKNOWN) : nullptr;
}

std::size_t assetsRead(void* buffer, std::size_t size, std::size_t count, void* asset) {
    // The result counts bytes, and an error (negative) becomes 0, the same as end of file.
    int got = AAsset_read(static_cast<AAsset*>(asset), buffer, size * count);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

int assetsSeek(void* asset, std::int64_t offset, int whence) {
    return static_cast<int>(
        AAsset_seek(static_cast<AAsset*>(asset), static_cast<std::int32_t>(offset), whence));
}

int assetsClose(void* asset) {
    AAsset_close(static_cast<AAsset*>(asset));
    return 0;
}

long assetsTell(void* asset) {
    auto* a = static_cast<AAsset*>(asset);
    return static_cast<long>(AAsset_getLength(a) - AAsset_getRemainingLength(a));
}

bool setTableData(dnsound::_stDNSoundTableInfo_& info, const char* path) {
    void* asset = assetsOpen(path, "rb");
    if (!asset) return false;
    // Seeking to the end leaves nothing remaining, so tell gives the full length: for 1000 bytes,
    // 1000 - 0. The second seek rewinds for the read.
    assetsSeek(asset, 0, SEEK_END);
    long size = assetsTell(asset);
    assetsSeek(asset, 0, SEEK_SET);
    if (size <= 0 || size > 0x7fffffff) {
        assetsClose(asset);
        return false;
    }
    auto* data = new unsigned char[static_cast<std::size_t>(size)];
    std::size_t got = assetsRead(data, 1, static_cast<std::size_t>(size), asset);
    assetsClose(asset);
    if (got != static_cast<std::size_t>(size)) {
        delete[] data;  // a short read would hand the engine half a table
        return false;
    }
    // `info` is written only here, so after false there is no new block to free.
    info.data = data;
    info.size = static_cast<int>(size);
    return true;
}

}  // namespace dnsound_facade
