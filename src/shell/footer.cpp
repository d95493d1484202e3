/*
 * Builds the icon buttons along the foot of the screen and passes their presses on to the owner.
 * init makes the bar picture, then populate replaces the menu, captions and items_ to suit the
 * owner's current state. The build methods make their icons with iconItem, size them with
 * positionIcons and, for home and pause, add captions that fade out. Icons and captions are placed
 * by the bar's position and scale, so bar_ must exist before populate runs. Button pushes, show
 * and pointer changes record the time in timeOut_, but the class starts no timer and never calls
 * hide itself.
 */
#include "shell/footer.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "sound/facade/dnsound_manager.h"
#include "text/text_tables.h"

#include <algorithm>

namespace {
constexpr engine::Color3B kCaptionOutline{12, 20, 18};

constexpr float kSlideSeconds = 0.25f;
constexpr float kCaptionHoldSeconds = 0.5f;
constexpr float kCaptionFadeSeconds = 2.0f;
// Caption size in points at content scale 1.
constexpr float kCaptionSize = 25;
using texts::TextId;

engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

}  // namespace

engine::Ref<Footer> Footer::create(WindowOwner* owner) {
    engine::Ref<Footer> footer(new Footer(owner));
    footer->init();
    footer->setHintUsed(false);
    footer->setUndoUsed(false);
    return footer;
}

// This is the unscaled height; callers that need the height as drawn multiply it by the bar's
// vertical scale.
float Footer::barFrameHeight() const { return bar_ ? bar_->getContentSize().height : 0; }

bool Footer::init() {
    engine::Layer::init();
    removeAllChildren();
    // removeAllChildren has already detached the menu, so only the reference is dropped before
    // populate looks at it.
    menu_ = nullptr;
    const engine::Size win = winSize();
    const float bar = owner_->getTargetBarHeight();
    bar_ = engine::Sprite::createWithFrameName("footer");
    const engine::Size frame = bar_->getContentSize();
    // Stretches the picture to the screen's width and a third of the target bar height. A frame
    // without size keeps its scale, which avoids dividing by zero.
    if (frame.width > 0 && frame.height > 0) bar_->setScale(win.width / frame.width, bar / 3 / frame.height);
    bar_->setPosition(win.width / 2, bar * 2 / 3 + frame.height / 2);
    addChild(bar_);
    populate();
    return true;
}

// Can be called whenever the owner's state changes. Everything from the previous mode is dropped
// first, so autoComplete_ and the captions are null in modes that do not build them, and a state
// not listed here ends with no menu at all.
void Footer::populate() {
    if (menu_ && menu_->getParent()) menu_->removeFromParent();
    menu_ = nullptr;
    autoComplete_ = nullptr;
    items_.clear();
    for (auto& label : captions_) {
        if (label && label->getParent()) label->removeFromParent();
        label = nullptr;
    }
    switch (owner_->getCurrState()) {
    case WindowOwner::kHome: buildHome(); break;
    case WindowOwner::kGame: buildGame(); break;
    case WindowOwner::kPause: buildPause(); break;
    case WindowOwner::kStats:
    case WindowOwner::kHelp:
    case WindowOwner::kStyle:
    case WindowOwner::kCustomTheme:
        // buildSingle does not set the mode, so each group of cases names its own before the call.
        mode_ = "back";
        buildSingle("backButton");
        break;
    case WindowOwner::kSettings:
        mode_ = "settings";
        buildSingle("backButton");
        break;
    case WindowOwner::kResult:
    case WindowOwner::kDailyResult:
        mode_ = "results";
        buildSingle("homeButton");
        break;
    default: mode_ = "none"; break;
    }
}

engine::Ref<engine::Node> Footer::createFooterButton(const std::string& frameName) {
    auto sprite = engine::Sprite::createWithFrameName(frameName);
    auto node = engine::Node::create();
    const engine::Size size = sprite->getContentSize();
    // Doubling the node leaves a margin around the picture that belongs to the item. A picture of
    // 40 by 40 gets a node of 80 by 80, with its centre at (40, 40).
    node->setContentSize(size * 2);
    sprite->setPosition(size.width, size.height);
    node->addChild(sprite);
    return node;
}

