#pragma once
#include <cstdint>
#include <vector>

#include "engine/action_manager.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/touch.h"
#include "engine/view.h"

namespace engine {

// Assets are drawn at twice the size they have on a screen whose short
// side is 640 pixels: texture pixels / (content scale factor x this) = points.
inline constexpr float kAssetResolutionFactor = 2.0f;

// The frame loop and what every node shares: window size, content scale,
// the running scene, the scheduler, the actions and the touch dispatcher.
class Director {
public:
    static Director& getInstance();

    // Window size in points (= window pixels). The host sets it on resize.
    Size getWinSize() const { return winSize_; }
    void setWinSize(Size s);

    // The delegate sets 640 / the shorter window side.
    void setContentScaleFactor(float f);
    float getContentScaleFactor() const { return contentScale_; }
    // Texture pixels per point: content scale factor x kAssetResolutionFactor.
    float getPixelsPerPoint() const { return contentScale_ * kAssetResolutionFactor; }

    View* getView() const { return view_; }
    void setView(Ref<View> view);

    // Shows the scene (replacing the running one, which leaves at once).
    void runWithScene(Ref<Scene> scene);
    void replaceScene(Ref<Scene> scene) { runWithScene(std::move(scene)); }
    Scene* getRunningScene() const { return scene_; }
    // Leaves and drops the running scene and everything scheduled (shutdown, tests).
    void end();

    // Seconds per frame; 1/60 by default.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Background / foreground: while stopped, step() does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame: scheduled updates, then actions. dt in seconds.
    void step(float dt);
    std::uint64_t getFrameCount() const { return frames_; }
    // Seconds until the next frame can change anything, for a loop that
    // sleeps meanwhile: 0 while the scene has changed since the last draw,
    // right after a frame that changed it (what a frame changes, the next
    // one's updates see; not when it changed only pictures, as an
    // animation's next frame), while actions run and for updaters that need
    // every frame; else the time left until the next timer or the earliest
    // moment an updater named. kNoDeadline when only an input can change the
    // screen, and while the frame loop is stopped.
    double secondsUntilNextFrame() const;
    // True when anything visible changed since the last call (the backend
    // draws only then). A new scene or window size counts as a change.
    bool takeSceneChanged() { return takeSceneChange().any(); }
    bool isSceneChanged() const { return changed_ || !redrawn_.empty(); }
    void markSceneChanged() { changed_ = true; }
    // Only the node's own picture changed (an animation's next frame): a
    // backend that kept the last frame may draw that node alone again.
    void markNodeRedrawn(Node& node);

    // What changed since the last call: the whole scene, or only the
    // pictures of the nodes listed (each once, in the order marked).
    struct SceneChange {
        bool whole = false;
        std::vector<Ref<Node>> redrawn;
        bool any() const { return whole || !redrawn.empty(); }
    };
    SceneChange takeSceneChange();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }

private:
    Director() = default;
    Size winSize_{1280, 720};
    float contentScale_ = 1;
    Ref<View> view_;
    Ref<Scene> scene_;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool changed_ = true;
    std::vector<Ref<Node>> redrawn_;  // while !changed_
    bool lastStepChanged_ = false;    // the scene changed before or during the last step
    std::uint64_t frames_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
};

}  // namespace engine
