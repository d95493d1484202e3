/*
 * Builds the settings window and writes each change straight to the shared Settings. init works
 * out the columns for the screen's orientation, then the score buttons, the option rows and the
 * sign-in item are added in that order to one item list, from which the menu is made. Score pushes
 * go through scorePressed and option pushes through flip; both update the picture, store the
 * value, save and play a tap. The cumulative option is tied to the score type: an overlay on its
 * box marks it as locked. The sign-in caption follows the service by polling in update.
 */
#include "shell/settings_screen.h"

#include "engine/director.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "shell/touch_target.h"
#include "shell/window_layout.h"
#include "shell/window_parts.h"
#include "sound/facade/dnsound_manager.h"
#include "table/score_type.h"
#include "text/text_tables.h"

#include <algorithm>

using record_windows::fitWidth;
using record_windows::label;

namespace {

using texts::TextId;

// The window's proportions: the frame as shares of the screen; the columns,
// lines and rows as shares of the frame (fw x fh); sizes in fonts.
// Landscape: the score type and the sign-in on the left, the options on
// the right; portrait: the score type, the options and the sign-in stacked.
struct SettingsProportions {
    float frameWidth, frameHeight;
    // The font: points at content scale 1, times a share; the spacing, of the font.
    float fontPoints, fontShare, spacing;
    // The block's start and widths are shares of the frame's width. In landscape the left block
    // covers 0.05 to 0.47 and the options 0.53 to 0.95, which leaves equal margins; in portrait
    // both cover 0.05 to 0.95.
    float blockX, landscapeBlockWidth, portraitBlockWidth, landscapeOptionsX;
    // The heading's font and the button height are in fonts, the two heading lines in shares of
    // the frame's height.
    float headingFont, landscapeHeadingY, portraitHeadingY, scoreButtonHeight;
    // The check boxes' height and the rows' at least; the rows spread between
    // top and bottom (in portrait from a few spacings under the score type).
    float boxHeight, rowHeight, landscapeOptionsTop, landscapeOptionsBottom, portraitOptionsGap,
        portraitOptionsBottom;
    // An option's box and caption take this share of the row it is laid in.
    float optionShare;
    // The sign-in: its icon's height, of a score button's; the caption's start, of the icon's width.
    float signInIcon, signInCaption, landscapeSignInY, portraitSignInY;
};
constexpr SettingsProportions kSettings{.frameWidth = 0.8f,
                                        .frameHeight = 0.7f,
                                        .fontPoints = 25.0f,
                                        .fontShare = 0.75f,
                                        .spacing = 0.5f,
                                        .blockX = 0.05f,
                                        .landscapeBlockWidth = 0.42f,
                                        .portraitBlockWidth = 0.9f,
                                        .landscapeOptionsX = 0.53f,
                                        .headingFont = 1.5f,
                                        .landscapeHeadingY = 0.78f,
                                        .portraitHeadingY = 0.92f,
                                        .scoreButtonHeight = 1.7f,
                                        .boxHeight = 1.4f,
                                        .rowHeight = 1.6f,
                                        .landscapeOptionsTop = 0.88f,
                                        .landscapeOptionsBottom = 0.12f,
                                        .portraitOptionsGap = 3,
                                        .portraitOptionsBottom = 0.22f,
                                        .optionShare = 0.8f,
                                        .signInIcon = 1.2f,
                                        .signInCaption = 1.15f,
                                        .landscapeSignInY = 0.3f,
                                        .portraitSignInY = 0.09f};
// Has to match the number of option calls in addOptions, because the row step is worked out from
// it: seven rows have six steps between them.
constexpr int kOptionRows = 7;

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

// Changes the picture only; the caller keeps the stored setting in step with it.
void showTicked(engine::Sprite* box, bool ticked) {
    box->setFrameName(ticked ? "checkbox_checked" : "checkbox");
}

}  // namespace

engine::Ref<SettingsScreen> SettingsScreen::create(WindowOwner* owner) {
    engine::Ref<SettingsScreen> screen(new SettingsScreen(owner));
    screen->init();
    return screen;
}

// The listener is set up here and not in init, so rebuilding the window does not register it a
// second time.
SettingsScreen::SettingsScreen(WindowOwner* owner) : MenuWindow(owner) { listenSwallowing(); }

