/*
 * Builds the pause window and passes its buttons' actions on to the owner. init makes the five
 * rows first, scales them alike, then places them from the top of the frame down, and only then
 * chooses which go into the menu. Challenge mode hides the first two rows behind a picture, but
 * they are still built because their sizes and positions set the layout. A touch outside the
 * frame, or a button's handler, asks the owner for the next state.
 */
#include "shell/pause_screen.h"

#include "engine/director.h"
#include "records/settings.h"
#include "shell/popup_type.h"
#include "sound/facade/dnsound_manager.h"
#include "text/text_tables.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kShadeAlpha = 100;

// The window's proportions: the frame as shares of the screen; the rest as
// shares of the frame (ww x wh). Five rows and the bar between the third and
// the fourth fill room from the top down, each row's icon a share of it high.
struct PauseProportions {
    float landscapeWidth, portraitWidth, height;
    float room, row, top, left;
    // The widest caption at most, the bar's and the challenge header's width.
    float widest, barWidth, headerWidth;
};
constexpr PauseProportions kPause{.landscapeWidth = 0.55f,
                                  .portraitWidth = 0.8f,
                                  .height = 0.6f,
                                  .room = 0.8f,
                                  .row = 0.15f,
                                  .top = 0.9f,
                                  .left = 0.1f,
                                  .widest = 0.85f,
                                  .barWidth = 0.8f,
                                  .headerWidth = 0.8f};
using texts::TextId;

}  // namespace

engine::Ref<PauseScreen> PauseScreen::create(WindowOwner* owner) {
    engine::Ref<PauseScreen> screen(new PauseScreen(owner));
    screen->init();
    return screen;
}

PauseScreen::PauseScreen(WindowOwner* owner) : MenuWindow(owner) { listenSwallowing(); }

// The same caption is drawn and recorded, and makeItem adds the row to items_, which the layout
// loops in init walk through.
engine::Ref<engine::MenuItem> PauseScreen::row(const char* icon, texts::TextId text, const char* callback,
                                               void (PauseScreen::*handler)(), float height) {
    const std::string caption = texts::text(Settings::getLang(), text);
    return makeItem(createPauseButton(icon, caption, height), callback, caption,
                    [this, handler] { (this->*handler)(); });
}

