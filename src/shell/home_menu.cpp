/*
 * Lays out the home window with its title and writes the player's deal options to the settings as
 * soon as they are pressed. init() derives the window's size from the screen, addOptions() stacks
 * the rows inside it from the top down, and placeTitleAndWindow() then sets the window and the two
 * pictures side by side or above each other. That order matters, since each step measures what the
 * one before it made. The push handlers keep both buttons of a pair opposite and save;
 * startPushed() only asks the owner for a new game.
 */
#include "shell/home_menu.h"

#include "engine/director.h"
#include "engine/nine_slice_sprite.h"
#include "records/settings.h"
#include "shell/button_shine.h"
#include "shell/footer.h"
#include "shell/window_layout.h"
#include "sound/facade/dnsound_manager.h"
#include "table/score_type.h"
#include "text/text_tables.h"

#include <algorithm>

namespace {

using texts::TextId;
constexpr const char* kNewsKey = "news";

// The window's proportions. Its width is a share of the screen's long side,
// at most a share of the width (portrait) or of the height below the header
// (landscape): what it takes on a 16:9 screen; its height is a share of its
// width. The parts inside are shares of its height (font, spacing), of its
// width (margin, separator, PLAY) or of the font (captions, PLAY).
struct HomeProportions {
    float width, aspect, widestShare, tallestShare;
    float font, spacing, margin;
    float captionFont, separatorWidth, playWidth, playFont;
};
constexpr HomeProportions kHome{.width = 0.45f,
                                .aspect = 0.9f,
                                .widestShare = 0.8f,
                                .tallestShare = 0.8f,
                                .font = 0.08f,
                                .spacing = 0.04f,
                                .margin = 0.02f,
                                .captionFont = 1.25f,
                                .separatorWidth = 0.9f,
                                .playWidth = 0.6f,
                                .playFont = 1.5f};

}  // namespace

engine::Ref<HomeMenu> HomeMenu::create(WindowOwner* owner) {
    engine::Ref<HomeMenu> menu(new HomeMenu(owner));
    menu->init();
    return menu;
}

HomeMenu::HomeMenu(WindowOwner* owner) : MenuWindow(owner) {}

// The button is stored in out before the item is made around it. Its size of zero makes it fit its
// caption in fontSize_, so init() must have set the font by then.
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
    // init() can run again while a news check is still waiting; the shared key lets the old one be
    // dropped, so that only the new one fires.
    unschedule(kNewsKey);
    items_.clear();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setContentSize(win);
    const bool landscape = owner_->getLandScapeMode();
    const float bar = owner_->getTargetBarHeight();

    // On screens longer than 16:9 a share of the long side outgrows the short
    // one: the window keeps the share of the screen it has at 16:9.
    const float widest =
        landscape ? (win.height - bar) * kHome.tallestShare / kHome.aspect : win.width * kHome.widestShare;
    // In portrait, 1080 x 1920 gives min(864, 864) = 864 wide and 777.6 high. On 1080 x 2400 the
    // long side alone would ask for 1080, and the limit keeps the window at 864.
    const float f = std::min((landscape ? win.width : win.height) * kHome.width, widest),
                g = f * kHome.aspect;
    fontSize_ = g * kHome.font;
    spacing_ = g * kHome.spacing;
    const float m = f * kHome.margin;

    title_ = engine::Sprite::createWithFrameName("title");
    addChild(title_);
    nameForLayout(title_, "title");
    challenge_ = engine::Sprite::createWithFrameName("dailyChallenge0");
    auto todays = engine::Sprite::createWithFrameName("todaysChallenge");
    todays->setPosition(challenge_->getContentSize().width / 2, challenge_->getContentSize().height / 2);
    // As a child of the challenge picture it moves and scales along with it.
    challenge_->addChild(todays);
    challengeItem_ = makeItem(challenge_, "challengePushed", "", [this] { challengePushed(); });

    background_ = makeUIWindow("UIWindow");
    background_->setContentSize({f, g});
    addChild(background_);
    // Needs the window's size from above and fills the item members that menu_ collects below.
    addOptions(m);
    // The challenge button stands outside the window, so it gets a menu of its own on this layer
    // and not on background_.
    addChild(engine::Menu::create({challengeItem_}));
    menu_ = engine::Menu::create({drawOneItem_, drawThreeItem_, randomItem_, winnableItem_, playItem_});
    background_->addChild(menu_);
    placeTitleAndWindow(m);
    addShine(challenge_);

    // The listener survives a second init(). Without this test each run would add one more, and a
    // single touch would bring the footer's captions back several times.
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

