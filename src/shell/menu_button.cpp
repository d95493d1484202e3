/*
 * Builds a button from a background picture and a caption, and keeps the two matched as its size
 * or state changes. init() chooses the background by kind and either fits it to the caption or
 * fits the caption to a given size. Toggles are stretched through their content size, while other
 * buttons are scaled. In both cases the button's own content size is set to what is drawn, and
 * fitCaption() and showFrame() work from that size, so it must be set before they run.
 * setSelected() and setEnabled() then only swap the frame and the caption's colour.
 */
#include "shell/menu_button.h"

#include "engine/nine_slice_sprite.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "records/settings.h"
#include "shell/button_shine.h"
#include "shell/touch_target.h"
#include "text/text_tables.h"

#include <algorithm>

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{155, 155, 155};
// An unselected toggle's caption: the theme's hue, muted, so the white one
// of the chosen toggle is the one that stands out.
constexpr engine::Color3B kHalloweenCaption{206, 160, 132};
constexpr engine::Color3B kChristmasCaption{150, 190, 198};
constexpr engine::Color3B kCaption{146, 194, 180};
// On the gold of the daily-challenge button white would hardly show.
constexpr engine::Color3B kChallengeCaption{70, 38, 0};
constexpr engine::Color3B kCaptionOutline{20, 24, 30};
// Share of the background a caption may fill across, and the share of the
// height each rounded end takes, which a caption keeps clear of.
constexpr float kCaptionRoom = 0.9f;
constexpr float kRoundedEnd = 0.3f;
constexpr float kRoundedEndOfWidth = 0.2f;  // a near-square button's ends, as a share of its width
// A toggle sized from its caption: room around the caption, as shares of its size.
constexpr float kToggleWidthRoom = 1.25f, kToggleHeightRoom = 1.25f;

// The theme is read on each call, so a button takes the colour of a changed theme the next time
// setSelected() runs on it.
engine::Color3B unselectedCaption() {
    const std::string theme = Settings::getInstance()->getBGTheme();
    if (theme == "halloween") return kHalloweenCaption;
    if (theme == "christmas") return kChristmasCaption;
    return kCaption;
}

engine::Size frameSize(const std::string& name) {
    auto frame = engine::SpriteFrameCache::getInstance().getFrame(name);
    return frame ? frame->getOriginalSize() : engine::Size{};
}

// A divisor of zero gives 1, which leaves a scale as it is instead of making it infinite.
float ratio(float a, float b) { return b > 0 ? a / b : 1; }

}  // namespace

engine::Ref<MenuButton> MenuButton::create(const std::string& text, engine::Size size, bool selected,
                                           float fontSize, bool toggle, bool challenge) {
    engine::Ref<MenuButton> button(new MenuButton());
    if (!button->init(text, size, fontSize, toggle, challenge)) return nullptr;
    // Follows init(), as it changes the background and the caption made there. For a button that
    // is no toggle, selected has no effect.
    if (toggle) button->setSelected(selected);
    return button;
}

// out owns the button and lets go of the one it held before; the returned pointer is just a
// shortcut to it.
MenuButton* MenuButton::createAndAssign(engine::Ref<MenuButton>& out, const std::string& text,
                                        engine::Size size, bool selected, float fontSize, bool toggle) {
    out = create(text, size, selected, fontSize, toggle, false);
    return out;
}

