#include "shell/style_menu.h"

#include "engine/director.h"
#include "engine/label.h"
#include "records/settings.h"
#include "shell/footer.h"
#include "shell/popup_type.h"
#include "text/text_tables.h"
#include "sound/facade/dnsound_manager.h"

#include <algorithm>

namespace {

using texts::TextId;
constexpr engine::Color3B kActiveName{1, 250, 195};
// The gap beside the preview, as a share of its width.
constexpr float kPreviewGap = 0.1f;
// How much of its quarter of the window a theme picture may take.
constexpr float kPictureShareOfColumn = 0.9f;

float heightOf(const engine::Node* n) { return n->getContentSize().height * n->getScaleY(); }

// The seasonal pictures follow the backdrop: the one drawn for the christmas
// or halloween backdrop over those, the plain one over any other.
std::string seasonalPicture(const char* plain, const char* overHalloween, const char* overChristmas) {
    const std::string backdrop = Settings::getInstance()->getBGTheme();
    if (backdrop == "christmas") return overChristmas;
    if (backdrop == "halloween") return overHalloween;
    return plain;
}

}  // namespace

engine::Ref<StyleMenu> StyleMenu::create(WindowOwner* owner) {
    engine::Ref<StyleMenu> menu(new StyleMenu(owner));
    menu->init();
    return menu;
}

StyleMenu::StyleMenu(WindowOwner* owner) : MenuWindow(owner) { listenSwallowing(); }

engine::Ref<engine::MenuItem> StyleMenu::themeButton(engine::Ref<engine::Sprite> picture, float scale,
                                                     const std::string& callback, const std::string& caption,
                                                     std::function<void()> fn) {
    picture->setScale(scale);
    auto node = engine::Node::create();
    const engine::Size size = picture->getContentSize() * scale;
    node->setContentSize(size);
    picture->setPosition(size.width / 2, size.height - size.height / 2);
    node->addChild(picture);
    return makeItem(node, callback, caption, std::move(fn));
}

