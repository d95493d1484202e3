/*
 * Keeps the window's sizes for the game: design size and viewport start as the frame size, and a
 * new design size goes on to the director.
 */
#include "engine/view.h"

#include "engine/director.h"

namespace engine {

Ref<View> View::create(const std::string& title, Size frameSize) {
    Ref<View> v(new View);
    v->title_ = title;
    v->frameSize_ = frameSize;
    v->designSize_ = frameSize;
    v->viewport_ = {0, 0, frameSize.width, frameSize.height};
    return v;
}

void View::setDesignResolutionSize(float width, float height) {
    designSize_ = {width, height};
    Director::getInstance().setWinSize(designSize_);
}

}  // namespace engine
