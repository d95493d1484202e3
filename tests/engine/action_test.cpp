/*
 * Drives timed actions on nodes attached to the fixture's scene and checks the node state they
 * leave behind. An action does nothing when it is started; time passes only through frames(count,
 * seconds), whose step defaults to a sixtieth of a second. Values partway through a run are mostly
 * compared within a tolerance, while end values are mostly compared exactly, because a finished
 * action has to land on its target without rounding error. The running-action count shows whether
 * a finished or stopped action has been let go.
 */
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The scene holds one reference and the returned Ref another, so the node outlives its removal
// from the scene for as long as the caller keeps the Ref.
Ref<Node> runningNode(Scene* scene) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    return n;
}

}  // namespace

TEST_F(EngineTest, QuarterSecondMoveAtSixtyFpsLandsExactlyOnFrameFifteen) {
    Ref<Node> n = runningNode(scene_);
    n->setPosition(10, 10);
    n->runAction(MoveTo::create(0.25f, {333.3f, -71.7f}));
    frames(14);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    EXPECT_NE(n->getPosition(), Vec2(333.3f, -71.7f));
    EXPECT_NEAR(n->getPositionX(), 10 + (333.3f - 10) * 14 / 15, 1e-2);
    // Fifteen float steps of 1/60 need not sum to exactly 0.25, yet the move must neither stop
    // short nor need a sixteenth frame.
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(333.3f, -71.7f));  // exact, not within rounding
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(EngineTest, SequenceHandsLeftoverTimeToTheNextStepAndCallsInOrder) {
    Ref<Node> n = runningNode(scene_);
    std::vector<std::string> log;
    n->runAction(
        Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { log.push_back("a"); }),
                          MoveBy::create(0.1f, {0, 10}), CallFunc::create([&] { log.push_back("b"); })}));
    frames(1, 0.15f);  // 0.1 s of the first move, 0.05 s of the second
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 5, 1e-4);
    // Completes the second move's 0.1 s, and the callback after it must run in this same frame.
    frames(1, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(EngineTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Ref<Node> n = runningNode(scene_);
    n->runAction(Spawn::create({MoveTo::create(0.5f, {100, 0}), RotateTo::create(0.25f, 90),
                                ScaleTo::create(0.5f, 3), FadeOut::create(0.5f)}));
    // At 0.25 s the rotation is done while the others are halfway; the four together count as one
    // running action.
    frames(15);
    EXPECT_EQ(n->getRotation(), 90);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    frames(15);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    EXPECT_EQ(n->getScale(), 3);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(EngineTest, RotateToTakesTheShortWayAndEndsOnTheAngle) {
    // For 270 to 0 the short way is +90, so halfway reads 315; for 10 to -90 it is -100, giving
    // -40.
    struct Case {
        float from, to, half;
    } cases[] = {{0, 90, 45}, {270, 0, 315}, {350, 10, 360}, {10, -90, -40}};
    for (const Case& c : cases) {
        Ref<Node> n = runningNode(scene_);
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1, c.to));
        frames(1, 0.5f);
        EXPECT_NEAR(n->getRotation(), c.half, 1e-3) << c.from << "->" << c.to;
        frames(1, 0.5f);
        // The turn from 270 arrives by way of 360 but must read 0, the angle as it was given.
        EXPECT_EQ(n->getRotation(), c.to);
    }
}

TEST_F(EngineTest, CubicBezierPassesItsMidpointAndEndsOnTarget) {
    Ref<Node> n = runningNode(scene_);
    n->runAction(BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}}));
    frames(1, 0.5f);
    // B(0.5) = (0 + 3*0 + 3*100 + 100) / 8, (0 + 300 + 300 + 0) / 8
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 75, 1e-3);
    frames(1, 0.5f);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

TEST_F(EngineTest, RepeatForeverCarriesTimeAcrossRoundsUntilStopped) {
    Ref<Node> n = runningNode(scene_);
    Action* a = n->runAction(RepeatForever::create(RotateBy::create(1, -360)));
    // 2.25 rounds in a single step: two whole turns plus a quarter, and the angle is not wrapped.
    frames(1, 2.25f);
    EXPECT_NEAR(n->getRotation(), -720 - 90, 1e-2);
    n->stopAction(a);
    frames(1, 1);
    EXPECT_NEAR(n->getRotation(), -810, 1e-2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(EngineTest, CallbackMayRemoveAndFreeItsOwnTarget) {
    // A plain pointer, since a Ref captured by the callback would keep the node alive. It dangles
    // once the callback has run.
    Node* raw = nullptr;
    int calls = 0;
    {
        Ref<Node> n = runningNode(scene_);
        raw = n;
        n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                           ++calls;
                                           raw->removeFromParent();  // last reference goes
                                       }),
                                       CallFunc::create([&] { ++calls; })}));
    }
    // About 0.167 s, enough to reach both callbacks; the second must not run, as the removal ends
    // the sequence.
    frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(EngineTest, ActionsPauseOffTheSceneAndCleanupStopsThem) {
    Ref<Node> n = runningNode(scene_);
    n->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    n->removeFromParent(false);  // kept: paused
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    // Adding the node back resumes the move with its remaining half second, covering x 30 to 60.
    scene_->addChild(n);
    frames(30);
    EXPECT_EQ(n->getPositionX(), 60);

    n->runAction(MoveBy::create(1, {60, 0}));
    n->removeFromParent();  // cleanup
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(EngineTest, StartingAnActionFromACallbackMovesItFromTheNextFrame) {
    Ref<Node> n = runningNode(scene_);
    n->runAction(CallFunc::create([&] { n->runAction(MoveBy::create(0.5f, {30, 0})); }));
    frames(1);
    EXPECT_EQ(n->getPositionX(), 0);
    frames(30);
    EXPECT_EQ(n->getPositionX(), 30);
}

TEST_F(EngineTest, AnimateShowsEachFrameForItsDelay) {
    Ref<Texture> t = Texture::createFromPixels("anim", 4, 1, std::vector<std::uint8_t>(16, 255));
    std::vector<Ref<SpriteFrame>> fs;
    // Frame i is the single pixel at x = i of the 4 x 1 texture.
    for (int i = 0; i < 4; ++i) fs.push_back(SpriteFrame::create(t, {float(i), 0, 1, 1}, false, {}, {1, 1}));
    Ref<Sprite> s = Sprite::createWithFrame(fs[0]);
    scene_->addChild(s);
    Ref<Animation> anim = Animation::create(fs, 0.1f);
    anim->setRestoreOriginalFrame(true);
    s->runAction(Sequence::create({DelayTime::create(0.5f), Animate::create(anim)}));
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        frames(1, 0.1f);
        // Stays at 4 if the sprite shows none of the frames, which would fail the comparison
        // below.
        int k = 0;
        while (k < 4 && s->getFrame() != fs[k].get()) ++k;
        shown.push_back(k);
    }
    // Frame k shows from 0.5 + 0.1 k s; the original comes back at the end.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 0, 1, 2, 3, 0, 0}));
}
