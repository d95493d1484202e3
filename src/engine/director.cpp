#include "engine/director.h"

#include <algorithm>

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes held by other process-wide objects may outlive main().
    static Director* d = new Director;
    return *d;
}

void Director::setWinSize(Size s) {
    if (s == winSize_) return;
    winSize_ = s;
    if (scene_) scene_->setContentSize(s);
    changed_ = true;
}

void Director::setContentScaleFactor(float f) {
    if (f <= 0) return;
    contentScale_ = f;
    changed_ = true;
}

void Director::setView(Ref<View> view) {
    view_ = std::move(view);
    if (view_) setWinSize(view_->getDesignResolutionSize());
}

void Director::runWithScene(Ref<Scene> scene) {
    if (scene == scene_) return;
    // The local reference keeps the old scene alive through its exit and cleanup. By then scene_
    // already names the new one, so getRunningScene() called from onExit() returns that.
    Ref<Scene> old = std::move(scene_);
    scene_ = std::move(scene);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    if (scene_) {
        scene_->setContentSize(winSize_);
        scene_->onEnter();
    }
    changed_ = true;
}

void Director::end() {
    runWithScene(nullptr);
    redrawn_.clear();
    dispatcher_.clear();
    scheduler_.clear();
    actions_.clear();
}

void Director::step(float dt) {
    if (!animating_) return;
    const bool changedBefore = isSceneChanged();
    scheduler_.update(dt);
    actions_.update(dt);
    // Pictures changed in the step alone (an animation's next frame) are
    // drawn by this frame; the next one's updates have nothing new to see.
    lastStepChanged_ = changedBefore || changed_;
    ++frames_;
}

double Director::secondsUntilNextFrame() const {
    if (!animating_) return kNoDeadline;
    if (isSceneChanged() || lastStepChanged_) return 0;
    return std::min(actions_.secondsUntilChange(), scheduler_.secondsUntilNextCall());
}

void Director::markNodeRedrawn(Node& node) {
    if (changed_) return;  // all of it is drawn anyway
    for (const Ref<Node>& n : redrawn_)
        if (n.get() == &node) return;
    redrawn_.emplace_back(&node);
}

Director::SceneChange Director::takeSceneChange() {
    SceneChange c;
    c.whole = changed_;
    if (!changed_) c.redrawn = std::move(redrawn_);
    redrawn_.clear();
    changed_ = false;
    return c;
}

}  // namespace engine
