/*
 * Loads sprite sheets into one table of frames keyed by name and answers lookups from it. Each
 * entry records the plist it came from, which lets a sheet be removed without touching frames that
 * have since been replaced. A second table lists the loaded sheets, and each change to the frames
 * keeps it in step.
 */
#include "engine/sprite_frame_cache.h"

#include <cstdio>

#include "engine/files.h"
#include "engine/missing_asset.h"
#include "engine/sprite_sheet.h"

namespace engine {
namespace {

// The slash is kept so that a file name can be appended directly: "ui/a.plist" gives "ui/", and a
// bare name gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Never deleted, so the frames and textures it holds are not released during static
    // destruction at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache;
    return *cache;
}

bool SpriteFrameCache::addSheet(const std::string& plistFile, const std::string& textureFile) {
    auto text = Files::readText(plistFile);
    if (!text) {
        std::fprintf(stderr, "engine: sprite sheet \"%s\" is missing\n", plistFile.c_str());
        return false;
    }
    auto sheet = parseSpriteSheet(*text);
    if (!sheet) {
        std::fprintf(stderr, "engine: sprite sheet \"%s\" is not a sprite sheet plist\n", plistFile.c_str());
        return false;
    }
    // A given texture name is looked up as it is, then beside the plist; the
    // sheet's own name beside the plist.
    const std::string dir = directoryOf(plistFile);
    Ref<Texture> texture;
    if (!textureFile.empty()) {
        if (Files::exists(textureFile))
            texture = TextureCache::getInstance().get(textureFile);
        else if (!dir.empty())
            texture = TextureCache::getInstance().get(dir + textureFile);
        else
            texture = TextureCache::getInstance().get(textureFile);
    } else if (!sheet->textureFileName.empty()) {
        texture = TextureCache::getInstance().get(dir + sheet->textureFileName);
    }
    if (!texture) {
        std::fprintf(stderr, "engine: sprite sheet \"%s\" has no readable texture\n", plistFile.c_str());
        return false;
    }
    // Runs only once the new plist and texture are both loaded, so a failed reload leaves the old
    // frames usable. Names that the new version no longer contains disappear here.
    removeSheet(plistFile);
    int added = 0;
    for (const SheetFrame& f : sheet->frames) {
        auto old = frames_.find(f.name);
        // A name taken over from another sheet lowers that sheet's count. The other sheet stays
        // registered even at 0, because hasSheet and removeSheet look only for the key.
        if (old != frames_.end() && !old->second.sheet.empty()) --sheets_[old->second.sheet];
        frames_[f.name] = {SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize),
                           plistFile};
        ++added;
    }
    sheets_[plistFile] = added;
    return true;
}

void SpriteFrameCache::removeSheet(const std::string& plistFile) {
    if (sheets_.erase(plistFile) == 0) return;
    std::erase_if(frames_, [&](const auto& kv) { return kv.second.sheet == plistFile; });
}

bool SpriteFrameCache::hasSheet(const std::string& plistFile) const { return sheets_.count(plistFile) != 0; }

// The exact name wins. "hero" also finds "hero.png", but asking for "hero.png" does not find
// "hero".
Ref<SpriteFrame> SpriteFrameCache::getFrame(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) it = frames_.find(name + ".png");  // sheets that keep file names
    return it == frames_.end() ? nullptr : it->second.frame;
}

Ref<SpriteFrame> SpriteFrameCache::getFrameOrReport(const std::string& name) const {
    Ref<SpriteFrame> frame = getFrame(name);
    if (!frame) reportMissing("sprite frame", name);
    return frame;
}

bool SpriteFrameCache::hasFrame(const std::string& name) const { return getFrame(name) != nullptr; }

void SpriteFrameCache::addFrame(const std::string& name, Ref<SpriteFrame> frame) {
    if (!frame) return;
    auto old = frames_.find(name);
    if (old != frames_.end() && !old->second.sheet.empty()) --sheets_[old->second.sheet];
    // The empty sheet name keeps this frame in place when the sheet that used to own the name is
    // removed.
    frames_[name] = {std::move(frame), {}};
}

// Matches the exact name only, without the ".png" fallback of getFrame.
void SpriteFrameCache::removeFrame(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    if (!it->second.sheet.empty()) --sheets_[it->second.sheet];
    frames_.erase(it);
}

void SpriteFrameCache::clear() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace engine