// A width of 0 asks for a button sized from its caption, whatever the height. A fontSize of 0 is
// worked out from the button's height, but only when a size is given.
bool MenuButton::init(const std::string& text, engine::Size size, float fontSize, bool toggle,
                      bool challenge) {
    engine::Layer::init();
    removeAllChildren();
    const int lang = Settings::getLang();
    if (challenge) {
        auto sprite = engine::Sprite::createWithFrameName("dailyChallenge0");
        addShine(sprite);
        background_ = sprite;
    } else {
        background_ = engine::NineSliceSprite::createWithFrameName(toggle ? "buttonDown" : "challengeButton");
    }
    toggle_ = toggle;
    challenge_ = challenge;

    const char* font = texts::ttfFont(lang);
    // However small the window, a finger can hit it.
    if (size.width > 0) size = {touchSide(size.width), touchSide(size.height)};
    if (size.width == 0) {
        caption_ = engine::Label::createWithTTF(text, font, fontSize);
        const engine::Size cap = caption_->getContentSize();
        // Taking the longer side keeps a very short caption from giving a button narrower than it
        // is tall. Before touchSide(), a toggle caption of 100 x 40 gives 125 x 50, and one of 20
        // x 40 gives 50 x 50.
        const float m = std::max(cap.width, cap.height);
        if (toggle) {
            // The same room in both languages: a Japanese caption is wide and would reach the rounded ends.
            background_->setContentSize(
                {touchSide(m * kToggleWidthRoom), touchSide(cap.height * kToggleHeightRoom)});
            setContentSize(background_->getContentSize());
        } else {
            // This background is scaled to fit: a caption of 180 x 36 asks for 200 x 50, again
            // before touchSide(). The content size is then read back from the scale, so it equals
            // the drawn size.
            const engine::Size frame = background_->getContentSize();
            background_->setScale(ratio(touchSide(m / 0.9f), frame.width),
                                  ratio(touchSide(cap.height * 1.25f / 0.9f), frame.height));
            setContentSize({frame.width * background_->getScaleX(), frame.height * background_->getScaleY()});
        }
    } else {
        // The font's share of the button's height, used only for a fontSize of 0: a button 100
        // high gets 68 in language 1 and 80 otherwise.
        const float g = lang == 1 ? 0.68f : 0.8f;
        if (!toggle) {
            const engine::Size frame = background_->getContentSize();
            if (challenge) {
                // Width is corrected by how the plain button's picture compares with this one:
                // asked for 300, with pictures 200 and 160 wide, the scale is 1.5 * 0.8 = 1.2 and
                // 240 is drawn. The height comes out 1.3 times what was asked. Raising w to at
                // least 1 avoids dividing by zero.
                const float w = std::max(frame.width, 1.0f);
                background_->setScale(size.width / w * ratio(frameSize("challengeButton").width, w),
                                      ratio(size.height, frame.height) * 1.3f);
            } else {
                background_->setScale(ratio(size.width, frame.width), ratio(size.height, frame.height));
            }
            // Reads the scale, so it has to come after the background has been scaled.
            if (fontSize == 0) fontSize = frame.height * background_->getScaleY() * g;
            setContentSize({frame.width * background_->getScaleX(), frame.height * background_->getScaleY()});
        } else {
            // A nine-slice background stretches its middle and keeps its corners, so a toggle
            // takes the size directly and needs no scale.
            background_->setContentSize(size);
            if (fontSize == 0) fontSize = size.height * g;
            setContentSize(size);
        }
        caption_ = engine::Label::createWithTTF(text, font, fontSize);
    }
    caption_->setAnchorPoint({0.5f, 0.5f});
    if (challenge)
        caption_->setColor(kChallengeCaption);
    else
        // Light captions on light theme buttons (pink, snow) need the ring to read.
        caption_->setOutline(kCaptionOutline, std::max(1.0f, caption_->getTTFSize() * 0.06f));

    const engine::Size own = getContentSize();
    background_->setPosition(own.width / 2, own.height / 2);
    engine::Vec2 at = background_->getPosition();
    if (challenge) at.y += own.height * 0.04f;
    caption_->setPosition(at);
    fitCaption();
    addChild(background_);
    addChild(caption_);
    return true;
}

void MenuButton::fitCaption() {
    if (!caption_) return;
    // Starts from full size each time, so a caption shrunk earlier can grow again when the button
    // gets larger.
    caption_->setScale(1);
    const engine::Size cap = caption_->getContentSize();
    const engine::Size own = getContentSize();
    // On a button of 200 x 60 each end takes 18, leaving 164, so a caption 205 wide is scaled to
    // 0.8. On one of 60 x 60 the share of the width is smaller, 12, and 36 is left. A caption that
    // fits is never enlarged.
    const float end = std::min(own.height * kRoundedEnd, own.width * kRoundedEndOfWidth);
    const float across = std::min(own.width * kCaptionRoom, own.width - 2 * end);
    const float fit = std::min(ratio(across, cap.width), ratio(own.height, cap.height));
    if (fit < 1) caption_->setScale(fit);
}

void MenuButton::showFrame(const std::string& frameName) {
    // The background is one of two types, depending on how init() was called, and each has its own
    // way of changing the frame.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(background_.get())) {
        sprite->setFrameName(frameName);
    } else if (auto* slices = dynamic_cast<engine::NineSliceSprite*>(background_.get())) {
        slices->setFrameName(frameName);
    }
    // Scaled backgrounds keep their scale: the drawn size stays the button's.
    const engine::Size own = getContentSize();
    // The scale is divided out: a button 300 wide with a scale of 1.5 needs a content width of
    // 200.
    background_->setContentSize(
        {ratio(own.width, background_->getScaleX()), ratio(own.height, background_->getScaleY())});
}

void MenuButton::setSelected(bool selected) {
    // A disabled button ignores the call entirely: selected_ keeps its old value and the look
    // stays as setEnabled() left it.
    if (disabled_) return;
    selected_ = selected;
    // The challenge button shows the same frame in either state; only its caption's colour tells
    // them apart.
    if (challenge_)
        showFrame("dailyChallenge1");
    else
        showFrame(selected ? "buttonDown" : "buttonUp");
    caption_->setColor(selected ? kWhite : unselectedCaption());
}

void MenuButton::setEnabled(bool enabled) {
    disabled_ = !enabled;
    showFrame(enabled ? "buttonUp" : "buttonDisabled");
    caption_->setColor(enabled ? kWhite : kGrey);
}

void MenuButton::resize(engine::Size size) {
    // Goes first because fitCaption() measures against the button's own size. The font stays as it
    // was; a caption too large for the new size is scaled down instead.
    setContentSize(size);
    background_->setContentSize(
        {ratio(size.width, background_->getScaleX()), ratio(size.height, background_->getScaleY())});
    background_->setPosition(size.width / 2, size.height / 2);
    caption_->setPosition(background_->getPosition());
    fitCaption();
}
