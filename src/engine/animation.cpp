/*
 * Builds animations from sprite frames, given directly or looked up by name in the sprite-frame
 * cache. The by-name path collects the frames it finds and hands them to the other factory, which
 * drops null frames.
 */
#include "engine/animation.h"

#include <cstdio>

#include "engine/sprite_frame_cache.h"

namespace engine {

Ref<Animation> Animation::create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame) {
    Ref<Animation> a(new Animation);
    for (Ref<SpriteFrame>& f : frames)
        if (f) a->frames_.push_back(std::move(f));
    // A negative delay counts as 0, so the frames then add up to no duration instead of a negative
    // one.
    a->delay_ = delayPerFrame < 0 ? 0 : delayPerFrame;
    return a;
}

Ref<Animation> Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame) {
    std::vector<Ref<SpriteFrame>> frames;
    for (const std::string& name : names) {
        Ref<SpriteFrame> f = SpriteFrameCache::getInstance().getFrame(name);
        if (f)
            frames.push_back(f);
        else
            std::fprintf(stderr, "engine: animation frame \"%s\" is missing\n", name.c_str());
    }
    return create(std::move(frames), delayPerFrame);
}

}  // namespace engine