// Down the window, its menu's items among them: the draw caption and its pair, the deal caption and its
// pair, the separator, and PLAY in the middle of the room left below it.
void HomeMenu::addOptions(float m) {
    const engine::Size window = background_->getContentSize();
    const float ww = window.width, wh = window.height;
    const int lang = Settings::getLang();
    const char* font = texts::ttfFont(lang);
    Settings* settings = Settings::getInstance();

    auto drawCaption =
        engine::Label::createWithTTF(texts::text(lang, TextId::kDraw), font, fontSize_ * kHome.captionFont);
    // Heights count upwards from the window's bottom: with a window 800 high, a margin of 18 and a
    // caption 60 high, its centre is at 752.
    drawCaption->setPosition(ww / 2, wh - m - heightOf(drawCaption) / 2);
    background_->addChild(drawCaption);

    // One value decides both buttons, so exactly one is selected; a stored count other than 1
    // shows as draw three.
    const bool drawOne = settings->getNumCardsFlipped() == 1;
    drawOneItem_ =
        optionItem(drawOne_, TextId::kDrawOne, drawOne, "drawPushed", [this] { drawPushed(true, false); });
    drawThreeItem_ = optionItem(drawThree_, TextId::kDrawThree, !drawOne, "drawPushed",
                                [this] { drawPushed(false, false); });
    // A row's height on the window comes from the position and size of the row above, so the rows
    // have to be created in the order in which they are stacked.
    const float drawY = window_layout::below(drawCaption->getPositionY(), heightOf(drawCaption), spacing_,
                                             heightOf(drawOne_));
    const window_layout::Pair draw =
        window_layout::pairAbout(ww / 2, m, widthOf(drawOne_), widthOf(drawThree_));
    drawOneItem_->setPosition(draw.left, drawY);
    drawThreeItem_->setPosition(draw.right, drawY);

    auto dealCaption =
        engine::Label::createWithTTF(texts::text(lang, TextId::kDeal), font, fontSize_ * kHome.captionFont);
    dealCaption->setPosition(
        ww / 2, window_layout::below(drawY, heightOf(drawOne_), spacing_, heightOf(dealCaption)));
    background_->addChild(dealCaption);

    const bool winnable = settings->getWinnable();
    randomItem_ =
        optionItem(random_, TextId::kRandom, !winnable, "diffPushed", [this] { diffPushed(true, false); });
    winnableItem_ = optionItem(winnable_, TextId::kWinnable, winnable, "diffPushed",
                               [this] { diffPushed(false, false); });
    // Gives both deal buttons the same size before their widths are used to place the pair.
    random_->resize(winnable_->getContentSize());
    // resize() changes only the button, so its menu item has to be brought to the new size as
    // well.
    randomItem_->setContentSize(random_->getContentSize());
    const float dealY = window_layout::below(dealCaption->getPositionY(), heightOf(dealCaption), spacing_,
                                             heightOf(winnable_));
    const window_layout::Pair deal =
        window_layout::pairAbout(ww / 2, m, widthOf(random_), widthOf(winnable_));
    randomItem_->setPosition(deal.left, dealY);
    winnableItem_->setPosition(deal.right, dealY);

    auto separator = engine::Sprite::createWithFrameName("windowbar");
    if (const float w = separator->getContentSize().width; w > 0)
        separator->setScaleX(ww * kHome.separatorWidth / w);
    separator->setPosition(ww / 2,
                           window_layout::below(dealY, heightOf(winnable_), spacing_, heightOf(separator)));
    background_->addChild(separator);

    // Half the room between the window's bottom and the separator serves as both PLAY's height and
    // its centre. With a room of 200, h is 100 and the button reaches from 50 to 150.
    const float h = (separator->getPositionY() - heightOf(separator) / 2) / 2;
    const std::string playCaption = texts::text(lang, TextId::kPlay);
    play_ = MenuButton::create(playCaption, {ww * kHome.playWidth, h}, false, fontSize_ * kHome.playFont,
                               false, false);
    playItem_ = makeItem(play_, "startPushed", playCaption, [this] { startPushed(); });
    playItem_->setPosition(ww / 2, h);
}

