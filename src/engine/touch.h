#pragma once
#include <functional>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;

// The one touch (a finger, or the mouse on the desktop). Locations are world points.
class Touch {
public:
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    int getId() const { return id_; }

private:
    friend class EventDispatcher;
    Vec2 location_, previous_, start_;
    int id_ = 0;
};

// Passed with each touch callback: the node of the listener being asked.
class TouchEvent {
public:
    Node* getCurrentTarget() const { return target_; }
    // No further listener is asked about this touch (for began; as swallowing).
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    friend class EventDispatcher;
    Node* target_ = nullptr;
    bool stopped_ = false;
};

// A single-touch listener. began returns true to claim the touch: a claiming
// listener then gets moved and ended (or cancelled). When a swallowing
// listener claims the touch, the listeners below it are not asked.
class TouchListener : public RefCounted {
public:
    using BeganFn = std::function<bool(Touch*, TouchEvent*)>;
    using OtherFn = std::function<void(Touch*, TouchEvent*)>;

    static Ref<TouchListener> create();

    BeganFn onTouchBegan;
    OtherFn onTouchMoved;
    OtherFn onTouchEnded;
    OtherFn onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    bool isRegistered() const { return node_ != nullptr; }

private:
    friend class EventDispatcher;
    TouchListener() = default;
    Node* node_ = nullptr;  // cleared when the node or the listener goes
    bool swallow_ = false;
    bool enabled_ = true;
    unsigned order_ = 0;  // registration order
};

// Routes the touch to listeners at their node's scene-graph priority: the
// node drawn last (on top) is asked first. Only listeners whose node is in
// the running scene, visible with all its ancestors and not clipped away at
// the touch point are asked. Listeners may be added or removed, and nodes
// removed, from inside a callback.
class EventDispatcher {
public:
    void addListener(Ref<TouchListener> listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersForNode(Node* node);
    std::size_t getListenerCount() const;

    // World points.
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled();
    bool isTouchActive() const { return active_; }

    // Mouse wheel: dy > 0 scrolls content up; goes to the topmost scroll
    // view under the point. True when one took it.
    bool scroll(Vec2 location, float dy);

    void clear();

private:
    void deliver(int phase);
    std::vector<Ref<TouchListener>> listenersInPriorityOrder() const;

    std::vector<Ref<TouchListener>> listeners_;
    std::vector<Ref<TouchListener>> claimed_;
    Touch touch_;
    bool active_ = false;
    unsigned nextOrder_ = 0;
    int nextTouchId_ = 0;
};

}  // namespace engine
