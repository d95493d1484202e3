// How long the frame loop may sleep: the answers of the scheduler, the
// actions and the director, and a loop that sleeps by them keeping every call
// and every animation frame on time.
#include "engine_fixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using enginetest::EngineTest;

namespace {

// One paced step. It is also the shortest sleep and the main part of the timing tolerance in the
// sleeping test below.
constexpr float kFrame = 1.0f / 60.0f;

// An updater that names its own next moment.
class Waiter : public Node {
public:
    // Zero asks for an update on every frame, and a larger value lets the loop sleep that many
    // seconds.
    double wait = 0;
    int updates = 0;
    void update(float) override { ++updates; }
    double secondsUntilUpdateMatters() const override { return wait; }
};

// A sprite of four one-pixel frames, and which of them it shows.
struct FourFrames {
    Ref<Sprite> sprite;
    std::vector<Ref<SpriteFrame>> frames;
    // Frames are told apart by pointer, so the sprite must be showing one of the very objects in
    // the list; -1 means it shows something else.
    int shown() const {
        for (int k = 0; k < 4; ++k)
            if (sprite->getFrame() == frames[k].get()) return k;
        return -1;
    }
};

// The texture is 4 x 1 pixels at 4 bytes each, hence 16 bytes, and frame i is the pixel at x = i.
// The sprite starts on frame 0, so the shine's first frame brings no visible change.
FourFrames fourFrames() {
    FourFrames f;
    Ref<Texture> t = Texture::createFromPixels("four", 4, 1, std::vector<std::uint8_t>(16, 255));
    for (int i = 0; i < 4; ++i)
        f.frames.push_back(SpriteFrame::create(t, {float(i), 0, 1, 1}, false, {}, {1, 1}));
    f.sprite = Sprite::createWithFrame(f.frames[0]);
    return f;
}

// The daily challenge button's shine: a wait, then four frames of 0.06 s.
Ref<Action> shine(const FourFrames& f) {
    // One round lasts 1.5 + 4 * 0.06 = 1.74 s. The frame shown before the animation comes back at
    // its end, which is a change of its own at 1.74 s.
    Ref<Animation> anim = Animation::create(f.frames, 0.06f);
    anim->setRestoreOriginalFrame(true);
    return RepeatForever::create(Sequence::create({DelayTime::create(1.5f), Animate::create(anim)}));
}

// Takes the mark of a changed scene first, as drawing would. Otherwise the answer could be 0
// merely because a change is waiting to be drawn, which would hide what the scheduler and the
// actions say.
double nextFrameAfterDraw() {
    Director& d = Director::getInstance();
    d.takeSceneChanged();  // what the backend's draw does
    return d.secondsUntilNextFrame();
}

}  // namespace

// Each row sets up calls on a node in the scene or on one outside it, runs some frames, and
// compares the time left. Thirty frames are 0.5 s, so a one-shot of 1.5 s has 1.0 s to go.
TEST_F(EngineTest, ScheduledCallsAndUpdatersAnswerTheTimeLeftUntilTheyMatter) {
    struct Case {
        const char* what;
        std::function<void(Node* running, Node* detached)> setUp;
        int frames;       // of 1/60 s after the set-up
        double expected;  // seconds
    };
    const Case cases[] = {
        {"nothing scheduled", [](Node*, Node*) {}, 3, kNoDeadline},
        {"a one-shot", [](Node* n, Node*) { n->scheduleOnce([] {}, 1.5f, "k"); }, 30, 1.0},
        {"a one-shot without delay waits for the next frame",
         [](Node* n, Node*) { n->scheduleOnce([] {}, 0, "k"); }, 0, 0},
        {"a cancelled one-shot",
         [](Node* n, Node*) {
             n->scheduleOnce([] {}, 1.5f, "k");
             n->unschedule("k");
         },
         1, kNoDeadline},
        {"a node off the scene waits with it", [](Node*, Node* off) { off->scheduleOnce([] {}, 1, "k"); }, 3,
         kNoDeadline},
        {"a repeating call after its first",
         [](Node* n, Node*) {
             // The first call comes after the 0.25 s delay and the next 0.5 s later, at 0.75 s.
             // After 30 frames, at 0.5 s, 0.25 s remain.
             Director::getInstance().getScheduler().schedule([](float) {}, n, "k", 0.5f, -1, 0.25f);
         },
         30, 0.25},
        {"a call every frame", [](Node* n, Node*) { n->schedule([](float) {}, 0, "k"); }, 2, 0},
        {"the earliest of two",
         [](Node* n, Node*) {
             // The later call is scheduled first, so an answer that took the first entry would
             // give 2 s here instead of 1.
             n->scheduleOnce([] {}, 3, "late");
             n->scheduleOnce([] {}, 2, "early");
         },
         60, 1.0},
    };
    for (const Case& c : cases) {
        // The scheduler is shared by all rows, and a call left from an earlier one could be the
        // earliest and spoil the answer.
        Director::getInstance().getScheduler().clear();
        Ref<Node> running = Node::create();
        scene_->addChild(running);
        Ref<Node> detached = Node::create();
        c.setUp(running, detached);
        frames(c.frames);
        const double wait = Director::getInstance().getScheduler().secondsUntilNextCall();
        // kNoDeadline is a marker and has to match exactly, while a real time gathers rounding
        // over as many as 60 float steps.
        if (c.expected == kNoDeadline)
            EXPECT_EQ(wait, kNoDeadline) << c.what;
        else
            EXPECT_NEAR(wait, c.expected, 1e-4) << c.what;
        scene_->removeChild(running);
    }

    // Updaters: every frame unless the node names a moment; off the scene, never.
    Director::getInstance().getScheduler().clear();
    Ref<Waiter> w = make<Waiter>();
    w->scheduleUpdate();
    // scheduleUpdate alone sets no deadline: the node is not in the scene yet.
    EXPECT_EQ(Director::getInstance().getScheduler().secondsUntilNextCall(), kNoDeadline);
    scene_->addChild(w);
    EXPECT_EQ(Director::getInstance().getScheduler().secondsUntilNextCall(), 0);
    // The node's own moment at 2.5 s comes before the one-shot at 4 s, so the updater has to count
    // in the minimum too.
    w->wait = 2.5;
    w->scheduleOnce([] {}, 4, "k");
    EXPECT_EQ(Director::getInstance().getScheduler().secondsUntilNextCall(), 2.5);
}

