#pragma once
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/sprite_frame.h"

namespace engine {

// A list of sprite frames shown in turn, each for delayPerFrame seconds.
class Animation : public RefCounted {
public:
    static Ref<Animation> create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame);
    // Frames by name from the sprite-frame cache; missing names are skipped
    // (one stderr line each).
    static Ref<Animation> createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame);

    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delay_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }
    // When set, the sprite shows its frame from before the animation again at the end.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

private:
    Animation() = default;
    std::vector<Ref<SpriteFrame>> frames_;
    float delay_ = 0;
    bool restore_ = false;
};

}  // namespace engine
