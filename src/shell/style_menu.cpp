#include "shell/style_menu.h"

#include "engine/director.h"
#include "engine/label.h"
#include "records/settings.h"
#include "shell/footer.h"
#include "shell/popup_type.h"
#include "sound/facade/dnsound_manager.h"
#include "text/text_tables.h"

#include <algorithm>

namespace {

using texts::TextId;
constexpr engine::Color3B kActiveName{1, 250, 195};

// The window's proportions: the frame as shares of the screen, the parts
// inside as shares of the frame (ww x wh) or of the font size.
struct StyleProportions {
    float landscapeWidth, landscapeHeight, portraitWidth, portraitHeight;
    // In landscape the frame's centre stands this many frame widths left of the screen's right edge.
    float landscapeCentre;
    // The font, of wh; the spacing, of the font.
    float font, spacing;
    // The preview's height at most, of the screen's; the gap beside it, of its width.
    float previewHeight, previewGap;
    // The title's scale and its line, of wh; the separator's width, of ww.
    float titleScale, titleY, separatorWidth;
    // A theme picture is a fifth of wh high, at most this much of its
    // quarter of the width wide; the quarters' centres, of ww.
    float pictureRows, pictureShareOfColumn, columns[4];
    // The frame around the theme in use, of its button.
    float markWidth, markHeight;
    // The name of the theme in use: its font, of the font; at most this wide and centred here, of ww.
    float nameFont, nameWidth, nameX;
};
constexpr StyleProportions kStyle{.landscapeWidth = 0.6f,
                                  .landscapeHeight = 0.5f,
                                  .portraitWidth = 0.9f,
                                  .portraitHeight = 0.4f,
                                  .landscapeCentre = 0.55f,
                                  .font = 0.2f,
                                  .spacing = 0.125f,
                                  .previewHeight = 0.4f,
                                  .previewGap = 0.1f,
                                  .titleScale = 0.75f,
                                  .titleY = 0.75f,
                                  .separatorWidth = 0.8f,
                                  .pictureRows = 5,
                                  .pictureShareOfColumn = 0.9f,
                                  .columns = {0.125f, 0.375f, 0.625f, 0.875f},
                                  .markWidth = 1.14f,
                                  .markHeight = 1.18f,
                                  .nameFont = 0.5f,
                                  .nameWidth = 0.6f,
                                  .nameX = 0.4f};

// The seasonal pictures follow the backdrop: the one drawn for the christmas
// or halloween backdrop over those, the plain one over any other.
std::string seasonalPicture(const char* plain, const char* overHalloween, const char* overChristmas) {
    // Read anew on each call, so a rebuild after a theme change sees the new backdrop. The match
    // is exact; an empty or unknown name gets the plain picture.
    const std::string backdrop = Settings::getInstance()->getBGTheme();
    if (backdrop == "christmas") return overChristmas;
    if (backdrop == "halloween") return overHalloween;
    return plain;
}

}  // namespace

engine::Ref<StyleMenu> StyleMenu::create(WindowOwner* owner) {
    engine::Ref<StyleMenu> menu(new StyleMenu(owner));
    // Kept apart from the constructor because stylePushed() calls it again on the same object. The
    // result can be ignored, as init() returns true on its only path out.
    menu->init();
    return menu;
}

// Listening starts here and not in init(), which would register the menu again at each rebuild.
StyleMenu::StyleMenu(WindowOwner* owner) : MenuWindow(owner) { listenSwallowing(); }

// Wraps the picture in a node that has its scaled size, because init() spaces the rows by the
// button's content size. A 200 x 100 picture at scale 0.5 gives a 100 x 50 node with the picture
// at (50, 25).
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
    placeFrame();
    placePreview();
    const Themes themes = addThemes(addHeading());
    markActiveTheme(themes);
    menu_ = engine::Menu::create({themes.classic, themes.modern, themes.fantasy, themes.halloween,
                                  themes.custom, themes.special, themes.christmas});
    background_->addChild(menu_);
    if (Footer* footer = owner_->getFooter()) footer->init();
    checkAppliLinkReady();
    return true;
}