TEST_F(EngineTest, ActionsAnswerHowLongTheyLeaveTheirNodeAlone) {
    struct Case {
        const char* what;
        std::function<Ref<Action>(const FourFrames&)> make;
        double at;        // seconds run
        double expected;  // seconds
    };
    // The shine rows follow from its times: at 1.57 s the second frame (1.56 to 1.62) has 0.05 s
    // left, at 1.70 s the last (1.68 to 1.74) has 0.04 s, and 1.0 s into the second round 0.5 s of
    // the wait remain.
    const Case cases[] = {
        {"a delay", [](const FourFrames&) { return DelayTime::create(2); }, 0.5, 1.5},
        {"a move",
         [](const FourFrames&) {
             return MoveBy::create(2, {5, 5});
         },
         0.5, 0},
        {"a delay before a move",
         [](const FourFrames&) {
             return Sequence::create({DelayTime::create(1), MoveBy::create(1, {5, 5})});
         },
         0.25, 0.75},
        {"the move after the delay",
         [](const FourFrames&) {
             // At 1.25 s the delay is over and the move is under way, which changes the node on
             // every frame, so the answer is 0.
             return Sequence::create({DelayTime::create(1), MoveBy::create(1, {5, 5})});
         },
         1.25, 0},
        {"delays side by side, until the first ends",
         [](const FourFrames&) {
             // The end of the shorter delay counts as a moment that matters, though the longer one
             // runs on: 1 - 0.5 = 0.5.
             return Spawn::create({DelayTime::create(3), DelayTime::create(1)});
         },
         0.5, 0.5},
        {"the third round of a delay",
         [](const FourFrames&) { return Repeat::create(DelayTime::create(1), 3); }, 2.25, 0.75},
        {"a shine while it waits", shine, 0.5, 1.0},
        {"a shine until its next frame", shine, 1.57, 0.05},
        {"a shine on its last frame, until the first comes back", shine, 1.70, 0.04},
        {"a shine's second round", shine, 1.74 + 1.0, 0.5},
    };
    for (const Case& c : cases) {
        // The manager answers for all its actions together, so one left from another row could
        // lower the result.
        Director::getInstance().getActionManager().clear();
        FourFrames f = fourFrames();
        scene_->addChild(f.sprite);
        Action* a = f.sprite->runAction(c.make(f));
        // Even a plain delay answers 0 until its first step, so a newly started action gets a
        // frame at once.
        EXPECT_EQ(a->secondsUntilChange(), 0) << c.what << ": not stepped yet";
        // Rounded, because a product such as 2.74 * 100 can land just under the whole number, and
        // a bare cast would then lose one step of 0.01 s.
        const int n = static_cast<int>(std::lround(c.at * 100));
        for (int i = 0; i < n; ++i) Director::getInstance().getActionManager().update(0.01f);
        EXPECT_NEAR(Director::getInstance().getActionManager().secondsUntilChange(), c.expected, 1e-4)
            << c.what;
        // The action stays with the sprite here, so the missing deadline comes from the sprite
        // being off the scene and not from the action having ended.
        scene_->removeChild(f.sprite, false);
        EXPECT_EQ(Director::getInstance().getActionManager().secondsUntilChange(), kNoDeadline)
            << c.what << ": off the scene it waits";
        scene_->addChild(f.sprite);
        f.sprite->stopAllActions();
        scene_->removeChild(f.sprite);
    }
}

