/*
 * Tracks the single live application object, which registers itself on construction and clears the
 * pointer on destruction.
 */
#include "engine/application.h"

#include <cassert>

namespace engine {
namespace {
Application* instance = nullptr;
}

Application::Application() {
    assert(!instance && "only one application delegate exists");
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

}  // namespace engine
