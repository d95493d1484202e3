/*
 * Makes the scene and sizes it from the director's window size inside init.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Ref<Scene> Scene::create() {
    Ref<Scene> s = make<Scene>();
    s->init();
    return s;
}

bool Scene::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace engine