TEST_F(EngineTest, TheDirectorWantsAFrameAfterEveryChangeAndOtherwiseTheEarliestMoment) {
    Director& d = Director::getInstance();
    Ref<Node> n = Node::create();
    scene_->addChild(n);
    EXPECT_EQ(d.secondsUntilNextFrame(), 0) << "a new scene is drawn first";
    d.step(kFrame);
    EXPECT_EQ(nextFrameAfterDraw(), 0) << "the frame after a change";
    d.step(kFrame);
    EXPECT_EQ(nextFrameAfterDraw(), kNoDeadline) << "nothing to do";

    n->setPosition(3, 4);  // an input moved something
    EXPECT_EQ(d.secondsUntilNextFrame(), 0);
    d.step(kFrame);
    EXPECT_EQ(nextFrameAfterDraw(), 0) << "what a frame changed, the next frame's updates see";
    d.step(kFrame);
    EXPECT_EQ(nextFrameAfterDraw(), kNoDeadline);

    n->scheduleOnce([] {}, 2, "k");
    n->runAction(Sequence::create({DelayTime::create(1), MoveBy::create(1, {1, 1})}));
    d.step(kFrame);
    // The first step already counts its full 1/60 s, so about 0.983 s of the delay are left, less
    // than what remains of the 2 s call.
    EXPECT_NEAR(nextFrameAfterDraw(), 1 - kFrame, 1e-4) << "the action's delay ends first";
    n->runAction(MoveBy::create(1, {1, 1}));
    d.step(kFrame);
    EXPECT_EQ(nextFrameAfterDraw(), 0) << "an action that moves";

    d.stopAnimation();
    // The move started above is still running, so being stopped has to outweigh an action that
    // would otherwise ask for every frame.
    EXPECT_EQ(d.secondsUntilNextFrame(), kNoDeadline) << "stopped: only the foreground starts it again";
    // The director is one shared instance, so it is not left stopped.
    d.startAnimation();
}

// The same scene run at 60 frames a second and by a loop that sleeps until
// the director's next moment: every call and every frame of the shine comes
// at the same moment (within a frame), with far fewer frames.
TEST_F(EngineTest, SleepingThroughTheAnswersKeepsEveryCallAndFrameOnTime) {
    struct Seen {
        std::string what;
        double at;
    };
    // Plays the scene for six seconds and returns what happened and when. Both runs begin with an
    // empty scheduler and action manager, so their lists can be compared entry by entry.
    auto run = [&](bool sleeping, int& frameCount) {
        Director& d = Director::getInstance();
        d.getScheduler().clear();
        d.getActionManager().clear();
        FourFrames f = fourFrames();
        scene_->addChild(f.sprite);
        std::vector<Seen> seen;
        double now = 0;
        f.sprite->runAction(shine(f));
        f.sprite->scheduleOnce([&] { seen.push_back({"news", now}); }, 2.0f, "news");
        Director::getInstance().getScheduler().schedule(
            [&](float) {
                seen.push_back({"tick", now});
            },
            f.sprite, "tick", 0.7f);
        int lastShown = f.shown();
        frameCount = 0;
        while (now < 6) {
            const double wait = nextFrameAfterDraw();
            // The host's rule: the frame interval at least, whole milliseconds rounded up.
            const double dt =
                sleeping ? std::max<double>(kFrame, std::ceil(std::min(wait, 6.0) * 1000) / 1000) : kFrame;
            // The paced run records nothing past the six seconds, so a sleep that would end later
            // is not taken.
            if (sleeping && now + dt > 6) break;
            // The clock moves before the step, because the callbacks run inside step and note the
            // time through a reference to it.
            now += dt;
            d.step(static_cast<float>(dt));
            ++frameCount;
            // One entry at most is added per step, so sleeping past a whole animation frame would
            // leave the list short. The assignment inside the call keeps lastShown current.
            if (f.shown() != lastShown)
                seen.push_back({"frame " + std::to_string(lastShown = f.shown()), now});
        }
        // The callbacks hold references to locals of this run, so they must be gone before it
        // returns.
        f.sprite->unscheduleAll();
        f.sprite->stopAllActions();
        scene_->removeChild(f.sprite);
        return seen;
    };
    int paced = 0, slept = 0;
    const std::vector<Seen> expected = run(false, paced);
    const std::vector<Seen> seen = run(true, slept);
    auto list = [](const std::vector<Seen>& v) {
        std::string text;
        for (const Seen& s : v) text += s.what + " at " + std::to_string(s.at) + "\n";
        return text;
    };
    // Sizes must match before the loop indexes both lists, and on a mismatch both are printed in
    // full.
    ASSERT_EQ(seen.size(), expected.size()) << list(seen) << "expected\n" << list(expected);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].what, expected[i].what) << i;
        // One frame for the pacing, plus 2 ms for waits rounded up to whole milliseconds.
        EXPECT_NEAR(seen[i].at, expected[i].at, kFrame + 0.002) << seen[i].what;
    }
    // Keeps the comparison from passing on nearly empty lists. Three shines with four changes each
    // give 12, the one-shot 1 and the 0.7 s tick about 8.
    EXPECT_GE(expected.size(), 20u);
    EXPECT_EQ(paced, 360);
    EXPECT_LT(slept, paced / 4) << "asleep between the moments that matter";
}