// Also records the item in items_, so the order of calls in a build method is the order of that
// list; buildHome depends on it.
engine::Ref<engine::MenuItem> Footer::iconItem(const std::string& frame, const std::string& callback,
                                               void (Footer::*handler)()) {
    engine::Ref<engine::MenuItem> item =
        engine::MenuItemSprite::create(createFooterButton(frame), [this, handler] { (this->*handler)(); });
    items_.push_back({item, callback, ""});
    return item;
}

void Footer::positionIcons(const std::vector<engine::Ref<engine::MenuItem>>& items) {
    if (items.empty()) return;
    const engine::Size win = winSize();
    const float bar = owner_->getTargetBarHeight();
    // Half the item's height is the full height of the picture, because createFooterButton doubles
    // the node.
    const float firstHalf = items.front()->getContentSize().height / 2;
    // Makes the first picture 0.6 of the target bar height in portrait and 0.7 in landscape. With
    // a bar of 90 and a picture of 45 in portrait the scale is 1.2 and the picture is drawn 54
    // high. The other items take the same scale, whatever their own size.
    const float scale = firstHalf > 0 ? bar * (win.width > win.height ? 0.7f : 0.6f) / firstHalf : 1;
    // The bar's lower edge as drawn; the icons are centred halfway between it and the foot of the
    // screen.
    const float barBottom = bar_->getPositionY() - barFrameHeight() * bar_->getScaleY() * 0.5f;
    const float y = barBottom * 0.5f;
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        float x;
        if (n == 1)
            x = win.width * 0.5f;
        else if (n == 3)
            x = win.width * (i == 0 ? 0.1f : i == 1 ? 0.5f : 0.9f);
        else
            x = static_cast<float>(i + 1) * win.width / static_cast<float>(n + 1);
        items[i]->setScale(scale);
        items[i]->setPosition(x, y);
    }
}

void Footer::buildGame() {
    mode_ = "game";
    auto undo = iconItem("undoButton", "undoPushed", &Footer::undoPushed);
    auto pauseItem = iconItem("pauseButton", "pausePushed", &Footer::pausePushed);
    auto hint = iconItem("hintButton", "hintPushed", &Footer::hintPushed);
    positionIcons({undo, pauseItem, hint});

    // Centred just above the bar, where a finger finds it; the item's own
    // picture, not doubled like the icons.
    const engine::Size win = winSize();
    const float bar = owner_->getTargetBarHeight();
    auto picture = engine::Sprite::createWithFrameName("autocomplete");
    autoComplete_ = engine::MenuItemSprite::create(picture, [this] { autoCompletePushed(); });
    // The bar's height here is the target bar height: the bar frame's own
    // few points would leave a button too small to find.
    const float hintHeight = hint->getContentSize().height;
    // Measured against the hint item's height rather than the picture's own. With a bar of 90, a
    // bar scale of 3 and a hint item 90 high, portrait gives 3 * 0.6 = 1.8.
    const float scale =
        hintHeight > 0 ? bar * bar_->getScaleY() / hintHeight * (owner_->getLandScapeMode() ? 0.7f : 0.6f)
                       : 1;
    autoComplete_->setScale(scale);
    const float height = autoComplete_->getContentSize().height * scale;
    // The lower edge rests exactly at the target bar height, since half the scaled height is added
    // to it.
    autoComplete_->setPosition(win.width / 2, bar + height * 0.5f);
    // Stays hidden and dead to presses until setAutoCompleteShown(true).
    autoComplete_->setEnabled(false);
    autoComplete_->setVisible(false);
    items_.push_back({autoComplete_, "autoCompletePushed", ""});

    menu_ = engine::Menu::create({undo, pauseItem, hint, autoComplete_});
    addChild(menu_);
}

