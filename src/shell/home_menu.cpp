#include "shell/home_menu.h"

#include "engine/director.h"
#include "engine/nine_slice_sprite.h"
#include "table/score_type.h"
#include "records/settings.h"
#include "shell/button_shine.h"
#include "shell/footer.h"
#include "text/text_tables.h"
#include "sound/facade/dnsound_manager.h"

#include <algorithm>

namespace {

using texts::TextId;
constexpr const char* kNewsKey = "news";
// The window's height over its width.
constexpr float kWindowAspect = 0.9f;
// At most these shares of the screen's width (portrait) and of the height
// below the header (landscape): what the window takes on a 16:9 screen.
constexpr float kWidestWindowShare = 0.8f, kTallestWindowShare = 0.8f;

float widthOf(const engine::Node* n) { return n->getContentSize().width * n->getScaleX(); }
float heightOf(const engine::Node* n) { return n->getContentSize().height * n->getScaleY(); }

// The centre y of the next element one spacing below the previous one.
float below(float previousY, float previousHeight, float spacing, float nextHeight) {
    return previousY - (spacing + previousHeight * 0.5f) - nextHeight * 0.5f;
}

}  // namespace

engine::Ref<HomeMenu> HomeMenu::create(WindowOwner* owner) {
    engine::Ref<HomeMenu> menu(new HomeMenu(owner));
    menu->init();
    return menu;
}

HomeMenu::HomeMenu(WindowOwner* owner) : MenuWindow(owner) {}

engine::Ref<engine::MenuItem> HomeMenu::optionItem(engine::Ref<MenuButton>& out, texts::TextId text,
                                                   bool selected, const char* callback,
                                                   std::function<void()> fn) {
    const std::string caption = texts::text(Settings::getLang(), text);
    MenuButton::createAndAssign(out, caption, {0, 0}, selected, fontSize_, true);
    return makeItem(out, callback, caption, std::move(fn));
}

