#pragma once
#include <vector>

#include "engine/action.h"

namespace engine {

class Node;

// Steps the actions of every running node, in the order the nodes got
// their first action. Actions started during a step first move in the next
// one. Nodes call it through runAction/stopAction; the director steps it.
class ActionManager {
public:
    void addAction(Ref<Action> action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActions(const Node* target) const;
    // Seconds until an action of a running node next changes it; 0 = at the
    // next frame, kNoDeadline when none runs.
    double secondsUntilChange() const;
    void update(float dt);
    // Drops everything (tests).
    void clear();

private:
    struct Entry {
        Node* target = nullptr;  // null once the node is gone or has no actions
        std::vector<Ref<Action>> actions;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void compact();

    std::vector<Entry> entries_;
    bool stepping_ = false;
};

}  // namespace engine