bool PauseScreen::init() {
    MenuWindow::init();
    // init can run again on the same window, so the old children and entries go first; otherwise
    // the rows would be doubled.
    removeAllChildren();
    items_.clear();
    challengeHeader_ = nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;

    background_ = makeUIWindow("PopupWindow");
    const float ww = W > H ? W * kPause.landscapeWidth : W * kPause.portraitWidth;
    const float wh = H * kPause.height;
    background_->setContentSize({ww, wh});
    background_->setPosition(W / 2, H / 2);
    addChild(background_);

    const float m = wh * kPause.room * kPause.row;
    // Redeal and replay must be built first, because challenge mode removes the first two entries
    // of items_.
    auto redeal = row("redealButton_Purple", TextId::kRedeal, "redealPushed", &PauseScreen::redealPushed, m);
    auto replay =
        row("replayButton_Purple", TextId::kReplayHand, "replayPushed", &PauseScreen::replayPushed, m);
    auto home = row("homeButton_Purple", TextId::kHome, "homePushed", &PauseScreen::homePushed, m);
    auto settings =
        row("settingsButton", TextId::kSettings, "settingsPushed", &PauseScreen::settingsPushed, m);
    auto help = row("helpButton", TextId::kHelp, "helpPushed", &PauseScreen::helpPushed, m);

    // The longest caption decides: every row then fits inside the window.
    float widest = 0;
    for (const NamedItem& named : items_) widest = std::max(widest, named.item->getContentSize().width);
    // One scale for all rows keeps them equally high. In a frame 550 wide the limit is 467.5, so a
    // widest row of 550 gives 0.85; narrower rows are not enlarged.
    const float fit = widest > ww * kPause.widest ? ww * kPause.widest / widest : 1;
    for (const NamedItem& named : items_) named.item->setScale(fit);

    auto bar = engine::Sprite::createWithFrameName("windowbar");
    const float t = heightOf(redeal), u = heightOf(bar);
    // Five rows and the bar leave five gaps of k, and p is the step from row to row. With wh 480,
    // t 50 and u 10, k is (384 - 260) / 5 = 24.8 and p is 74.8. The first centre is then at 407
    // and the last at 73, whose lower edge, 48, is where the room ends.
    const float k = (wh * kPause.room - (u + t * 5)) / 5, p = t + k;
    const float y0 = wh * kPause.top - t / 2;
    for (const NamedItem& named : items_) {
        engine::MenuItem* item = named.item;
        // Rows differ in width, so each centre moves by half its own width to line up the left
        // edges.
        item->setPositionX(ww * kPause.left + widthOf(item) / 2);
    }
    redeal->setPositionY(y0);
    replay->setPositionY(y0 - p);
    home->setPositionY(y0 - 2 * p);
    const float y1 = y0 - 2 * p - (t / 2 + k + u / 2);
    // Only the width is stretched, so the height u measured above still holds.
    if (const float w = bar->getContentSize().width; w > 0) bar->setScaleX(ww * kPause.barWidth / w);
    bar->setPosition(ww / 2, y1);
    background_->addChild(bar);
    const float y2 = y1 - (t / 2 + k + u / 2);
    settings->setPositionY(y2);
    help->setPositionY(y2 - p);

    std::vector<engine::Ref<engine::MenuItem>> shown;
    if (Settings::getInstance()->getChallengeMode()) {
        challengeHeader_ = engine::Sprite::createWithFrameName("challengeHeader");
        const engine::Size size = challengeHeader_->getContentSize();
        // From the top of the first row to the bottom of the second, which is p + t: 124.8 with
        // the numbers above. The smaller of the two scales wins, so the picture keeps its shape
        // and fits both ways.
        const float s = (y0 + t / 2) - (y0 - p - t / 2);
        if (size.width > 0 && size.height > 0) {
            const float widthScale = ww * kPause.headerWidth / size.width;
            challengeHeader_->setScale(s / size.height > widthScale ? widthScale : s / size.height);
        }
        challengeHeader_->setPosition(ww / 2, y0 - p / 2);
        background_->addChild(challengeHeader_);
        // Only what the menu holds is shown and pushed.
        items_.erase(items_.begin(), items_.begin() + 2);
        shown = {settings, home, help};
    } else {
        shown = {redeal, replay, settings, home, help};
    }
    menu_ = engine::Menu::create(shown);
    background_->addChild(menu_);

    // The shade covers the whole screen and lies behind the frame, thanks to its order of -1.
    auto shade = engine::ColorLayer::create({0, 0, 0, kShadeAlpha}, win);
    addChild(shade, -1);
    checkAppliLinkReady();
    return true;
}

// The touch is converted to the window's space because getBGRect answers in that space. Returning
// true in both cases keeps the touch from the table below.
bool PauseScreen::TouchesBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!getBGRect().containsPoint(convertToNodeSpace(touch->getLocation()))) owner_->goBack();
    return true;
}

void PauseScreen::redealPushed() {
    owner_->restartGame(false);
    DNSoundManager::getInstance()->play(GameSound::kTap);
}

void PauseScreen::replayPushed() {
    owner_->restartGame(true);
    DNSoundManager::getInstance()->play(GameSound::kTap);
}

// During a challenge this only asks through a popup, and the state does not change here.
void PauseScreen::homePushed() {
    if (Settings::getInstance()->getChallengeMode()) {
        owner_->createYesNoPopup(kPopupQuitChallenge);
        return;
    }
    if (Settings::getInstance()->getSoundOn()) DNSoundManager::getInstance()->play(GameSound::kBack);
    owner_->switchState(WindowOwner::kHome, false);
}

void PauseScreen::settingsPushed() { owner_->switchState(WindowOwner::kSettings, false); }
void PauseScreen::helpPushed() { owner_->switchState(WindowOwner::kHelp, false); }