// Rebuilds the whole window from the current settings, so it can run again on a live one.
bool SettingsScreen::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    // The pointer doubles as the lock flag. Left over from an earlier build, it would make
    // lockCumulative return early and leave the new box without its overlay.
    cumulativeOverlay_ = nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Size frame = record_windows::frameSize(kSettings.frameWidth, kSettings.frameHeight);
    const float contentScale = engine::Director::getInstance().getContentScaleFactor();
    // The font depends on the content scale, not on the frame: 25 x 0.75 = 18.75 at scale 1 and
    // 9.375 at scale 2. A scale of zero or below counts as 1, which avoids a division by zero.
    fontSize_ = kSettings.fontPoints / (contentScale > 0 ? contentScale : 1) * kSettings.fontShare;
    spacing_ = fontSize_ * kSettings.spacing;

    background_ = makeUIWindow("UIWindow");
    background_->setContentSize(frame);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);

    const bool landscape = win.width > win.height;
    const float fw = frame.width;
    Columns columns;
    columns.landscape = landscape;
    columns.blockWidth = landscape ? fw * kSettings.landscapeBlockWidth : fw * kSettings.portraitBlockWidth;
    columns.blockX = fw * kSettings.blockX;
    columns.optionsX = landscape ? fw * kSettings.landscapeOptionsX : fw * kSettings.blockX;
    // The options' column is as wide as the score type's block in both orientations.
    columns.optionsWidth = columns.blockWidth;
    const float bh = touchSide(fontSize_ * kSettings.scoreButtonHeight);

    std::vector<engine::Ref<engine::MenuItem>> items;
    // This has to be the first call to fill items, since addScoreType finds the Vegas item by its
    // index in the list.
    const float scoreY = addScoreType(columns, bh, items);
    // In portrait the rows start under the score buttons. scoreY is the buttons' centre line, so
    // half their height comes off first, then three spacings and a font: with a font of 20 and a
    // spacing of 10, the first row's centre lies 50 below the buttons' lower edge.
    const float top = landscape ? frame.height * kSettings.landscapeOptionsTop
                                : scoreY - bh / 2 - spacing_ * kSettings.portraitOptionsGap - fontSize_;
    addOptions(columns, top, items);
    addSignIn(columns, bh, items);
    menu_ = engine::Menu::create(items);
    background_->addChild(menu_);

    // Comes after addOptions, which creates the item and the box that the lock works on.
    // Cumulative scoring is open only when the next deal is both random and scored Vegas. Locking
    // here leaves the stored value as it is.
    if (settings().getWinnable() || settings().getNextScoring() != kVegasScore) lockCumulative();
    checkAppliLinkReady();
    return true;
}

// Expects items to be empty on entry and returns the centre line of the three buttons, from which
// the portrait layout places the options.
float SettingsScreen::addScoreType(const Columns& columns, float bh,
                                   std::vector<engine::Ref<engine::MenuItem>>& items) {
    const int lang = Settings::getLang();
    const float fh = background_->getContentSize().height;
    auto heading = label(texts::text(lang, TextId::kScoreType), fontSize_ * kSettings.headingFont, {0, 0.5f});
    fitWidth(heading, columns.blockWidth);
    const float headingY =
        columns.landscape ? fh * kSettings.landscapeHeadingY : fh * kSettings.portraitHeadingY;
    heading->setPosition(columns.blockX, headingY);
    background_->addChild(heading);
    // Three buttons and two spacings fill the block: a width of 320 with a spacing of 10 gives
    // buttons of 100.
    const float bw = (columns.blockWidth - spacing_ * 2) / 3;
    const float y = headingY - heightOf(heading) / 2 - spacing_ - bh / 2;

    const int next = settings().getNextScoring();
    // The three arrays run in parallel, and their order must follow the score type numbers. The
    // index is compared with the stored type here and in scorePressed, and kVegasScore is used to
    // pick the Vegas entry.
    const TextId captions[3] = {TextId::kNormal, TextId::kVegas, TextId::kNone};
    const char* callbacks[3] = {"normalPressed", "vegasPressed", "nonePressed"};
    void (SettingsScreen::*handlers[3])() = {&SettingsScreen::normalPressed, &SettingsScreen::vegasPressed,
                                             &SettingsScreen::nonePressed};
    for (int i = 0; i < 3; ++i) {
        const std::string caption = texts::text(lang, captions[i]);
        scoreButtons_[i] = MenuButton::create(caption, {bw, bh}, i == next, fontSize_, true, false);
        // Copied so that the lambda keeps its own method pointer; the handlers array is gone once
        // this method returns, long before a push.
        auto handler = handlers[i];
        auto item =
            makeItem(scoreButtons_[i], callbacks[i], caption, [this, handler] { (this->*handler)(); });
        item->setPosition(window_layout::cellX(columns.blockX, bw, spacing_, i), y);
        items.push_back(item);
    }
    // Both the picture and the menu item are disabled: the one shows the state, the other takes
    // the pushes.
    if (settings().getWinnable()) {
        scoreButtons_[kVegasScore]->setEnabled(false);
        items[kVegasScore]->setEnabled(false);
    }
    return y;
}

