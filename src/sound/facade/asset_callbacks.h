#pragma once
// File callbacks that read the table and the sounds out of the app's package
// through the platform asset manager; an asset plays the role of a file.

#include <cstddef>
#include <cstdint>

#include "sound/common/dnsound_types.h"

struct AAssetManager;

namespace dnsound_facade {

void setAssetManager(AAssetManager* manager);

void* assetsOpen(const char* path, const char* mode);
std::size_t assetsRead(void* buffer, std::size_t size, std::size_t count, void* asset);
int assetsSeek(void* asset, std::int64_t offset, int whence);
int assetsClose(void* asset);
long assetsTell(void* asset);

// Reads the asset at `path` whole into a new block at info.data (the caller
// frees it with delete[]); false when it cannot be read.
bool setTableData(dnsound::_stDNSoundTableInfo_& info, const char* path);

}  // namespace dnsound_facade