bool HomeMenu::init() {
    MenuWindow::init();
    removeAllChildren();
    unschedule(kNewsKey);
    items_.clear();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    setContentSize(win);
    const int lang = Settings::getLang();
    const bool landscape = owner_->getLandScapeMode();
    const float bar = owner_->getTargetBarHeight();
    Settings* settings = Settings::getInstance();

    const float D = landscape ? W : H;
    // On screens longer than 16:9 a share of the long side outgrows the short
    // one: the window keeps the share of the screen it has at 16:9.
    const float widest = landscape ? (H - bar) * kTallestWindowShare / kWindowAspect : W * kWidestWindowShare;
    const float f = std::min(D * 0.45f, widest), g = f * kWindowAspect;
    fontSize_ = g * 0.08f;
    spacing_ = g * 0.04f;
    const float m = f * 0.02f;
    const float referenceTop = landscape ? H - (H - bar - g) * 0.5f : H - bar;

    title_ = engine::Sprite::createWithFrameName("title");
    addChild(title_);
    nameForLayout(title_, "title");

    challenge_ = engine::Sprite::createWithFrameName("dailyChallenge0");
    auto todays = engine::Sprite::createWithFrameName("todaysChallenge");
    const engine::Size challengeSize = challenge_->getContentSize();
    todays->setPosition(challengeSize.width / 2, challengeSize.height / 2);
    challenge_->addChild(todays);
    challengeItem_ = makeItem(challenge_, "challengePushed", "", [this] { challengePushed(); });

    background_ = makeUIWindow("UIWindow");
    background_->setContentSize({f, g});
    background_->setPosition(landscape ? W * 0.75f : W * 0.5f, referenceTop - g * 0.5f);
    addChild(background_);
    const float ww = f, wh = g;
    const char* font = texts::ttfFont(lang);

    auto drawCaption =
        engine::Label::createWithTTF(texts::text(lang, TextId::kDraw), font, fontSize_ * 1.25f);
    drawCaption->setPosition(ww / 2, wh - m - heightOf(drawCaption) / 2);
    background_->addChild(drawCaption);

    const bool drawOne = settings->getNumCardsFlipped() == 1;
    drawOneItem_ =
        optionItem(drawOne_, TextId::kDrawOne, drawOne, "drawPushed", [this] { drawPushed(true, false); });
    drawThreeItem_ = optionItem(drawThree_, TextId::kDrawThree, !drawOne, "drawPushed",
                                [this] { drawPushed(false, false); });
    const float drawY =
        below(drawCaption->getPositionY(), heightOf(drawCaption), spacing_, heightOf(drawOne_));
    drawOneItem_->setPosition(ww / 2 - m - widthOf(drawOne_) / 2, drawY);
    drawThreeItem_->setPosition(ww / 2 + m + widthOf(drawThree_) / 2, drawY);

    auto dealCaption =
        engine::Label::createWithTTF(texts::text(lang, TextId::kDeal), font, fontSize_ * 1.25f);
    dealCaption->setPosition(ww / 2, below(drawY, heightOf(drawOne_), spacing_, heightOf(dealCaption)));
    background_->addChild(dealCaption);

    const bool winnable = settings->getWinnable();
    randomItem_ =
        optionItem(random_, TextId::kRandom, !winnable, "diffPushed", [this] { diffPushed(true, false); });
    winnableItem_ = optionItem(winnable_, TextId::kWinnable, winnable, "diffPushed",
                               [this] { diffPushed(false, false); });
    random_->resize(winnable_->getContentSize());
    randomItem_->setContentSize(random_->getContentSize());
    const float dealY =
        below(dealCaption->getPositionY(), heightOf(dealCaption), spacing_, heightOf(winnable_));
    randomItem_->setPosition(ww / 2 - m - widthOf(random_) / 2, dealY);
    winnableItem_->setPosition(ww / 2 + m + widthOf(winnable_) / 2, dealY);

    auto separator = engine::Sprite::createWithFrameName("windowbar");
    if (const float w = separator->getContentSize().width; w > 0) separator->setScaleX(ww * 0.9f / w);
    separator->setPosition(ww / 2, below(dealY, heightOf(winnable_), spacing_, heightOf(separator)));
    background_->addChild(separator);

    const float h = (separator->getPositionY() - heightOf(separator) / 2) / 2;
    const std::string playCaption = texts::text(lang, TextId::kPlay);
    play_ = MenuButton::create(playCaption, {ww * 0.6f, h}, false, fontSize_ * 1.5f, false, false);
    playItem_ = makeItem(play_, "startPushed", playCaption, [this] { startPushed(); });
    playItem_->setPosition(ww / 2, h);

    auto challengeMenu = engine::Menu::create({challengeItem_});
    addChild(challengeMenu);
    menu_ = engine::Menu::create({drawOneItem_, drawThreeItem_, randomItem_, winnableItem_, playItem_});
    background_->addChild(menu_);

    const engine::Size titleSize = title_->getContentSize();
    const float pictures = titleSize.height + challengeSize.height;
    float s = pictures > 0 ? g / pictures : 1;
    // The title is wide: on a screen narrower than 16:9 it would run off the
    // edge, so it never grows past its half (landscape) or the width (portrait).
    if (const float room = landscape ? W / 2 - 2 * m : W - 2 * m;
        titleSize.width * s > room && titleSize.width > 0)
        s = room / titleSize.width;
    title_->setScale(s);
    challengeItem_->setScale(s);
    if (landscape) {
        background_->setPosition(f / 2 + W / 2 + m, (H + bar) / 2);
        const float top = background_->getPositionY() + wh / 2;
        title_->setPosition(W / 2 - titleSize.width * s / 2 - m, top - titleSize.height * s / 2);
        challengeItem_->setPosition(
            title_->getPositionX(),
            title_->getPositionY() - (titleSize.height / 2 + challengeSize.height / 2) * s);
    } else {
        title_->setPosition(W / 2, H - titleSize.height * s / 2);
        background_->setPosition(
            W / 2, title_->getPositionY() - (spacing_ * 0.5f + titleSize.height * s / 2 + wh / 2));
        challengeItem_->setPosition(
            W / 2, background_->getPositionY() - (spacing_ + challengeSize.height * s / 2 + wh / 2));
    }

    addShine(challenge_);

    if (!passingListener_) {
        passingListener_ = engine::TouchListener::create();
        passingListener_->setSwallowTouches(false);
        passingListener_->onTouchBegan = [this](engine::Touch* t, engine::TouchEvent* e) {
            return TouchesBegan(t, e);
        };
        addTouchListener(passingListener_);
    }
    scheduleOnce([this] { owner_->checkNews(); }, kNewsDelaySeconds, kNewsKey);
    checkAppliLinkReady();
    return true;
}

bool HomeMenu::TouchesBegan(engine::Touch*, engine::TouchEvent*) {
    if (Footer* footer = owner_->getFooter()) footer->refadeText();
    return false;
}

void HomeMenu::drawPushed(bool drawOne, bool silent) {
    drawOne_->setSelected(drawOne);
    drawThree_->setSelected(!drawOne);
    Settings* settings = Settings::getInstance();
    settings->setNumCardsFlipped(drawOne ? 1 : 3);
    settings->saveSettings();
    if (!silent) DNSoundManager::getInstance()->play(GameSound::kTap);
}

void HomeMenu::diffPushed(bool random, bool silent) {
    random_->setSelected(random);
    winnable_->setSelected(!random);
    Settings* settings = Settings::getInstance();
    settings->setWinnable(!random);
    if (settings->getNextScoring() == kVegasScore && !random) settings->setNextScoring(kStandardScore);
    settings->saveSettings();
    if (!silent) DNSoundManager::getInstance()->play(GameSound::kTap);
}

void HomeMenu::startPushed() {
    owner_->restartGame(false);
    DNSoundManager::getInstance()->play(GameSound::kDealStart);
}

void HomeMenu::challengePushed() { owner_->challengePushed(); }
