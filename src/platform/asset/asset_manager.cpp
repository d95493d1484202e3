/*
 * Serves assets as ordinary files below one root folder. The manager only stores the folder's
 * path; opening joins it with a checked relative name and returns an asset that owns its FILE.
 * Reads and seeks keep the asset's position in step with the FILE, and the remaining length
 * follows from it. An asset holds nothing of its manager, so each has to be closed on its own.
 */
#include "platform/asset/asset_folder.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

struct AAssetManager {
    std::string root;  // ends with '/'
};

struct AAsset {
    std::FILE* file = nullptr;
    // Taken once at opening; reads and seeks stay within it even if the file grows later.
    off64_t length = 0;
    off64_t position = 0;
};

namespace {

// Packaged names are relative and never climb out of the assets folder.
bool isSafeAssetName(const char* name) {
    if (!name || !*name || name[0] == '/') return false;
    std::string path(name);
    std::size_t start = 0;
    // Walks the name one segment at a time; for "a/b" these are "a" and "b".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Only a whole segment of two dots is refused, so a name like "a..b" passes.
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

AAssetManager* verdanell_asset_manager_create(const char* root) {
    if (!root || !*root) return nullptr;
    struct stat info {};
    if (stat(root, &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
    auto* mgr = new AAssetManager;
    mgr->root = root;
    if (mgr->root.back() != '/') mgr->root += '/';
    return mgr;
}

void verdanell_asset_manager_destroy(AAssetManager* mgr) { delete mgr; }

extern "C" {

AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int /*mode*/) {
    if (!mgr || !isSafeAssetName(filename)) return nullptr;
    std::string path = mgr->root + filename;
    struct stat info {};
    // Folders are turned away too, since only regular files can be opened.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    auto* asset = new AAsset;
    asset->file = file;
    asset->length = info.st_size;
    return asset;
}

int AAsset_read(AAsset* asset, void* buf, size_t count) {
    if (!asset || !buf) return -1;
    off64_t left = asset->length - asset->position;
    if (left <= 0 || count == 0) return 0;
    // Cuts the request to what is left: at position 90 of 100, asking for 64 bytes reads 10.
    if (static_cast<off64_t>(count) > left) count = static_cast<size_t>(left);
    // The count is returned as an int, so a larger request is shortened and the caller has to read
    // again.
    if (count > 0x7fffffff) count = 0x7fffffff;
    size_t got = std::fread(buf, 1, count, asset->file);
    if (got == 0 && std::ferror(asset->file)) return -1;
    asset->position += static_cast<off64_t>(got);
    return static_cast<int>(got);
}

off64_t AAsset_seek64(AAsset* asset, off64_t offset, int whence) {
    if (!asset) return -1;
    off64_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = asset->position; break;
    case SEEK_END: base = asset->length; break;
    default: return -1;
    }
    // Valid targets run from 0 to the length inclusive. From SEEK_END with length 100, an offset
    // of -10 gives 90, while +1 is refused.
    off64_t target = base + offset;
    if (target < 0 || target > asset->length) return -1;
    if (fseeko(asset->file, target, SEEK_SET) != 0) return -1;
    // Set only once fseeko has succeeded, so a failed seek leaves the old position.
    asset->position = target;
    return target;
}

off_t AAsset_seek(AAsset* asset, off_t offset, int whence) {
    return static_cast<off_t>(AAsset_seek64(asset, offset, whence));
}

// Closes the FILE and frees the asset, so the pointer must not be used afterwards; null is
// ignored.
void AAsset_close(AAsset* asset) {
    if (!asset) return;
    std::fclose(asset->file);
    delete asset;
}

// A null asset gives 0, the same as an empty file.
off64_t AAsset_getLength64(AAsset* asset) { return asset ? asset->length : 0; }
off_t AAsset_getLength(AAsset* asset) { return static_cast<off_t>(AAsset_getLength64(asset)); }
off64_t AAsset_getRemainingLength64(AAsset* asset) { return asset ? asset->length - asset->position : 0; }
off_t AAsset_getRemainingLength(AAsset* asset) {
    return static_cast<off_t>(AAsset_getRemainingLength64(asset));
}

}  // extern "C"
