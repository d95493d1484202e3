/*
 * Routes the single active touch to the listeners whose nodes lie under it, and wheel steps to
 * scroll views. A began walks the listeners from the topmost node down and collects those that
 * claim the touch in claimed_; moved, ended and cancelled then go to that list alone. Callbacks
 * may change the registrations, so the loops run over copies, and a listener's null node_ marks it
 * as removed.
 */
#include "engine/touch.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scroll_view.h"

namespace engine {
namespace {

enum Phase { kMoved, kEnded, kCancelled };

// Drawing order of the running scene: the same walk the renderer makes,
// skipping what is not drawn (invisible subtrees).
void collectDrawOrder(Node* n, std::vector<Node*>& order) {
    if (!n->isVisible()) return;
    const auto& children = n->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by local z: those below 0 are drawn before their parent,
    // the rest after it. Children at -1, 0 and 2 give: child -1, parent, child 0, child 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectDrawOrder(children[i], order);
    order.push_back(n);
    for (; i < children.size(); ++i) collectDrawOrder(children[i], order);
}

}  // namespace

Ref<TouchListener> TouchListener::create() { return Ref<TouchListener>(new TouchListener); }

void EventDispatcher::addListener(Ref<TouchListener> listener, Node* node) {
    assert(listener && node);
    if (!listener || !node) return;
    // A listener registered before moves to the new node: it loses any claim on the current touch
    // and gets a fresh registration number.
    if (listener->node_) removeListener(listener);
    listener->node_ = node;
    listener->order_ = nextOrder_++;
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::removeListener(TouchListener* listener) {
    if (!listener) return;
    // Keeps the listener alive when the lists held its last reference, since its address is still
    // compared below.
    Ref<TouchListener> hold(listener);
    listener->node_ = nullptr;
    std::erase_if(listeners_, [listener](const Ref<TouchListener>& l) { return l.get() == listener; });
    std::erase_if(claimed_, [listener](const Ref<TouchListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersForNode(Node* node) {
    for (Ref<TouchListener>& l : listeners_)
        if (l->node_ == node) l->node_ = nullptr;
    std::erase_if(listeners_, [](const Ref<TouchListener>& l) { return !l->node_; });
    std::erase_if(claimed_, [](const Ref<TouchListener>& l) { return !l->node_; });
}

std::size_t EventDispatcher::getListenerCount() const { return listeners_.size(); }

std::vector<Ref<TouchListener>> EventDispatcher::listenersInPriorityOrder() const {
    std::vector<Ref<TouchListener>> out;
    Scene* scene = Director::getInstance().getRunningScene();
    if (!scene || listeners_.empty()) return out;
    std::vector<Node*> order;
    collectDrawOrder(scene, order);
    // A node's rank is its index in drawing order. A listener whose node has no rank (hidden, or
    // outside the running scene) is left out, as is a disabled one.
    std::unordered_map<const Node*, std::size_t> rank;
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    std::vector<std::pair<std::size_t, Ref<TouchListener>>> ranked;
    for (const Ref<TouchListener>& l : listeners_) {
        auto it = rank.find(l->node_);
        if (it != rank.end() && l->enabled_) ranked.emplace_back(it->second, l);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;  // drawn later = on top = first
        return a.second->order_ < b.second->order_;
    });
    for (auto& r : ranked) out.push_back(std::move(r.second));
    return out;
}

void EventDispatcher::touchBegan(Vec2 location) {
    // There is one touch at a time: a new one first cancels the old, so its claimants get their
    // closing callback.
    if (active_) touchCancelled();
    active_ = true;
    touch_.id_ = nextTouchId_++;
    touch_.location_ = touch_.previous_ = touch_.start_ = location;
    claimed_.clear();
    // The list is fixed before the first callback, so a listener added by a callback is not asked
    // about this touch.
    for (const Ref<TouchListener>& l : listenersInPriorityOrder()) {
        Node* node = l->node_;
        if (!node || !l->enabled_ || !l->onTouchBegan) continue;  // removed by an earlier callback
        // Asked again for each listener, because an earlier callback may have hidden the node
        // since the list was made.
        if (!node->isEffectivelyVisible() || !node->isWorldPointUnclipped(location)) continue;
        Ref<Node> hold(node);
        TouchEvent ev;
        ev.target_ = node;
        const bool claimed = l->onTouchBegan(&touch_, &ev);
        // The callback may have removed its own listener; such a claim is not recorded, though a
        // swallowing one still ends the walk.
        if (claimed && l->node_) claimed_.push_back(l);
        if ((claimed && l->swallow_) || ev.stopped_) break;
    }
}

void EventDispatcher::deliver(int phase) {
    const std::vector<Ref<TouchListener>> claimed = claimed_;
    for (const Ref<TouchListener>& l : claimed) {
        Node* node = l->node_;
        // A listener removed, or whose node left the scene, is not asked.
        if (!node || !node->isRunning()) continue;
        // Catches a listener that an earlier callback removed and added again: it has a node, but
        // its claim is gone. Being disabled does not end a claim, so enabled_ is not tested here.
        if (std::find(claimed_.begin(), claimed_.end(), l) == claimed_.end()) continue;
        const TouchListener::OtherFn& fn = phase == kMoved   ? l->onTouchMoved
                                           : phase == kEnded ? l->onTouchEnded
                                                             : l->onTouchCancelled;
        if (!fn) continue;
        Ref<Node> hold(node);
        TouchEvent ev;
        ev.target_ = node;
        fn(&touch_, &ev);
    }
}

void EventDispatcher::touchMoved(Vec2 location) {
    if (!active_) return;
    // Shifted before the new location is stored, so getDelta() covers this step alone: from (10,
    // 10) to (14, 7) it is (4, -3).
    touch_.previous_ = touch_.location_;
    touch_.location_ = location;
    deliver(kMoved);
}

void EventDispatcher::touchEnded(Vec2 location) {
    if (!active_) return;
    touch_.previous_ = touch_.location_;
    touch_.location_ = location;
    deliver(kEnded);
    // Cleared only after delivery, since deliver() skips listeners missing from claimed_.
    claimed_.clear();
    active_ = false;
}

void EventDispatcher::touchCancelled() {
    if (!active_) return;
    deliver(kCancelled);
    claimed_.clear();
    active_ = false;
}

bool EventDispatcher::scroll(Vec2 location, float dy) {
    Scene* scene = Director::getInstance().getRunningScene();
    if (!scene) return false;
    std::vector<Node*> order;
    collectDrawOrder(scene, order);
    // Backwards through the drawing order, so the topmost view wins; one with touch disabled is
    // passed over and the view beneath may take the wheel.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* view = dynamic_cast<ScrollView*>(*it);
        if (view && view->isTouchEnabled() && view->containsWorldPoint(location) &&
            view->isWorldPointUnclipped(location)) {
            view->scrollBy(dy);
            return true;
        }
    }
    return false;
}

void EventDispatcher::clear() {
    // Others may still hold these listeners, so each is marked as unregistered. A touch in
    // progress is dropped without a cancelled callback.
    for (Ref<TouchListener>& l : listeners_) l->node_ = nullptr;
    listeners_.clear();
    claimed_.clear();
    active_ = false;
}

}  // namespace engine
