#include "shell/settings_screen.h"

#include "engine/director.h"
#include "table/score_type.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "shell/window_parts.h"
#include "text/text_tables.h"
#include "shell/touch_target.h"
#include "sound/facade/dnsound_manager.h"

#include <algorithm>

using record_windows::fitWidth;
using record_windows::heightOf;
using record_windows::label;
using record_windows::widthOf;

namespace {

using texts::TextId;

Settings& settings() { return *Settings::getInstance(); }

// The on/off options as plain functions, so one handler serves them all.
bool getCumulative() { return settings().getCumulative(); }
void setCumulative(bool v) { settings().setCumulative(v); }
bool getLefty() { return settings().getLefty(); }
void setLefty(bool v) { settings().setLefty(v); }
bool getSound() { return settings().getSoundOn(); }
void setSound(bool v) { settings().setSoundOn(v); }
bool getNotifications() { return settings().getNotificationsOn(); }
void setNotifications(bool v) { settings().setNotificationsOn(v); }
bool getTimer() { return settings().getTimerOn(); }
void setTimer(bool v) { settings().setTimerOn(v); }
bool getMoves() { return settings().getMovesOn(); }
void setMoves(bool v) { settings().setMovesOn(v); }
bool getHighlight() { return settings().getHighlightOn(); }
void setHighlight(bool v) { settings().setHighlightOn(v); }

void showTicked(engine::Sprite* box, bool ticked) { box->setFrameName(ticked ? "checkbox_checked" : "checkbox"); }

}  // namespace

engine::Ref<SettingsScreen> SettingsScreen::create(WindowOwner* owner) {
    engine::Ref<SettingsScreen> screen(new SettingsScreen(owner));
    screen->init();
    return screen;
}

SettingsScreen::SettingsScreen(WindowOwner* owner) : MenuWindow(owner) { listenSwallowing(); }