// The title and the challenge button under it together as tall as the
// window: left of it in landscape, above and below it in portrait.
void HomeMenu::placeTitleAndWindow(float m) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    const bool landscape = owner_->getLandScapeMode();
    const float f = background_->getContentSize().width, g = background_->getContentSize().height;
    const engine::Size titleSize = title_->getContentSize(), challengeSize = challenge_->getContentSize();
    const float pictures = titleSize.height + challengeSize.height;
    // One scale makes the two pictures together as tall as the window: heights of 300 and 200
    // beside a window of 750 give 1.5. Pictures without height keep a scale of 1.
    float s = pictures > 0 ? g / pictures : 1;
    // The title is wide: on a screen narrower than 16:9 it would run off the
    // edge, so it never grows past its half (landscape) or the width (portrait).
    if (const float room = landscape ? W / 2 - 2 * m : W - 2 * m;
        titleSize.width * s > room && titleSize.width > 0)
        s = room / titleSize.width;
    // Both take the same scale, so they keep their proportion to each other. A title 400 wide at
    // 1.5 would need 600; with a room of 500 the scale drops to 1.25, and the pair ends up shorter
    // than the window.
    title_->setScale(s);
    challengeItem_->setScale(s);
    if (landscape) {
        // The window's left edge lies one margin right of the screen's middle and the title's
        // right edge one margin left of it.
        background_->setPosition(f / 2 + W / 2 + m, (H + owner_->getTargetBarHeight()) / 2);
        // The title starts level with the window's top and the challenge button follows directly
        // below it, without a gap.
        const float top = background_->getPositionY() + g / 2;
        title_->setPosition(W / 2 - titleSize.width * s / 2 - m, top - titleSize.height * s / 2);
        challengeItem_->setPosition(
            title_->getPositionX(),
            title_->getPositionY() - (titleSize.height / 2 + challengeSize.height / 2) * s);
    } else {
        // In portrait everything hangs from the top of the screen: the title touches the edge, the
        // window follows after half a spacing and the challenge button after a whole one.
        title_->setPosition(W / 2, H - titleSize.height * s / 2);
        background_->setPosition(
            W / 2, title_->getPositionY() - (spacing_ * 0.5f + titleSize.height * s / 2 + g / 2));
        challengeItem_->setPosition(
            W / 2, background_->getPositionY() - (spacing_ + challengeSize.height * s / 2 + g / 2));
    }
}

// Returning false leaves the touch unclaimed, so whatever lies below still gets it. There may be
// no footer, hence the test.
bool HomeMenu::TouchesBegan(engine::Touch*, engine::TouchEvent*) {
    if (Footer* footer = owner_->getFooter()) footer->refadeText();
    return false;
}

// Both buttons are set from the same flag, so they cannot end up selected together. The choice is
// saved at once, and the current game is not touched from here.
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
    // Winnable deals are not combined with Vegas scoring: choosing them moves the next game to
    // standard scoring. Going back to random does not restore Vegas. The single save below covers
    // both changes.
    if (settings->getNextScoring() == kVegasScore && !random) settings->setNextScoring(kStandardScore);
    settings->saveSettings();
    if (!silent) DNSoundManager::getInstance()->play(GameSound::kTap);
}

void HomeMenu::startPushed() {
    // No option is passed along, because the presses above have already put them into the
    // settings.
    owner_->restartGame(false);
    DNSoundManager::getInstance()->play(GameSound::kDealStart);
}

void HomeMenu::challengePushed() { owner_->challengePushed(); }
