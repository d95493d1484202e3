#pragma once
#include <string>
#include <unordered_map>

#include "engine/ref.h"
#include "engine/sprite_frame.h"

namespace engine {

// Named sprite frames, filled from plist sheets. Names are unique: a sheet
// added later replaces frames of the same name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Adds every frame of the plist with the given texture file (the sheet's
    // own textureFileName, beside the plist, when empty). False, with one
    // stderr line, when the plist or texture cannot be read.
    bool addSheet(const std::string& plistFile, const std::string& textureFile = "");
    // Removes the frames that the plist added (and that no later sheet replaced).
    void removeSheet(const std::string& plistFile);
    bool hasSheet(const std::string& plistFile) const;

    // Null when missing.
    Ref<SpriteFrame> getFrame(const std::string& name) const;
    // The same, and a missing name is reported once on stderr (for sprites
    // that are about to show it).
    Ref<SpriteFrame> getFrameOrReport(const std::string& name) const;
    bool hasFrame(const std::string& name) const;
    void addFrame(const std::string& name, Ref<SpriteFrame> frame);
    void removeFrame(const std::string& name);
    void clear();
    std::size_t getFrameCount() const { return frames_.size(); }

private:
    struct Entry {
        Ref<SpriteFrame> frame;
        std::string sheet;  // plist that added it, empty for addFrame
    };
    std::unordered_map<std::string, Entry> frames_;
    std::unordered_map<std::string, int> sheets_;  // plist -> frames it added
};

}  // namespace engine