void StyleMenu::placeFrame() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    const bool landscape = owner_->getLandScapeMode();
    background_ = makeUIWindow("UIWindow");
    const float ww = landscape ? W * kStyle.landscapeWidth : W * kStyle.portraitWidth,
                wh = landscape ? H * kStyle.landscapeHeight : H * kStyle.portraitHeight;
    background_->setContentSize({ww, wh});
    fontSize_ = wh * kStyle.font;
    spacing_ = fontSize_ * kStyle.spacing;
    if (landscape)
        background_->setPosition(W - ww * kStyle.landscapeCentre, H / 2);
    else
        background_->setPosition(W / 2, owner_->getTargetBarHeight() + spacing_ + wh / 2);
    addChild(background_);
}

void StyleMenu::placePreview() {
    const float W = engine::Director::getInstance().getWinSize().width,
                H = engine::Director::getInstance().getWinSize().height;
    const engine::Size frame = background_->getContentSize();
    const bool landscape = owner_->getLandScapeMode();
    preview_ = engine::Sprite::createWithFrameName("bigcards");
    const engine::Size previewSize = preview_->getContentSize();
    const float tallest = H * kStyle.previewHeight;
    float previewScale = previewSize.height > tallest ? tallest / previewSize.height : 1;
    // Left of the window with a tenth of its width between them, not over the
    // window's edge; on a screen narrower than 16:9 (800 x 600) it shrinks to
    // keep clear of the screen's left edge by the same tenth.
    const float leftOfWindow = background_->getPositionX() - frame.width / 2;
    const float gaps = 1 + 2 * kStyle.previewGap;
    if (landscape && previewSize.width * previewScale * gaps > leftOfWindow && previewSize.width > 0)
        previewScale = leftOfWindow / (previewSize.width * gaps);
    preview_->setScale(previewScale);
    const float previewWidth = previewSize.width * previewScale;
    if (landscape)
        preview_->setPosition(leftOfWindow - previewWidth * (0.5f + kStyle.previewGap), H / 2);
    else
        preview_->setPosition(W / 2, background_->getPositionY() + frame.height / 2 + heightOf(preview_) / 2);
    addChild(preview_);
    nameForLayout(preview_, "preview");
}

float StyleMenu::addHeading() {
    const engine::Size frame = background_->getContentSize();
    const float ww = frame.width, wh = frame.height;
    const int lang = Settings::getLang();
    auto title =
        engine::Label::createWithTTF(texts::text(lang, TextId::kThemes), texts::ttfFont(lang), fontSize_);
    title->setScale(kStyle.titleScale);
    title->setAnchorPoint({0.5f, 0.4f});
    title->setPosition(ww / 2, wh * kStyle.titleY);
    background_->addChild(title);
    auto separator = engine::Sprite::createWithFrameName("windowbar");
    if (const float w = separator->getContentSize().width; w > 0)
        separator->setScaleX(ww * kStyle.separatorWidth / w);
    const float separatorY = wh * kStyle.titleY - (spacing_ + fontSize_ / 2);
    separator->setPosition(ww / 2, separatorY);
    background_->addChild(separator);
    return separatorY - heightOf(separator) / 2;
}

