#include <cmath>

#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

Ref<Node> box(float w, float h) {
    Ref<Node> n = Node::create();
    n->setContentSize({w, h});
    return n;
}

}  // namespace

TEST_F(EngineTest, WorldTransformComposesAnchorScaleRotationAndParents) {
    Ref<Node> parent = box(100, 50);
    parent->setPosition(10, 20);
    parent->setScale(2, 3);  // non-uniform
    scene_->addChild(parent);

    Ref<Node> child = box(10, 20);
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(50, 25);  // centre of the parent's box
    child->setRotation(90);      // clockwise
    parent->addChild(child);

    // The child's anchor lands on its position in the parent: (10 + 2*50, 20 + 3*25).
    expectNear(child->convertToWorldSpaceAR({0, 0}), {110, 95});
    // A point right of the anchor turns clockwise to below it, then the parent scales y by 3.
    expectNear(child->convertToWorldSpaceAR({5, 0}), {110, 95 - 15});
    // And one above it goes to the right, scaled by 2.
    expectNear(child->convertToWorldSpaceAR({0, 10}), {110 + 20, 95});
    // The inverse maps back, relative to the anchor or to the corner.
    expectNear(child->convertToNodeSpaceAR({130, 95}), {0, 10});
    expectNear(child->convertToNodeSpace({130, 95}), {5, 20});
}

TEST_F(EngineTest, HitTestFollowsTheTransformedContentBox) {
    Ref<Sprite> s = Sprite::create();
    s->setContentSize({40, 20});
    s->setPosition(100, 50);  // anchor (0.5, 0.5): spans x 80..120, y 40..60
    scene_->addChild(s);
    struct Case {
        float rotation, x, y;
        bool inside;
    } cases[] = {
        {0, 100, 50, true},  {0, 119, 59, true},  {0, 121, 50, false},
        {0, 100, 61, false}, {90, 100, 69, true}, {90, 115, 50, false},  // turned: spans y 30..70, x 90..110
    };
    for (const Case& c : cases) {
        s->setRotation(c.rotation);
        EXPECT_EQ(s->containsWorldPoint({c.x, c.y}), c.inside) << c.rotation << " " << c.x << "," << c.y;
    }
    s->setRotation(90);
    const Rect bb = s->getBoundingBox();
    EXPECT_NEAR(bb.getMinX(), 90, 1e-3);
    EXPECT_NEAR(bb.getMaxY(), 70, 1e-3);
}

TEST_F(EngineTest, ChildrenDrawInZOrderThenArrivalAndReZOrderGoesLast) {
    Ref<Node> a = Node::create(), b = Node::create(), c = Node::create();
    scene_->addChild(a, 1);
    scene_->addChild(b, 1);
    scene_->addChild(c, -5);
    auto order = [&] {
        std::string s;
        for (const auto& n : scene_->getChildren()) s += n == a ? 'a' : n == b ? 'b' : 'c';
        return s;
    };
    EXPECT_EQ(order(), "cab");
    a->setLocalZOrder(2);
    EXPECT_EQ(order(), "cba");
    a->setLocalZOrder(1);  // a new value puts it after its equals
    EXPECT_EQ(order(), "cba");
    b->setLocalZOrder(1);  // the same value changes nothing
    EXPECT_EQ(order(), "cba");
}

TEST_F(EngineTest, RunningStateFollowsTheSceneAndReparentingMovesTheChild) {
    Ref<Node> a = Node::create(), b = Node::create(), leaf = Node::create();
    a->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    scene_->addChild(a);
    EXPECT_TRUE(leaf->isRunning());
    b->addChild(leaf);  // moved, not shared
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(leaf->getParent(), b.get());
    EXPECT_FALSE(leaf->isRunning());
    a->addChild(b);
    EXPECT_TRUE(leaf->isRunning());
    a->removeFromParent();
    EXPECT_FALSE(leaf->isRunning());
    // A node never becomes its own ancestor.
    leaf->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(EngineTest, ParentsHoldChildrenAndRemovalReleasesThem) {
    Node* raw = nullptr;
    {
        Ref<Node> n = Node::create();
        raw = n;
        scene_->addChild(n);
    }
    EXPECT_EQ(raw->getReferenceCount(), 1);
    Ref<Node> keep(raw);
    scene_->removeAllChildren();
    EXPECT_EQ(keep->getReferenceCount(), 1);
    EXPECT_EQ(keep->getParent(), nullptr);
}

TEST_F(EngineTest, OpacityMultipliesThroughTheTreeAndVisibilityHides) {
    Ref<Node> parent = Node::create();
    Ref<Node> child = Node::create();
    parent->addChild(child);
    scene_->addChild(parent);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_TRUE(child->isEffectivelyVisible());
    parent->setVisible(false);
    EXPECT_FALSE(child->isEffectivelyVisible());
}

TEST_F(EngineTest, SceneChangeIsReportedOnlyForRealChanges) {
    Director& d = Director::getInstance();
    Ref<Node> n = Node::create();
    scene_->addChild(n);
    d.takeSceneChanged();
    n->setPosition(0, 0);  // unchanged
    EXPECT_FALSE(d.takeSceneChanged());
    n->setPosition(1, 0);
    EXPECT_TRUE(d.takeSceneChanged());
    EXPECT_FALSE(d.takeSceneChanged());
    n->setVisible(false);
    EXPECT_TRUE(d.takeSceneChanged());
}

// A sprite's next frame of the same size is its own picture alone: the
// director names the sprite, once however often it changed, and whatever
// else changed with it makes the whole scene the change.
TEST_F(EngineTest, ASpritesNextFrameOfTheSameSizeIsReportedAsThatSpriteAlone) {
    Director& d = Director::getInstance();
    auto frameOf = [](int w, int h) {
        return SpriteFrame::createWithTexture(Texture::createFromPixels(
            "f", w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)));
    };
    Ref<Sprite> s = Sprite::createWithFrame(frameOf(4, 4));
    scene_->addChild(s);
    d.takeSceneChange();
    s->setFrame(frameOf(4, 4));
    s->setFrame(frameOf(4, 4));
    EXPECT_EQ(d.secondsUntilNextFrame(), 0);
    Director::SceneChange c = d.takeSceneChange();
    EXPECT_FALSE(c.whole);
    ASSERT_EQ(c.redrawn.size(), 1u);
    EXPECT_EQ(c.redrawn[0].get(), s.get());
    EXPECT_FALSE(d.takeSceneChange().any());
    s->setFrame(frameOf(4, 4));
    s->setPosition(3, 3);
    c = d.takeSceneChange();
    EXPECT_TRUE(c.whole);
    EXPECT_TRUE(c.redrawn.empty());
    s->setFrame(frameOf(5, 4));
    EXPECT_TRUE(d.takeSceneChange().whole);
}