bool StyleMenu::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    activeMark_ = nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    const bool landscape = owner_->getLandScapeMode();
    const float bar = owner_->getTargetBarHeight();
    const int lang = Settings::getLang();
    Settings* settings = Settings::getInstance();

    background_ = makeUIWindow("UIWindow");
    const float ww = landscape ? W * 0.6f : W * 0.9f, wh = landscape ? H * 0.5f : H * 0.4f;
    background_->setContentSize({ww, wh});
    fontSize_ = wh * 0.2f;
    spacing_ = fontSize_ * 0.125f;
    if (landscape)
        background_->setPosition(W - ww * 0.55f, H / 2);
    else
        background_->setPosition(W / 2, bar + spacing_ + wh / 2);
    addChild(background_);

    preview_ = engine::Sprite::createWithFrameName("bigcards");
    const engine::Size previewSize = preview_->getContentSize();
    float previewScale = previewSize.height > H * 0.4f ? H * 0.4f / previewSize.height : 1;
    // Left of the window with a tenth of its width between them, not over the
    // window's edge; on a screen narrower than 16:9 (800 x 600) it shrinks to
    // keep clear of the screen's left edge by the same tenth.
    const float leftOfWindow = background_->getPositionX() - ww / 2;
    if (landscape && previewSize.width * previewScale * (1 + 2 * kPreviewGap) > leftOfWindow && previewSize.width > 0)
        previewScale = leftOfWindow / (previewSize.width * (1 + 2 * kPreviewGap));
    preview_->setScale(previewScale);
    const float previewWidth = previewSize.width * previewScale;
    if (landscape)
        preview_->setPosition(leftOfWindow - previewWidth * (0.5f + kPreviewGap), H / 2);
    else
        preview_->setPosition(W / 2, background_->getPositionY() + wh / 2 + heightOf(preview_) / 2);
    addChild(preview_);
    nameForLayout(preview_, "preview");

    auto title =
        engine::Label::createWithTTF(texts::text(lang, TextId::kThemes), texts::ttfFont(lang), fontSize_);
    title->setScale(0.75f);
    title->setAnchorPoint({0.5f, 0.4f});
    title->setPosition(ww / 2, wh * 0.75f);
    background_->addChild(title);
    auto separator = engine::Sprite::createWithFrameName("windowbar");
    if (const float w = separator->getContentSize().width; w > 0) separator->setScaleX(ww * 0.8f / w);
    const float separatorY = wh * 0.75f - (spacing_ + fontSize_ / 2);
    separator->setPosition(ww / 2, separatorY);
    background_->addChild(separator);

    const engine::Size classicSize = engine::Sprite::createWithFrameName("classicTheme")->getContentSize();
    float S = classicSize.height > 0 ? (wh / 5) / classicSize.height : 1;
    // Four pictures share the width: on a tall portrait screen (1080 x 2400)
    // a fifth of the height would make them touch and run over the frame.
    if (const float widest = ww / 4 * kPictureShareOfColumn; classicSize.width * S > widest && classicSize.width > 0)
        S = widest / classicSize.width;
    auto pick = [this](const char* name) { return [this, name] { stylePushed(name); }; };
    auto classic = themeButton(engine::Sprite::createWithFrameName("classicTheme"), S, "stylePushed",
                               "classic", pick("classic"));
    auto modern = themeButton(engine::Sprite::createWithFrameName("modernTheme"), S, "stylePushed", "modern",
                              pick("modern"));
    auto fantasy = themeButton(engine::Sprite::createWithFrameName("fantasyTheme"), S, "stylePushed",
                               "fantasy", pick("fantasy"));
    auto halloween = themeButton(
        engine::Sprite::createWithFile(seasonalPicture("halloweenTheme.png", "halloweenTheme_halloween.png",
                                                       "halloweenTheme_christmas.png")),
        S, "stylePushed", "halloween", pick("halloween"));
    const float buttonHeight = classic->getContentSize().height;
    const float row1 = separatorY - heightOf(separator) / 2 - (2 * spacing_ + buttonHeight / 2);
    const float pitch = 2 * spacing_ + buttonHeight;
    const float row2 = row1 - pitch;
    classic->setPosition(ww / 8, row1);
    modern->setPosition(ww * 3 / 8, row1);
    fantasy->setPosition(ww * 5 / 8, row1);
    halloween->setPosition(ww * 7 / 8, row1);

    customFrame_ = settings->getNumChallengesWon() >= kWinsToUnlock ? "CustomTheme" : "lock";
    auto custom = themeButton(engine::Sprite::createWithFrameName(customFrame_), S, "customPushed", "",
                              [this] { customPushed(); });
    custom->setPosition(ww * 7 / 8, row2);
    // Built but withheld: they neither show nor answer a touch.
    auto special =
        themeButton(engine::Sprite::createWithFrameName("SPTheme"), S, "stylePushed", "snp3", pick("snp3"));
    special->setPosition(ww / 8, row2);
    auto christmas = themeButton(
        engine::Sprite::createWithFile(seasonalPicture("christmasTheme.png", "christmasTheme_halloween.png",
                                                       "christmasTheme_christmas.png")),
        S, "stylePushed", "christmas", pick("christmas"));
    christmas->setPosition(ww * 3 / 8, row2);
    for (engine::MenuItem* hidden : {special.get(), christmas.get()}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }

    // The theme in use: a frame around its button and its name beside the custom button.
    const std::string cards = settings->getCardTheme(), backdrop = settings->getBGTheme();
    const bool combined = cards != backdrop;
    engine::MenuItem* active = nullptr;
    if (combined)
        active = customFrame_ == "CustomTheme" ? custom.get() : nullptr;
    else
        for (engine::MenuItem* button : {classic.get(), modern.get(), fantasy.get(), halloween.get()})
            if (items_[itemIndex(button)].caption == backdrop) active = button;
    if (active) {
        auto mark = engine::Sprite::createWithFrameName("selector");
        const engine::Size frame = mark->getContentSize(), button = active->getContentSize();
        if (frame.width > 0 && frame.height > 0)
            mark->setScale(button.width * 1.14f / frame.width, button.height * 1.18f / frame.height);
        mark->setPosition(active->getPosition());
        background_->addChild(mark);
        activeMark_ = mark;
    }
    activeName_ = engine::Label::createWithTTF(
        combined ? texts::text(lang, TextId::kCustom) : texts::themeTitle(lang, backdrop),
        texts::ttfFont(lang), fontSize_ * 0.5f);
    activeName_->setColor(kActiveName);
    if (const float w = activeName_->getContentSize().width; w > ww * 0.6f) activeName_->setScale(ww * 0.6f / w);
    activeName_->setPosition(ww * 0.4f, row2);
    background_->addChild(activeName_);

    menu_ = engine::Menu::create({classic, modern, fantasy, halloween, custom, special, christmas});
    background_->addChild(menu_);
    if (Footer* footer = owner_->getFooter()) footer->init();
    checkAppliLinkReady();
    return true;
}

std::size_t StyleMenu::itemIndex(const engine::MenuItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].item.get() == item) return i;
    return 0;
}

bool StyleMenu::TouchesBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!getBGRect().containsPoint(convertToNodeSpace(touch->getLocation()))) owner_->goBack();
    return true;
}

void StyleMenu::stylePushed(const std::string& name) {
    owner_->loadTheme(name);
    DNSoundManager::getInstance()->play(GameSound::kTap);
    Settings::getInstance()->saveSettings();
    init();
}

void StyleMenu::customPushed() {
    if (Settings::getInstance()->getNumChallengesWon() >= kWinsToUnlock)
        owner_->switchState(WindowOwner::kCustomTheme, false);
    else
        owner_->createYesNoPopup(kPopupCustomLocked);
}
