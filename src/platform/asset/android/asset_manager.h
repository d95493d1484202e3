#pragma once
// Our stand-in for the platform asset manager: reads packaged files out of one
// assets folder. Same C names as the platform, only the calls the game uses.

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AAssetManager AAssetManager;
typedef struct AAsset AAsset;

enum {
    AASSET_MODE_UNKNOWN = 0,
    AASSET_MODE_RANDOM = 1,
    AASSET_MODE_STREAMING = 2,
    AASSET_MODE_BUFFER = 3,
};

// Null when the asset does not exist or the name leaves the assets folder.
AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int mode);
// Bytes read, 0 at the end, negative on error.
int AAsset_read(AAsset* asset, void* buf, size_t count);
// New offset from the start, or -1 (the offset stays).
off_t AAsset_seek(AAsset* asset, off_t offset, int whence);
off64_t AAsset_seek64(AAsset* asset, off64_t offset, int whence);
void AAsset_close(AAsset* asset);
off_t AAsset_getLength(AAsset* asset);
off64_t AAsset_getLength64(AAsset* asset);
off_t AAsset_getRemainingLength(AAsset* asset);
off64_t AAsset_getRemainingLength64(AAsset* asset);

#ifdef __cplusplus
}
#endif