// Places the rows downwards from top, the centre of the first one, against the right edge of the
// options' column.
void SettingsScreen::addOptions(const Columns& columns, float top,
                                std::vector<engine::Ref<engine::MenuItem>>& items) {
    const int lang = Settings::getLang();
    const float fh = background_->getContentSize().height;
    // Boxes a little taller than a caption line.
    float boxScale = 1.0f;
    // The sprite made here serves only to measure the picture. A box 56 high with a font of 20 is
    // scaled to 28 / 56 = 0.5; one 20 high would need 1.4 and stays at 1, so boxes shrink but are
    // not blown up. A height of zero keeps the scale at 1.
    if (const float h = engine::Sprite::createWithFrameName("checkbox")->getContentSize().height; h > 0)
        boxScale = std::min(1.0f, fontSize_ * kSettings.boxHeight / h);
    const float bottom =
        columns.landscape ? fh * kSettings.landscapeOptionsBottom : fh * kSettings.portraitOptionsBottom;
    // The rows spread evenly down to bottom unless that would press them below the least row
    // height. On a landscape frame 600 high they run from 528 to 72, a step of 456 / 6 = 76. When
    // the least height is larger it wins, and the last row then stands lower than bottom.
    const float rowStep =
        std::max(touchSide(fontSize_ * kSettings.rowHeight), (top - bottom) / (kOptionRows - 1));
    float rowY = top;
    // Each call takes the line at rowY and moves it down for the next, so the order of the calls
    // is the order on the screen. box is the member that flip later redraws.
    auto option = [&](TextId text, bool ticked, engine::Ref<engine::Sprite>& box, const char* callback,
                      void (SettingsScreen::*handler)()) {
        // Dividing by the share makes up for the part of the row the box and caption take: a
        // column of 400 asks for a row of 500, of which 0.8 is 400 again.
        auto row = createCheckbox(box, texts::text(lang, text),
                                  {columns.optionsWidth / kSettings.optionShare, 0}, ticked, boxScale);
        auto item = makeItem(row, callback, texts::text(lang, text), [this, handler] { (this->*handler)(); });
        // Items are placed by their centre, so half the width is taken off the column's right
        // edge. A column from 530 to 950 puts an item 400 wide at 750.
        item->setPosition(columns.optionsX + columns.optionsWidth - widthOf(item) / 2, rowY);
        rowY -= rowStep;
        items.push_back(item);
        return item;
    };
    // The one row whose item is kept, because locking has to disable it.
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
}

// The sign-in item: the service's icon with its caption.
void SettingsScreen::addSignIn(const Columns& columns, float bh,
                               std::vector<engine::Ref<engine::MenuItem>>& items) {
    const int lang = Settings::getLang();
    const float fh = background_->getContentSize().height;
    // Remembers which state the caption was made for; update compares the service with it.
    shownSignedIn_ = SocialServices::isLoggedIn();
    auto signIn = engine::Node::create();
    auto icon = engine::Sprite::createWithFrameName("gpgsIcon");
    const float iconHeight = icon->getContentSize().height;
    // Brings the icon to 1.2 times a score button's height whatever the size of its picture, and
    // leaves it unscaled if it has no height to divide by.
    if (iconHeight > 0) icon->setScale(bh * kSettings.signInIcon / iconHeight);
    signInLabel_ =
        label(texts::text(lang, shownSignedIn_ ? TextId::kSignOut : TextId::kSignIn), fontSize_, {0, 0.5f});
    const float iw = widthOf(icon), ih = heightOf(icon);
    // The node is as wide as icon, gap and caption together: an icon 40 wide puts the caption at
    // 46, and a caption of 100 makes the node 146 wide.
    signIn->setContentSize({iw * kSettings.signInCaption + widthOf(signInLabel_), ih});
    icon->setPosition(iw / 2, ih / 2);
    signInLabel_->setPosition(iw * kSettings.signInCaption, ih / 2);
    signIn->addChild(icon);
    signIn->addChild(signInLabel_);
    signInItem_ = makeItem(signIn, "loginPushed", "", [this] { loginPushed(); });
    const float signInY =
        columns.landscape ? fh * kSettings.landscapeSignInY : fh * kSettings.portraitSignInY;
    // Half the item's width is added so that its left edge meets the block's.
    signInItem_->setPosition(columns.blockX + widthOf(signInItem_) / 2, signInY);
    items.push_back(signInItem_);
}

