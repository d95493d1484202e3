/*
 * Groups started actions by target node and steps those of running nodes on every update(),
 * dropping an action once it reports itself done. A step may add or remove actions and nodes, so
 * update() walks by index over a copy of each list, and removals meanwhile only empty an entry or
 * null its target. The outermost update() sweeps such entries out with compact(), because entries_
 * must not shrink under a pass.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {
namespace {

bool holds(const std::vector<Ref<Action>>& list, const Action* a) {
    return std::any_of(list.begin(), list.end(), [a](const Ref<Action>& x) { return x.get() == a; });
}

void eraseAction(std::vector<Ref<Action>>& list, const Action* a) {
    auto it = std::find_if(list.begin(), list.end(), [a](const Ref<Action>& x) { return x.get() == a; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

ActionManager::Entry* ActionManager::find(const Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    for (const Entry& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

void ActionManager::addAction(Ref<Action> action, Node* target) {
    assert(action && target);
    assert(!action->getTarget() && "an action runs on one node at a time");
    // With asserts compiled out, an action that already has a target is ignored, not restarted.
    if (!action || !target || action->getTarget()) return;
    Entry* e = find(target);
    if (!e) {
        entries_.push_back({target, {}});
        e = &entries_.back();
    }
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getTarget());
    if (!e || !holds(e->actions, action)) return;
    // The list may own the last reference, so this one keeps the action alive until stop()
    // returns.
    Ref<Action> hold(action);
    eraseAction(e->actions, action);
    action->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (const Ref<Action>& a : e->actions) {
        if (a->getTag() == tag) {
            // This erases from the list being walked, so the loop has to end here; only the first
            // match goes.
            removeAction(a);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    std::vector<Ref<Action>> old;
    // With the list emptied first, an update() in progress finds none of these actions and skips
    // the rest of its snapshot.
    old.swap(e->actions);
    // Forget the node at once: this also runs from its destructor.
    e->target = nullptr;
    for (Ref<Action>& a : old) a->stop();
    if (!stepping_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* e = find(target))
        for (const Ref<Action>& a : e->actions)
            if (a->getTag() == tag) return a;
    return nullptr;
}

int ActionManager::getNumberOfRunningActions(const Node* target) const {
    const Entry* e = find(target);
    return e ? static_cast<int>(e->actions.size()) : 0;
}

double ActionManager::secondsUntilChange() const {
    // The shortest wait wins: delays with 0.4 s and 1.5 s left give 0.4, and one action that
    // changes every frame gives 0.
    double wait = kNoDeadline;
    for (const Entry& e : entries_) {
        // Actions of a node outside the running scene wait with it.
        if (!e.target || !e.target->isRunning()) continue;
        for (const Ref<Action>& a : e.actions) wait = std::min(wait, a->secondsUntilChange());
    }
    return wait;
}

void ActionManager::update(float dt) {
    const bool outer = !stepping_;
    stepping_ = true;
    // Entries appended by callbacks lie beyond this count and wait for the next update().
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* target = entries_[i].target;
        if (!target || !target->isRunning() || entries_[i].actions.empty()) continue;
        // A callback may drop the node, so this reference keeps it alive until its snapshot is
        // done.
        Ref<Node> holdTarget(target);
        const std::vector<Ref<Action>> snapshot = entries_[i].actions;
        for (const Ref<Action>& a : snapshot) {
            // entries_ may grow during a callback: index it afresh each time.
            if (entries_[i].target != target || !holds(entries_[i].actions, a)) continue;
            if (!target->isRunning()) break;
            a->step(dt);
            // The step may have removed the action, which already stopped it; looking again avoids
            // a second stop().
            if (a->isDone() && entries_[i].target == target && holds(entries_[i].actions, a)) {
                eraseAction(entries_[i].actions, a);
                a->stop();
            }
        }
    }
    if (outer) {
        stepping_ = false;
        compact();
    }
}

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.target || e.actions.empty(); }),
                   entries_.end());
}

void ActionManager::clear() {
    std::vector<Entry> old;
    // Moved out first, so stop() cannot disturb the list being walked.
    old.swap(entries_);
    for (Entry& e : old)
        for (Ref<Action>& a : e.actions) a->stop();
}

}  // namespace engine
