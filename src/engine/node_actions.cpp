// The node's share of actions, scheduling and touch: thin calls into the
// director's managers, which key everything by node.
#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"

namespace engine {

// Returns null for a null action. Otherwise the result is a plain pointer that holds no reference,
// so a caller who keeps it needs a Ref of its own.
Action* Node::runAction(Ref<Action> action) {
    if (!action) return nullptr;
    // Taken before the move, which may leave the Ref empty.
    Action* a = action;
    Director::getInstance().getActionManager().addAction(std::move(action), this);
    return a;
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // An action running on another node is left alone.
    if (action && action->getTarget() == this)
        Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    // Passing this limits the search to this node's actions; the tag is the action's, unrelated to
    // the one getChildByTag() compares.
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActions(this);
}

// Unlike the callbacks below, the update needs no key, as it is identified by the node alone.
void Node::scheduleUpdate() { Director::getInstance().getScheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::getInstance().getScheduler().unscheduleUpdate(this); }
bool Node::isUpdateScheduled() const {
    return Director::getInstance().getScheduler().isUpdateScheduled(this);
}
void Node::update(float) {}

void Node::scheduleOnce(std::function<void()> fn, float delaySeconds, const std::string& key) {
    // A callback that captures a Ref to this node keeps the node alive for as long as the callback
    // exists, so the destructor cannot be what cancels it.
    Director::getInstance().getScheduler().scheduleOnce(std::move(fn), this, key, delaySeconds);
}

void Node::schedule(std::function<void(float)> fn, float intervalSeconds, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(fn), this, key, intervalSeconds);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(this, key);
}

void Node::unscheduleAll() { Director::getInstance().getScheduler().unscheduleAllFor(this); }

void Node::addTouchListener(Ref<TouchListener> listener) {
    Director::getInstance().getEventDispatcher().addListener(std::move(listener), this);
}

void Node::removeTouchListeners() {
    // Node::cleanup() does not do this, so a node removed with cleanup but still held elsewhere
    // needs this call to drop its listeners before it is destroyed.
    Director::getInstance().getEventDispatcher().removeListenersForNode(this);
}

}  // namespace engine