bool SettingsScreen::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    cumulativeOverlay_ = nullptr;
    const int lang = Settings::getLang();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool landscape = win.width > win.height;
    const engine::Size frame = record_windows::frameSize(0.8f, 0.7f);
    const float fw = frame.width, fh = frame.height;
    const float contentScale = engine::Director::getInstance().getContentScaleFactor();
    fontSize_ = 25.0f / (contentScale > 0 ? contentScale : 1) * 0.75f;
    spacing_ = fontSize_ * 0.5f;

    background_ = makeUIWindow("UIWindow");
    background_->setContentSize(frame);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);

    // Landscape: the score type and the sign-in on the left, the options on
    // the right; portrait: the score type, the options and the sign-in stacked.
    // The rows spread over the frame's height.
    const float blockWidth = landscape ? fw * 0.42f : fw * 0.9f;
    const float blockX = fw * 0.05f;
    const float optionsX = landscape ? fw * 0.53f : fw * 0.05f;
    const float optionsWidth = landscape ? fw * 0.42f : fw * 0.9f;

    std::vector<engine::Ref<engine::MenuItem>> items;
    auto heading = label(texts::text(lang, TextId::kScoreType), fontSize_ * 1.5f, {0, 0.5f});
    fitWidth(heading, blockWidth);
    const float headingY = landscape ? fh * 0.78f : fh * 0.92f;
    heading->setPosition(blockX, headingY);
    background_->addChild(heading);
    const float bw = (blockWidth - spacing_ * 2) / 3, bh = touchSide(fontSize_ * 1.7f);
    const float y = headingY - heightOf(heading) / 2 - spacing_ - bh / 2;

    const int next = settings().getNextScoring();
    const TextId captions[3] = {TextId::kNormal, TextId::kVegas, TextId::kNone};
    const char* callbacks[3] = {"normalPressed", "vegasPressed", "nonePressed"};
    void (SettingsScreen::*handlers[3])() = {&SettingsScreen::normalPressed, &SettingsScreen::vegasPressed,
                                             &SettingsScreen::nonePressed};
    for (int i = 0; i < 3; ++i) {
        const std::string caption = texts::text(lang, captions[i]);
        scoreButtons_[i] = MenuButton::create(caption, {bw, bh}, i == next, fontSize_, true, false);
        auto handler = handlers[i];
        auto item = makeItem(scoreButtons_[i], callbacks[i], caption, [this, handler] { (this->*handler)(); });
        item->setPosition(blockX + bw / 2 + i * (bw + spacing_), y);
        items.push_back(item);
    }
    const bool winnable = settings().getWinnable();
    if (winnable) {
        scoreButtons_[kVegasScore]->setEnabled(false);
        items[kVegasScore]->setEnabled(false);
    }

    // Boxes a little taller than a caption line.
    float boxScale = 1.0f;
    if (const float h = engine::Sprite::createWithFrameName("checkbox")->getContentSize().height; h > 0)
        boxScale = std::min(1.0f, fontSize_ * 1.4f / h);
    constexpr int kOptionRows = 7;
    const float top = landscape ? fh * 0.88f : y - bh / 2 - spacing_ * 3 - fontSize_;
    const float bottom = landscape ? fh * 0.12f : fh * 0.22f;
    const float rowStep = std::max(touchSide(fontSize_ * 1.6f), (top - bottom) / (kOptionRows - 1));
    float rowY = top;
    auto option = [&](TextId text, bool ticked, engine::Ref<engine::Sprite>& box, const char* callback,
                      void (SettingsScreen::*handler)()) {
        auto row = createCheckbox(box, texts::text(lang, text), {optionsWidth / 0.8f, 0}, ticked, boxScale);
        auto item = makeItem(row, callback, texts::text(lang, text), [this, handler] { (this->*handler)(); });
        item->setPosition(optionsX + optionsWidth - widthOf(item) / 2, rowY);
        rowY -= rowStep;
        items.push_back(item);
        return item;
    };
    cumulativeItem_ = option(TextId::kCumulativeScoring, settings().getCumulative(), cumulativeBox_,
                             "cumulativePressed", &SettingsScreen::cumulativePressed);
    option(TextId::kLeftHanded, settings().getLefty(), leftBox_, "leftPressed", &SettingsScreen::leftPressed);
    option(TextId::kSound, settings().getSoundOn(), soundBox_, "soundPressed", &SettingsScreen::soundPressed);
    option(TextId::kNotifications, settings().getNotificationsOn(), notificationsBox_, "notificationsPressed",
           &SettingsScreen::notificationsPressed);
    option(TextId::kTimer, settings().getTimerOn(), timerBox_, "timerPressed", &SettingsScreen::timerPressed);
    option(TextId::kMovesCounter, settings().getMovesOn(), movesBox_, "movesPressed",
           &SettingsScreen::movesPressed);
    option(TextId::kHighlighting, settings().getHighlightOn(), highlightBox_, "highlightPressed",
           &SettingsScreen::highlightPressed);

    // The sign-in item: the service's icon with its caption.
    shownSignedIn_ = SocialServices::isLoggedIn();
    auto signIn = engine::Node::create();
    auto icon = engine::Sprite::createWithFrameName("gpgsIcon");
    const float iconHeight = icon->getContentSize().height;
    if (iconHeight > 0) icon->setScale(bh * 1.2f / iconHeight);
    signInLabel_ =
        label(texts::text(lang, shownSignedIn_ ? TextId::kSignOut : TextId::kSignIn), fontSize_, {0, 0.5f});
    const float iw = widthOf(icon), ih = heightOf(icon);
    signIn->setContentSize({iw * 1.15f + widthOf(signInLabel_), ih});
    icon->setPosition(iw / 2, ih / 2);
    signInLabel_->setPosition(iw * 1.15f, ih / 2);
    signIn->addChild(icon);
    signIn->addChild(signInLabel_);
    signInItem_ = makeItem(signIn, "loginPushed", "", [this] { loginPushed(); });
    const float signInY = landscape ? fh * 0.3f : fh * 0.09f;
    signInItem_->setPosition(blockX + widthOf(signInItem_) / 2, signInY);
    items.push_back(signInItem_);

    menu_ = engine::Menu::create(items);
    background_->addChild(menu_);

    if (winnable || next != kVegasScore) lockCumulative();
    checkAppliLinkReady();
    return true;
}

