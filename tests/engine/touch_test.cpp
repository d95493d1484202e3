/*
 * Sends touches through the director's EventDispatcher to nodes on the fixture's scene and checks
 * who is called and in what order. The dispatcher offers a new touch from the topmost drawn node
 * down until a listener both claims and swallows it; the claimants then get its moves and its end.
 * Listeners write to a log shared by the nodes of one test, which is compared with the expected
 * calls. Menus and scroll views are judged by their effects, as pushes counted and offsets
 * reached.
 */
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

struct Probe {
    std::string name;
    // Plain pointer copied into the handlers, so the vector must outlive every touch sent to them.
    std::vector<std::string>* log;
    // What onTouchBegan returns: false declines the touch, and the swallow setting then has no
    // effect.
    bool claim = true;
};

// A full-window node with a listener that logs its calls.
Ref<Node> listening(Node* parent, int z, Probe p, bool swallow, Ref<TouchListener>* out = nullptr) {
    Ref<Node> n = Node::create();
    n->setContentSize({200, 100});
    parent->addChild(n, z);
    Ref<TouchListener> l = TouchListener::create();
    l->setSwallowTouches(swallow);
    // Captures a copy of p, since the handlers run after this function has returned.
    l->onTouchBegan = [p](Touch*, TouchEvent*) {
        p.log->push_back(p.name + ":began");
        return p.claim;
    };
    l->onTouchMoved = [p](Touch*, TouchEvent*) { p.log->push_back(p.name + ":moved"); };
    l->onTouchEnded = [p](Touch*, TouchEvent*) { p.log->push_back(p.name + ":ended"); };
    n->addTouchListener(l);
    if (out) *out = l;
    return n;
}

// One whole touch without travel. The move is sent all the same, so the log shows which listeners
// follow the touch.
void tap(Vec2 at) {
    EventDispatcher& d = Director::getInstance().getEventDispatcher();
    d.touchBegan(at);
    d.touchMoved(at);
    d.touchEnded(at);
}

using Log = std::vector<std::string>;

}  // namespace

// Both claimants get one phase before the next begins, so the log alternates between footer and
// card.
TEST_F(EngineTest, TopmostSwallowingListenerWinsAndNonSwallowingOnesPassItOn) {
    Log log;
    listening(scene_, -100, {"backdrop", &log}, false);
    listening(scene_, 1, {"card", &log}, true);
    listening(scene_, 999, {"footer", &log}, false);
    tap({50, 50});
    // Asked top down: the footer does not swallow, the card does, the backdrop is never asked.
    EXPECT_EQ(
        log, (Log{"footer:began", "card:began", "footer:moved", "card:moved", "footer:ended", "card:ended"}));
}

TEST_F(EngineTest, ListenerThatDeclinesGetsNoMovesAndDoesNotSwallow) {
    Log log;
    listening(scene_, 0, {"below", &log}, true);
    listening(scene_, 1, {"above", &log, false}, true);
    tap({10, 10});
    EXPECT_EQ(log, (Log{"above:began", "below:began", "below:moved", "below:ended"}));
}

// The button declines, so asking goes on to the window, which claims and swallows; that keeps
// shadow and card out of the log.
TEST_F(EngineTest, PriorityFollowsTheDrawingOrderNotTheRegistrationOrder) {
    Log log;
    Ref<Node> window = listening(scene_, 998, {"window", &log}, true);
    // Registered later, but drawn below the window.
    listening(scene_, 1, {"card", &log}, true);
    // A child drawn above its parent window is asked before it; one at negative z after it.
    listening(window, 1, {"button", &log, false}, true);
    listening(window, -1, {"shadow", &log, false}, true);
    Director::getInstance().getEventDispatcher().touchBegan({5, 5});
    EXPECT_EQ(log, (Log{"button:began", "window:began"}));
}

// Both unreachable listeners would sit above the table and swallow, so asking either one would
// change the log.
TEST_F(EngineTest, DetachedOrHiddenNodesAreNotAsked) {
    Log log;
    Ref<Node> detached = listening(scene_, 5, {"detached", &log}, true);
    Ref<Node> hiddenParent = Node::create();
    scene_->addChild(hiddenParent, 4);
    listening(hiddenParent, 0, {"hidden", &log}, true);
    // Hides only the parent: the listening child keeps its own flag and must still be skipped.
    hiddenParent->setVisible(false);
    listening(scene_, 0, {"table", &log}, true);
    detached->removeFromParent(false);
    tap({1, 1});
    EXPECT_EQ(log, (Log{"table:began", "table:moved", "table:ended"}));
}

