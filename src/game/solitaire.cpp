/*
 * Builds the game layer, puts it in a scene and wires touches and native calls to it. createScene
 * wraps create, create runs init, and init makes the cards, bars, popup and backdrop before redraw
 * lays them out. Only then does init choose the first state: a saved deal resumed under pause, or
 * the home screen. The static current_ links calls from outside the scene to the layer; init sets
 * it and the destructor clears it.
 */
#include "game/solitaire.h"

#include "android/native_handlers.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/sprite_frame_cache.h"
#include "records/applilink_handler.h"
#include "records/header.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/footer.h"
#include "shell/menu_window.h"
#include "shell/notice_line.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"
#include "sound/facade/dnsound_manager.h"

using engine::Ref;

bool Solitaire::isSomethingOpened = false;
Solitaire* Solitaire::current_ = nullptr;
std::string Solitaire::msg_e, Solitaire::msg_j, Solitaire::url_e, Solitaire::url_j;

Ref<engine::Scene> Solitaire::createScene() {
    auto scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

Ref<Solitaire> Solitaire::create() {
    Ref<Solitaire> layer(new Solitaire());
    layer->init();
    return layer;
}

Solitaire::~Solitaire() {
    // A newer layer may have taken current_ over in its init already; clearing it without the test
    // would cut the native calls off from that layer.
    if (current_ == this) current_ = nullptr;
}

bool Solitaire::init() {
    engine::Layer::init();
    listenToJavaSide();
    ApplilinkHandler::getInstance();
    firstMove_ = false;
    currState_ = kHome;
    hintTimer_ = -1;
    prevState_ = kNoState;

    // Held to the end of init, by when the sprites that show them hold them.
    const auto decodingAhead = decodeThemeImagesAhead();
    DNSoundManager::getInstance()->loadSdtBlock(kSoundTable);

    auto win = engine::Director::getInstance().getWinSize();
    // A square window counts as portrait: 1920 x 1080 gives landscape and a spacer of 4, 1080 x
    // 1080 gives a spacer of 2.
    landscape_ = win.height < win.width;
    cardSpacer_ = landscape_ ? 4 : 2;
    autoWinMode_ = kAutoWinNone;
    cardScale_ = 1;
    paused_ = false;
    targetBarHeight_ = 0.15f * win.height;

    Settings* settings = Settings::getInstance();
    settings->setAnimateMove(true);
    menuTheme_.clear();
    loadCards(settings->getCardTheme());

    engine::SpriteFrameCache::getInstance().addSheet("menu.plist", "menu.png");

    // A card's id is its index in cards_, which is how the model's piles of ids are turned back
    // into cards. The Refs in the array keep the cards alive while they are off the table.
    for (int id = 0; id < kCardCount; ++id) {
        cards_[id] = Card::create(id, this);
        cards_[id]->setScale(cardScale_);
        addCardListener(cards_[id]);
    }

    stockBase_ = engine::Sprite::createWithFrameName("waste_empty");
    stockBase_->setScale(cardScale_);
    auto baseListener = engine::TouchListener::create();
    baseListener->setSwallowTouches(false);
    baseListener->onTouchBegan = [this](engine::Touch* t, engine::TouchEvent* e) {
        return tapDeckBottom(t, e);
    };
    stockBase_->addTouchListener(baseListener);

    header_ = Header::create(this);
    // Depth 999 keeps the bars under the demo's touch stopper, added at 1000, so a touch on a bar
    // during the demo only stops it.
    addChild(header_, 999);
    footer_ = Footer::create(this);
    addChild(footer_, 999);
    noticeLine_ = NoticeLine::create();
    addChild(noticeLine_, 999);

    openWindow_.reset();
    dealCover_.reset();

    // Shown by createYesNoPopup; its listener makes it modal.
    popup_ = YesOrNo::create(this, kPopupRedeal);
    popup_->listenSwallowing();

    for (auto& column : table_.columns) column.clear();

    backdropContainer_ = engine::Node::create();
    addChild(backdropContainer_, -100);
    loadBG(settings->getBGTheme());
    auto bgListener = engine::TouchListener::create();
    bgListener->setSwallowTouches(false);
    bgListener->onTouchBegan = [this](engine::Touch* t, engine::TouchEvent* e) { return bgTapped(t, e); };
    backdropContainer_->addTouchListener(bgListener);

    redraw(true);

    // A whole saved deal is resumed even when the settings were lost: the
    // first-start notice would open the home screen, which deletes the deal.
    auto& store = engine::KeyValueStore::getInstance();
    const bool startedBefore = store.getBool("StylePopup", false);
    if (loadGame()) {
        if (!startedBefore) {
            // A deal was saved but the flag is gone. Setting it keeps a later start without a
            // saved deal from being taken for the first one.
            store.setBool("StylePopup", true);
            Settings::getInstance()->saveSettings();
        }
        switchState(kGame, false);
        // pause() is a toggle for a running game, so the state must be kGame before it is called.
        pause();
    } else if (startedBefore) {
        switchState(kHome, false);
    } else {
        store.setBool("StylePopup", true);
        store.flush();
        createYesNoPopup(kPopupNewTheme);
        switchState(kHome, false);
    }

    scheduleUpdate();
    return true;
}

// The lambdas keep a plain pointer because the listener belongs to the card itself; a Ref would
// make the two hold each other and neither would be freed.
void Solitaire::addCardListener(Card* card) {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [card](engine::Touch* t, engine::TouchEvent* e) {
        return card->onTouchBegan(t, e);
    };
    listener->onTouchMoved = [card](engine::Touch* t, engine::TouchEvent* e) { card->onTouchMoved(t, e); };
    listener->onTouchEnded = [card](engine::Touch* t, engine::TouchEvent* e) { card->onTouchEnded(t, e); };
    listener->onTouchCancelled = [card](engine::Touch* t, engine::TouchEvent* e) {
        card->onTouchCancelled(t, e);
    };
    card->addTouchListener(listener);
}

// What the Java side's native methods do here. They arrive on the game thread.
void Solitaire::listenToJavaSide() {
    bridge::NativeHandlers handlers;
    handlers.newsFeed = [](std::string json) { setNewsFeed(std::move(json)); };
    handlers.applilinkUpdate = [](int status, int unread) {
        ApplilinkHandler::getInstance()->updateJNI(status, unread);
    };
    handlers.applilinkFireCallback = [] { ApplilinkHandler::getInstance()->fireCallbackJNI(); };
    // The scene made last is the one on screen.
    current_ = this;
    // Captures no layer but reads current_ when the call comes, so it reaches the layer alive
    // then. A window without a parent is passed over.
    handlers.applilinkAdListError = [] {
        if (!current_) return;
        if (MenuWindow* window = current_->getOpenWindow(); window && window->getParent())
            window->adListError();
    };
    bridge::setNativeHandlers(std::move(handlers));
}
