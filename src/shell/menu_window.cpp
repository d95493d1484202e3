/*
 * Supplies what the windows share: a listener that swallows touches, the stretchable frame and its
 * rectangle, rows with a check box or an icon, and the app-list button. A subclass sets
 * background_, builds its rows and wraps them with makeItem, which also records them in items_.
 * createCheckbox reads fontSize_, so that must be set before it. The app-list button comes last,
 * through a callback that may run at once or later.
 */
#include "shell/menu_window.h"

#include "engine/director.h"
#include "engine/label.h"
#include "records/applilink_handler.h"
#include "records/settings.h"
#include "shell/popup_type.h"
#include "shell/touch_target.h"
#include "text/text_tables.h"

#include <algorithm>

// Children and items_ stay, so a subclass whose init can run again clears them itself. adButton_
// stays too, because addApplilinkButton checks its parent before using it.
bool MenuWindow::init() {
    engine::Layer::init();
    adBadge_ = nullptr;
    frames_.clear();
    return true;
}

bool MenuWindow::TouchesBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// A second call does nothing, which keeps one listener per window. The lambda calls the virtual
// TouchesBegan when a touch arrives, so a subclass's override is used even if this ran in a
// constructor.
void MenuWindow::listenSwallowing() {
    if (touchListener_) return;
    touchListener_ = engine::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::TouchEvent* e) {
        return TouchesBegan(t, e);
    };
    addTouchListener(touchListener_);
}

engine::Ref<engine::NineSliceSprite> MenuWindow::makeUIWindow(const std::string& frameName) {
    return engine::NineSliceSprite::createWithFrameName(frameName);
}

engine::Ref<engine::NineSliceSprite> MenuWindow::makeUIWindow(const std::string& frameName,
                                                              engine::Rect capInsets) {
    return engine::NineSliceSprite::createWithFrameName(frameName, capInsets);
}

// The position counts as the frame's centre: a 550 x 480 frame at (500, 400) gives x 225, y 160.
// Without a background the rectangle is empty.
engine::Rect MenuWindow::getBGRect() const {
    if (!background_) return {};
    const engine::Vec2 at = background_->getPosition();
    const engine::Size size = background_->getContentSize();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

engine::Ref<engine::Node> MenuWindow::createCheckbox(engine::Ref<engine::Sprite>& outBox,
                                                     const std::string& text, engine::Size size, bool ticked,
                                                     float scale) {
    auto row = engine::Node::create();
    outBox = engine::Sprite::createWithFrameName(ticked ? "checkbox_checked" : "checkbox");
    outBox->setScale(scale);
    const engine::Size box = outBox->getContentSize() * scale;

    if (size.width == 0 && background_) size = background_->getContentSize();
    // The row runs from the caption's start to the box, so a tap on the
    // caption toggles it too, and is at least a finger high.
    const float width = std::max(size.width * 0.8f, box.width);
    const float height = touchSide(box.height);
    row->setContentSize({width, height});
    outBox->setPosition(width - box.width / 2, height / 2);
    row->addChild(outBox);

    // The caption gets the row less the box and a tenth of the box as a gap: for size.width 500
    // and a box 40 wide, 400 - 44 = 356. The floor of 1 keeps the wrap width positive when the box
    // fills the row.
    const float wrap = std::max(1.0f, size.width * 0.8f - box.width * 1.1f);
    auto caption = engine::Label::createWithTTF(text, texts::ttfFont(Settings::getLang()), fontSize_,
                                                {wrap, 0}, engine::TextAlign::Left);
    // A height above one and a half font sizes means at least two lines. Those are centred on the
    // box, while a single line sits a tenth of its height higher.
    const bool wrapped = caption->getContentSize().height > fontSize_ * 1.5f;
    caption->setAnchorPoint({0, wrapped ? 0.5f : 0.4f});
    caption->setPosition(width - size.width * 0.8f, height / 2);
    row->addChild(caption);
    return row;
}

engine::Ref<engine::Node> MenuWindow::createPauseButton(const std::string& iconFrame, const std::string& text,
                                                        float height) {
    auto row = engine::Node::create();
    auto glow = engine::Sprite::createWithFrameName("glowButton");
    auto icon = engine::Sprite::createWithFrameName(iconFrame);
    const engine::Size iconSize = icon->getContentSize();
    // An icon without height keeps scale 1, which avoids a division by zero.
    const float scale = iconSize.height > 0 ? touchSide(height) / iconSize.height : 1;
    glow->setScale(scale);
    icon->setScale(scale);
    auto caption = engine::Label::createWithTTF(text, texts::ttfFont(Settings::getLang()),
                                                iconSize.height * scale * 0.6f);
    caption->setAnchorPoint({1, 0.5f});
    const float iconWidth = iconSize.width * scale;
    // The extra 0.2 of an icon width is the gap: a scaled icon 100 wide and a caption 200 wide
    // make a row of 320, the caption running from 120 to 320.
    const engine::Size size(caption->getContentSize().width + iconWidth * 1.2f, iconSize.height * scale);
    row->setContentSize(size);
    glow->setPosition(iconWidth / 2, size.height / 2);
    icon->setPosition(iconWidth / 2, size.height / 2);
    caption->setPosition(size.width, size.height / 2);
    row->addChild(glow);
    row->addChild(icon);
    row->addChild(caption);
    return row;
}

engine::Ref<engine::MenuItem> MenuWindow::makeItem(engine::Ref<engine::Node> image,
                                                   const std::string& callback, const std::string& caption,
                                                   std::function<void()> fn) {
    engine::Ref<engine::MenuItem> item = engine::MenuItemSprite::create(std::move(image), std::move(fn));
    // Entries keep the order of the calls; PauseScreen relies on it to drop its first two.
    items_.push_back({item, callback, caption});
    return item;
}

void MenuWindow::checkAppliLinkReady() {
    // The request holds the window, so a window closed before the network
    // answers is still there to take the button (it is no longer shown).
    engine::Ref<MenuWindow> self(this);
    ApplilinkHandler::getInstance()->fireWhenReady([self] { self->addApplilinkButton(); });
}

void MenuWindow::addApplilinkButton() {
    ApplilinkHandler* handler = ApplilinkHandler::getInstance();
    if (handler->getStatus() != ApplilinkHandler::kAvailable) return;
    auto sprite =
        engine::Sprite::createWithFrameName(handler->getUnreadAdCount() >= 1 ? "adButtonNew" : "adButton");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Size size = sprite->getContentSize();
    auto item = makeItem(sprite, "adRecommendClicked", "", [this] { adRecommendClicked(); });
    item->setPosition(win.width - size.width / 2, win.height - size.height / 2);
    // A window that rebuilt itself dropped its children, the small menu with them.
    if (!adButton_ || adButton_->getParent() != this) {
        adButton_ = engine::Menu::create();
        addChild(adButton_);
    }
    // On a repeated call the previous button leaves the menu first, so two never lie on top of
    // each other.
    if (adBadge_ && adBadge_->getParent()) adBadge_->removeFromParent();
    static_cast<engine::Menu*>(adButton_.get())->addItem(item);
    adBadge_ = item;
}

void MenuWindow::adRecommendClicked() { ApplilinkHandler::getInstance()->displayAppList(); }

void MenuWindow::adListError() {
    if (owner_) owner_->createYesNoPopup(kPopupConnectionError);
}