void SettingsScreen::lockCumulative() {
    cumulativeItem_->setEnabled(false);
    if (cumulativeOverlay_) return;
    cumulativeOverlay_ = engine::Sprite::createWithFrameName("checkboxDisabled");
    const engine::Size box = cumulativeBox_->getContentSize();
    cumulativeOverlay_->setPosition(box.width / 2, box.height / 2);
    cumulativeBox_->addChild(cumulativeOverlay_);
}

void SettingsScreen::unlockCumulative() {
    cumulativeItem_->setEnabled(true);
    if (!cumulativeOverlay_) return;
    cumulativeOverlay_->removeFromParent();
    cumulativeOverlay_ = nullptr;
}

void SettingsScreen::scorePressed(int type) {
    for (int i = 0; i < 3; ++i) scoreButtons_[i]->setSelected(i == type);
    settings().setNextScoring(type);
    const bool winnable = settings().getWinnable();
    if (type == kVegasScore) {
        if (!winnable) unlockCumulative();
    } else {
        if (!winnable) {
            settings().setCumulative(false);
            showTicked(cumulativeBox_, false);
        }
        lockCumulative();
    }
    settings().saveSettings();
    DNSoundManager::getInstance()->play(GameSound::kTap);
}

void SettingsScreen::normalPressed() { scorePressed(kStandardScore); }
void SettingsScreen::vegasPressed() {
    // Winnable deals are never scored Vegas.
    if (settings().getWinnable()) return;
    scorePressed(kVegasScore);
}
void SettingsScreen::nonePressed() { scorePressed(kNoScore); }

void SettingsScreen::flip(engine::Sprite* box, bool (*get)(), void (*set)(bool)) {
    const bool on = !get();
    showTicked(box, on);
    set(on);
    settings().saveSettings();
    DNSoundManager::getInstance()->play(GameSound::kTap);
}

void SettingsScreen::cumulativePressed() {
    if (cumulativeOverlay_) return;
    flip(cumulativeBox_, getCumulative, setCumulative);
}
void SettingsScreen::leftPressed() { flip(leftBox_, getLefty, setLefty); }
void SettingsScreen::soundPressed() { flip(soundBox_, getSound, setSound); }
void SettingsScreen::notificationsPressed() { flip(notificationsBox_, getNotifications, setNotifications); }
void SettingsScreen::timerPressed() { flip(timerBox_, getTimer, setTimer); }
void SettingsScreen::movesPressed() { flip(movesBox_, getMoves, setMoves); }
void SettingsScreen::highlightPressed() { flip(highlightBox_, getHighlight, setHighlight); }

void SettingsScreen::loginPushed() {
    if (SocialServices::isLoggedIn())
        SocialServices::logout();
    else
        SocialServices::login();
    // Until the state changes: a second push has no second effect.
    signInItem_->setEnabled(false);
}

void SettingsScreen::showSignIn(bool signedIn) {
    shownSignedIn_ = signedIn;
    signInLabel_->setString(texts::text(Settings::getLang(), signedIn ? TextId::kSignOut : TextId::kSignIn));
    signInItem_->setEnabled(true);
}

void SettingsScreen::update(float) {
    const bool signedIn = SocialServices::isLoggedIn();
    if (signedIn != shownSignedIn_) showSignIn(signedIn);
}

bool SettingsScreen::TouchesBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!getBGRect().containsPoint(convertToNodeSpace(touch->getLocation()))) owner_->goBack();
    return true;
}