// May be called repeatedly: the item is disabled each time, but a second overlay is not added. The
// tick and the stored value are the caller's concern.
void SettingsScreen::lockCumulative() {
    cumulativeItem_->setEnabled(false);
    if (cumulativeOverlay_) return;
    cumulativeOverlay_ = engine::Sprite::createWithFrameName("checkboxDisabled");
    const engine::Size box = cumulativeBox_->getContentSize();
    cumulativeOverlay_->setPosition(box.width / 2, box.height / 2);
    // As a child of the box the overlay shares its place and scale, so the unscaled middle of the
    // box is the right spot.
    cumulativeBox_->addChild(cumulativeOverlay_);
}

void SettingsScreen::unlockCumulative() {
    cumulativeItem_->setEnabled(true);
    if (!cumulativeOverlay_) return;
    cumulativeOverlay_->removeFromParent();
    // Must be cleared along with the removal, because cumulativePressed and isCumulativeLocked
    // read the pointer as the lock.
    cumulativeOverlay_ = nullptr;
}

// Selects one button, stores the type for the next deal and brings the cumulative option into
// line. For random deals Vegas opens the option, while the other types switch it off and lock it.
void SettingsScreen::scorePressed(int type) {
    for (int i = 0; i < 3; ++i) scoreButtons_[i]->setSelected(i == type);
    settings().setNextScoring(type);
    const bool winnable = settings().getWinnable();
    if (type == kVegasScore) {
        if (!winnable) unlockCumulative();
    } else {
        // While winnable deals are set, the stored cumulative choice is left alone and the option
        // is merely locked.
        if (!winnable) {
            settings().setCumulative(false);
            showTicked(cumulativeBox_, false);
        }
        lockCumulative();
    }
    // Saved once at the end, so the type and a cumulative switch-off go out together.
    settings().saveSettings();
    DNSoundManager::getInstance()->play(GameSound::kTap);
}

void SettingsScreen::normalPressed() { scorePressed(kStandardScore); }
// Checks the setting itself because the method is public and can be reached without the disabled
// menu item.
void SettingsScreen::vegasPressed() {
    // Winnable deals are never scored Vegas.
    if (settings().getWinnable()) return;
    scorePressed(kVegasScore);
}
void SettingsScreen::nonePressed() { scorePressed(kNoScore); }

// Works from the stored value, not from the picture: a stored true clears the box and stores
// false. The getter and the setter must belong to the same option as the box, or the tick and the
// setting drift apart.
void SettingsScreen::flip(engine::Sprite* box, bool (*get)(), void (*set)(bool)) {
    const bool on = !get();
    showTicked(box, on);
    set(on);
    settings().saveSettings();
    DNSoundManager::getInstance()->play(GameSound::kTap);
}

// Refuses while the overlay is there, so a direct call cannot get round the disabled item.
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

// Decides by the service's state at the time of the push, not by the caption shown.
void SettingsScreen::loginPushed() {
    if (SocialServices::isLoggedIn())
        SocialServices::logout();
    else
        SocialServices::login();
    // Until the state changes: a second push has no second effect.
    signInItem_->setEnabled(false);
}

// Called from update on a change of state; it also ends the wait that loginPushed began by
// enabling the item again.
void SettingsScreen::showSignIn(bool signedIn) {
    shownSignedIn_ = signedIn;
    signInLabel_->setString(texts::text(Settings::getLang(), signedIn ? TextId::kSignOut : TextId::kSignIn));
    signInItem_->setEnabled(true);
}

void SettingsScreen::update(float) {
    const bool signedIn = SocialServices::isLoggedIn();
    // Acting only on a difference keeps the caption from being set anew on each update, and also
    // catches a change that did not start from this window.
    if (signedIn != shownSignedIn_) showSignIn(signedIn);
}

// The touch is converted to this window's space before it is compared with the frame. The result
// is true inside and outside alike, and no member is read after goBack.
bool SettingsScreen::TouchesBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!getBGRect().containsPoint(convertToNodeSpace(touch->getLocation()))) owner_->goBack();
    return true;
}
