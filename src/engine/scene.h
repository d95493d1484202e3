#pragma once
#include "engine/node.h"

namespace engine {

// The root of what the director shows; its content size is the window size.
class Scene : public Node {
public:
    static Ref<Scene> create();
    bool init() override;
};

}  // namespace engine