// Two rows of four under the separator's foot; the second holds the custom
// button at its end and two themes built but withheld.
StyleMenu::Themes StyleMenu::addThemes(float separatorFoot) {
    const engine::Size frame = background_->getContentSize();
    const float ww = frame.width, wh = frame.height;
    const engine::Size classicSize = engine::Sprite::createWithFrameName("classicTheme")->getContentSize();
    float S = classicSize.height > 0 ? (wh / kStyle.pictureRows) / classicSize.height : 1;
    // Four pictures share the width: on a tall portrait screen (1080 x 2400)
    // a fifth of the height would make them touch and run over the frame.
    if (const float widest = ww / 4 * kStyle.pictureShareOfColumn;
        classicSize.width * S > widest && classicSize.width > 0)
        S = widest / classicSize.width;
    auto pick = [this](const char* name) { return [this, name] { stylePushed(name); }; };
    auto theme = [&](engine::Ref<engine::Sprite> picture, const char* name) {
        return themeButton(std::move(picture), S, "stylePushed", name, pick(name));
    };
    Themes t;
    t.classic = theme(engine::Sprite::createWithFrameName("classicTheme"), "classic");
    t.modern = theme(engine::Sprite::createWithFrameName("modernTheme"), "modern");
    t.fantasy = theme(engine::Sprite::createWithFrameName("fantasyTheme"), "fantasy");
    t.halloween =
        theme(engine::Sprite::createWithFile(seasonalPicture(
                  "halloweenTheme.png", "halloweenTheme_halloween.png", "halloweenTheme_christmas.png")),
              "halloween");
    const float buttonHeight = t.classic->getContentSize().height;
    const float row1 = separatorFoot - (2 * spacing_ + buttonHeight / 2);
    const float pitch = 2 * spacing_ + buttonHeight;
    const float row2 = row1 - pitch;
    t.row2 = row2;
    engine::MenuItem* first[] = {t.classic, t.modern, t.fantasy, t.halloween};
    for (int i = 0; i < 4; ++i) first[i]->setPosition(ww * kStyle.columns[i], row1);

    customFrame_ = Settings::getInstance()->getNumChallengesWon() >= kWinsToUnlock ? "CustomTheme" : "lock";
    t.custom = themeButton(engine::Sprite::createWithFrameName(customFrame_), S, "customPushed", "",
                           [this] { customPushed(); });
    t.custom->setPosition(ww * kStyle.columns[3], row2);
    // Built but withheld: they neither show nor answer a touch.
    t.special = theme(engine::Sprite::createWithFrameName("SPTheme"), "snp3");
    t.special->setPosition(ww * kStyle.columns[0], row2);
    t.christmas =
        theme(engine::Sprite::createWithFile(seasonalPicture(
                  "christmasTheme.png", "christmasTheme_halloween.png", "christmasTheme_christmas.png")),
              "christmas");
    t.christmas->setPosition(ww * kStyle.columns[1], row2);
    for (engine::MenuItem* hidden : {t.special.get(), t.christmas.get()}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    return t;
}

// The theme in use: a frame around its button and its name beside the custom button.
void StyleMenu::markActiveTheme(const Themes& themes) {
    const float ww = background_->getContentSize().width;
    const int lang = Settings::getLang();
    Settings* settings = Settings::getInstance();
    const std::string cards = settings->getCardTheme(), backdrop = settings->getBGTheme();
    const bool combined = cards != backdrop;
    engine::MenuItem* active = nullptr;
    if (combined)
        active = customFrame_ == "CustomTheme" ? themes.custom.get() : nullptr;
    else
        for (engine::MenuItem* button :
             {themes.classic.get(), themes.modern.get(), themes.fantasy.get(), themes.halloween.get()})
            if (items_[itemIndex(button)].caption == backdrop) active = button;
    if (active) {
        auto mark = engine::Sprite::createWithFrameName("selector");
        const engine::Size frame = mark->getContentSize(), button = active->getContentSize();
        if (frame.width > 0 && frame.height > 0)
            mark->setScale(button.width * kStyle.markWidth / frame.width,
                           button.height * kStyle.markHeight / frame.height);
        mark->setPosition(active->getPosition());
        background_->addChild(mark);
        activeMark_ = mark;
    }
    activeName_ = engine::Label::createWithTTF(
        combined ? texts::text(lang, TextId::kCustom) : texts::themeTitle(lang, backdrop),
        texts::ttfFont(lang), fontSize_ * kStyle.nameFont);
    activeName_->setColor(kActiveName);
    if (const float w = activeName_->getContentSize().width; w > ww * kStyle.nameWidth)
        activeName_->setScale(ww * kStyle.nameWidth / w);
    activeName_->setPosition(ww * kStyle.nameX, themes.row2);
    background_->addChild(activeName_);
}

std::size_t StyleMenu::itemIndex(const engine::MenuItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].item.get() == item) return i;
    return 0;
}

bool StyleMenu::TouchesBegan(engine::Touch* touch, engine::TouchEvent*) {
    // The touch is converted to this menu's own coordinates before it is compared with the
    // window's rectangle.
    if (!getBGRect().containsPoint(convertToNodeSpace(touch->getLocation()))) owner_->goBack();
    return true;
}

void StyleMenu::stylePushed(const std::string& name) {
    owner_->loadTheme(name);
    DNSoundManager::getInstance()->play(GameSound::kTap);
    Settings::getInstance()->saveSettings();
    // Last, because the seasonal pictures are chosen from the backdrop in force at this moment.
    init();
}

void StyleMenu::customPushed() {
    // Counts the wins afresh instead of trusting the picture, which may date from an earlier
    // init().
    if (Settings::getInstance()->getNumChallengesWon() >= kWinsToUnlock)
        owner_->switchState(WindowOwner::kCustomTheme, false);
    else
        owner_->createYesNoPopup(kPopupCustomLocked);
}