engine::Ref<engine::Label> Footer::caption(texts::TextId text) {
    // Dividing by the content scale keeps the size on screen steady: a factor of 2 gives 12.5
    // points.
    const float size = kCaptionSize / engine::Director::getInstance().getContentScaleFactor();
    auto label = engine::Label::createWithTTF(texts::text(Settings::getLang(), text),
                                              texts::ttfFont(Settings::getLang()), size);
    label->setAnchorPoint({0.5f, 0.5f});
    // The captions stand over the backdrop: a dark ring keeps them readable
    // over snow and every other picture.
    label->setOutline(kCaptionOutline, std::max(2.0f, size * 0.15f));
    return label;
}

void Footer::fadeLater(engine::Label* label) {
    // An earlier fade still running would go on lowering the opacity that is reset here.
    label->stopAllActions();
    label->setOpacity(255);
    label->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCaptionHoldSeconds), engine::FadeOut::create(kCaptionFadeSeconds)}));
}

// The lowest centre a caption may have: its text stays above the bar's line.
float Footer::captionFloor(const engine::Label* label) const {
    const float barTop = bar_->getPositionY() + barFrameHeight() * bar_->getScaleY() / 2;
    return barTop + label->getContentSize().height / 2;
}

// Landscape leaves little room under the bar: a caption stands beside its
// icon, on the icon's line, on whichever side keeps it on screen.
void Footer::placeBesideIcon(engine::Label* label, const engine::MenuItem* icon) const {
    // Worked through for an item 80 wide at scale 1.5: the picture's half is 30 and the gap 12, so
    // a caption 60 wide is centred 72 to the right of the icon.
    const float iconHalf =
        icon->getContentSize().width * icon->getScaleX() / 4;  // the picture is half the item
    const float half = label->getContentSize().width / 2, gap = iconHalf * 0.4f;
    float x = icon->getPositionX() + iconHalf + gap + half;
    // With those numbers and an icon at 540 on a screen 600 wide, the caption would end at 642,
    // past the limit of 588, so it moves to the left and is centred at 468.
    if (x + half > winSize().width - gap) x = icon->getPositionX() - iconHalf - gap - half;
    label->setPosition(x, icon->getPositionY());
}

void Footer::buildHome() {
    mode_ = "home";
    auto stats = iconItem("statsButton", "statsPushed", &Footer::statsPushed);
    auto settings = iconItem("settingsButton", "settingsPushed", &Footer::settingsPushed);
    auto style = iconItem("styleButton", "stylePushed", &Footer::stylePushed);
    positionIcons({stats, settings, style});
    menu_ = engine::Menu::create({stats, settings, style});
    addChild(menu_);

    const bool landscape = owner_->getLandScapeMode();
    const TextId captionTexts[3] = {TextId::kStats, TextId::kSettings, TextId::kStyle};
    const float shares[3] = {0.5f, 0.35f, 0.5f};
    const float landscapeOffsets[3] = {-0.5f, -0.25f, -0.5f};
    engine::MenuItem* icons[3] = {stats, settings, style};
    float h = 0;
    for (int i = 0; i < 3; ++i) {
        captions_[i] = caption(captionTexts[i]);
        // The first caption's height serves all three, so their offsets do not vary with the text.
        if (i == 0) h = captions_[0]->getContentSize().height;
        const float itemHeight = icons[i]->getContentSize().height * icons[i]->getScaleY();
        const float offset = landscape ? h * landscapeOffsets[i] : h * 0.5f;
        const float y = icons[i]->getPositionY() + itemHeight * shares[i] + offset;
        if (landscape)
            placeBesideIcon(captions_[i], icons[i]);
        else
            captions_[i]->setPosition(icons[i]->getPositionX(), std::max(y, captionFloor(captions_[i])));
        addChild(captions_[i]);
        fadeLater(captions_[i]);
        // Pairs caption and item by index, which holds because iconItem was called in the order
        // stats, settings, style.
        items_[static_cast<std::size_t>(i)].caption = captions_[i]->getString();
    }
}