TEST_F(EngineTest, HandlerMayRemoveItsOwnNodeAndOtherListeners) {
    Log log;
    Ref<TouchListener> lower;
    listening(scene_, 0, {"lower", &log}, true, &lower);
    Ref<Node> popup = Node::create();
    popup->setContentSize({200, 100});
    scene_->addChild(popup, 10);
    Ref<TouchListener> l = TouchListener::create();
    // Copied into the handler by value, because popup itself is already null when the handler
    // runs.
    Node* raw = popup;
    l->onTouchBegan = [&, raw](Touch*, TouchEvent*) {
        log.push_back("popup:began");
        raw->removeFromParent();  // the window closes itself
        return true;
    };
    l->onTouchEnded = [&](Touch*, TouchEvent*) { log.push_back("popup:ended"); };
    l->setSwallowTouches(true);
    popup->addTouchListener(l);
    popup = nullptr;  // only the scene held it: freed inside its own handler
    tap({1, 1});
    // Claiming the touch does not bring its end to a listener whose node has gone, and the
    // swallowed touch does not fall through to the lower node either.
    EXPECT_EQ(log, (Log{"popup:began"}));
    EXPECT_FALSE(l->isRegistered());
    log.clear();
    tap({1, 1});
    EXPECT_EQ(log, (Log{"lower:began", "lower:moved", "lower:ended"}));
}

TEST_F(EngineTest, MenuPushesTheItemTheTouchBeganAndEndedOn) {
    int pushedA = 0, pushedB = 0;
    Ref<Node> imageA = Node::create(), imageB = Node::create();
    imageA->setContentSize({20, 20});
    imageB->setContentSize({20, 20});
    Ref<MenuItemSprite> a = MenuItemSprite::create(imageA, [&] { ++pushedA; });
    Ref<MenuItemSprite> b = MenuItemSprite::create(imageB, [&] { ++pushedB; });
    a->setPosition(50, 50);   // spans 40..60
    b->setPosition(100, 50);  // spans 90..110
    Ref<Menu> menu = Menu::create({a, b});
    scene_->addChild(menu);
    Log log;
    // Lies below the menu, so it logs a touch only when the menu lets it through.
    listening(scene_, -1, {"table", &log}, true);

    tap({55, 45});
    EXPECT_EQ(pushedA, 1);
    EXPECT_TRUE(log.empty());  // swallowed

    EventDispatcher& d = Director::getInstance().getEventDispatcher();
    // Begins on a, passes over b and ends at x = 150, beyond b's right edge at 110. The sum stays
    // at 1 from the tap before.
    d.touchBegan({50, 50});
    d.touchMoved({100, 50});
    d.touchEnded({150, 50});  // released off every item: nothing
    EXPECT_EQ(pushedA + pushedB, 1);

    b->setEnabled(false);
    tap({100, 50});  // a disabled item lets the touch through
    EXPECT_EQ(pushedB, 0);
    EXPECT_EQ(log.front(), "table:began");
    a->setVisible(false);
    log.clear();
    tap({50, 50});
    EXPECT_EQ(pushedA, 1);
    EXPECT_EQ(log.front(), "table:began");
}

// The view is 50 high and the content 300, so the offset runs from 50 - 300 = -250 (top shown) to
// 0 (bottom shown).
TEST_F(EngineTest, ScrollViewClipsTouchesAndLimitsItsRange) {
    Ref<Node> content = Node::create();
    content->setContentSize({100, 300});
    Ref<ScrollView> view = ScrollView::create({100, 50}, content);
    view->setPosition(10, 20);
    scene_->addChild(view);
    content->setPosition(0, 50 - 300);  // its top at the view's top
    // A menu inside the content: its item outside the view is not hit.
    int pushed = 0;
    Ref<Node> img = Node::create();
    img->setContentSize({20, 20});
    Ref<MenuItemSprite> item = MenuItemSprite::create(img, [&] { ++pushed; });
    item->setPosition(50, 30);  // world y = 20 - 250 + 30: far below the view
    Ref<Menu> menu = Menu::create({item});
    content->addChild(menu);
    tap({60, 20 - 250 + 30});
    EXPECT_EQ(pushed, 0);

    EventDispatcher& d = Director::getInstance().getEventDispatcher();
    d.touchBegan({50, 40});
    d.touchMoved({50, 140});  // drag up by 100
    // Ends above the view, which spans y 20..70, yet the whole drag counts: -250 + 100 = -150.
    d.touchEnded({50, 140});
    EXPECT_EQ(view->getContentOffset().y, -150);
    view->scrollBy(1000);
    EXPECT_EQ(view->getContentOffset().y, 0);
    view->scrollBy(-1000);
    EXPECT_EQ(view->getContentOffset().y, -250);
    EXPECT_TRUE(d.scroll({50, 40}, 30));
    EXPECT_EQ(view->getContentOffset().y, -220);
    EXPECT_FALSE(d.scroll({150, 90}, 30));  // outside the view
}
