#pragma once
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

// The window the game draws into, as the game sees it. The host creates it
// (or the delegate does, when it finds none) and installs it in the
// director; the backend owns the real window. The design resolution is the
// window size: one point is one window pixel.
class View : public RefCounted {
public:
    static Ref<View> create(const std::string& title, Size frameSize);

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frameSize_; }
    // The host calls it when the window changes size.
    void setFrameSize(Size s) { frameSize_ = s; }
    // Sets the director's window size (the only policy is show-all at 1:1).
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize_; }
    void setViewport(const Rect& r) { viewport_ = r; }
    Rect getViewport() const { return viewport_; }

private:
    View() = default;
    std::string title_;
    Size frameSize_, designSize_;
    Rect viewport_;
};

}  // namespace engine
