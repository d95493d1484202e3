/*
 * Checks when scheduled callbacks run as frames are stepped by hand. Counter tallies its updates
 * and can call a hook from inside one, which lets a test change the scene in the middle of a
 * frame. The tests tie the tally to the node being in the scene, to removal and to the director's
 * stopped state.
 */
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class Counter : public Node {
public:
    int updates = 0;
    std::function<void()> onUpdate;
    void update(float) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
};

}  // namespace

TEST_F(EngineTest, UpdatesRunWhileTheNodeRunsAndStopWithCleanup) {
    Ref<Counter> c = make<Counter>();
    c->scheduleUpdate();
    frames(3);
    EXPECT_EQ(c->updates, 0);  // not in the scene yet
    scene_->addChild(c);
    frames(3);
    EXPECT_EQ(c->updates, 3);
    scene_->removeChild(c);  // cleanup unschedules
    scene_->addChild(c);
    frames(3);
    EXPECT_EQ(c->updates, 3);
}

TEST_F(EngineTest, OneShotFiresOnceAfterItsDelayAndCanBeCancelled) {
    Ref<Node> n = Node::create();
    scene_->addChild(n);
    int fired = 0, cancelled = 0;
    n->scheduleOnce([&] { ++fired; }, 1.5f, "news");
    n->scheduleOnce([&] { ++cancelled; }, 0.5f, "gone");
    n->unschedule("gone");
    // At 60 frames a second, 89 frames come to about 1.483 s, just short of the 1.5 s delay.
    frames(89);
    EXPECT_EQ(fired, 0);
    frames(1);  // 90 frames = 1.5 s
    EXPECT_EQ(fired, 1);
    frames(200);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(EngineTest, AnUpdateMayRemoveOtherScheduledNodes) {
    Ref<Counter> a = make<Counter>();
    Ref<Counter> b = make<Counter>();
    scene_->addChild(a);
    scene_->addChild(b);
    a->scheduleUpdate();
    b->scheduleUpdate();
    // The raw pointer keeps no reference, so the removal in the hook can free the node; clearing
    // it there stops the second and third frames from using it again.
    Counter* rawB = b;
    b = nullptr;  // the scene holds it alone now
    a->onUpdate = [&] {
        if (rawB) {
            rawB->removeFromParent();  // freed mid-frame
            rawB = nullptr;
        }
    };
    frames(3);
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(EngineTest, StoppedAnimationStepsNothing) {
    Ref<Counter> c = make<Counter>();
    scene_->addChild(c);
    c->scheduleUpdate();
    Director::getInstance().stopAnimation();
    frames(5);
    EXPECT_EQ(c->updates, 0);
    Director::getInstance().startAnimation();
    frames(1);
    EXPECT_EQ(c->updates, 1);
}