void Footer::buildPause() {
    mode_ = "pause";
    auto resumeItem = iconItem("resumeButton", "backPushed", &Footer::backPushed);
    positionIcons({resumeItem});
    menu_ = engine::Menu::create({resumeItem});
    addChild(menu_);

    const float unit = kCaptionSize / engine::Director::getInstance().getContentScaleFactor();
    // Slot 1 is the middle one, matching what getCaption promises for pause; the other two stay
    // null.
    captions_[1] = caption(TextId::kResume);
    const float itemHeight = resumeItem->getContentSize().height * resumeItem->getScaleY();
    float y = resumeItem->getPositionY() + itemHeight * 0.35f;
    if (!owner_->getLandScapeMode()) y += unit * 0.5f;
    if (owner_->getLandScapeMode())
        placeBesideIcon(captions_[1], resumeItem);
    else
        captions_[1]->setPosition(resumeItem->getPositionX(), std::max(y, captionFloor(captions_[1])));
    addChild(captions_[1]);
    fadeLater(captions_[1]);
    // The resume item is the only entry at this point, as populate cleared items_.
    items_.back().caption = captions_[1]->getString();
}

void Footer::buildSingle(const std::string& frame) {
    auto item = iconItem(frame, "backPushed", &Footer::backPushed);
    positionIcons({item});
    menu_ = engine::Menu::create({item});
    addChild(menu_);
}

// shown_ turns true when the slide starts, not when it ends. Stopping the actions first keeps an
// unfinished hide from pulling against the new move.
void Footer::show() {
    stopAllActions();
    shown_ = true;
    stamp();
    runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
}

// Leaves timeOut_ alone: the stamp marks use, and hiding is not use.
void Footer::hide() {
    stopAllActions();
    shown_ = false;
    runAction(engine::MoveTo::create(kSlideSeconds, {0, -bandHeight()}));
}

float Footer::bandHeight() const { return (bar_ ? bar_->getPositionY() : 0) + barFrameHeight() / 2; }

void Footer::setPointerOver(bool over) {
    // Only a change counts. Repeated calls with the same value must not stamp again, or a pointer
    // resting elsewhere would keep putting off the time-out.
    if (over == pointerOver_) return;
    pointerOver_ = over;
    if (over && !shown_)
        show();
    else
        stamp();
}

void Footer::showAtOnce() {
    // A slide still running would move the layer away from the position set below.
    stopAllActions();
    shown_ = true;
    stamp();
    setPosition(0, 0);
}

void Footer::refadeText() {
    for (auto& label : captions_)
        if (label) fadeLater(label);
}

void Footer::pause() { stamp(); }
void Footer::resume() { stamp(); }

void Footer::setAutoCompleteShown(bool shown) {
    // Outside game mode there is no such item, and the call does nothing.
    if (!autoComplete_) return;
    autoComplete_->setEnabled(shown);
    autoComplete_->setVisible(shown);
}

void Footer::stamp() { timeOut_ = Utilities::getTimeTick(); }

void Footer::undoPushed() {
    stamp();
    // Stays true until setUndoUsed(false) is called; neither populate nor a change of mode clears
    // it. hintUsed_ works the same way.
    undoUsed_ = true;
    DNSoundManager::getInstance()->play(GameSound::kBack);
    owner_->undo();
}

void Footer::pausePushed() {
    stamp();
    owner_->pause();
}

void Footer::hintPushed() {
    stamp();
    hintUsed_ = true;
    owner_->requestHint(true);
}

void Footer::autoCompletePushed() {
    stamp();
    owner_->setAutoWinMode(WindowOwner::kAutoWinRunning);
    // Withdrawn as soon as the automatic run is requested, so the button cannot be pressed a
    // second time.
    setAutoCompleteShown(false);
}

void Footer::statsPushed() {
    stamp();
    owner_->switchState(WindowOwner::kStats, false);
}

void Footer::settingsPushed() {
    stamp();
    owner_->switchState(WindowOwner::kSettings, false);
}

void Footer::stylePushed() {
    stamp();
    owner_->switchState(WindowOwner::kStyle, false);
}

// Shared by the resume, back and home buttons: the footer does not choose a destination, goBack on
// the owner does.
void Footer::backPushed() {
    stamp();
    owner_->goBack();
}
