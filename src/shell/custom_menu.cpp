/*
 * Builds the window where the player picks card and backdrop themes, and applies each pick at once
 * through the owner. init lays out the frame, then two rows with the same structure, then a large
 * card preview placed relative to the frame. Each row has two pages: the standard one shows four
 * thumbnails with a selector on the current theme, the other shows only arrows that lead back to
 * it. buildRow creates the items of both pages together, and showPage decides which are visible.
 * The picks go through Settings, which showPage reads again to find the theme to mark.
 */
#include "shell/custom_menu.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/sprite_frame_cache.h"
#include "records/settings.h"
#include "text/text_tables.h"

#include <algorithm>

namespace {

using texts::TextId;
constexpr const char* kArrow = "theme_arrow.png";
// Font size in points at content scale 1.
constexpr float kTitleSize = 50;
// The page of the four standard themes, the only one with thumbnails.
constexpr int kStandardPage = 0, kOtherPage = 1;

// The window's proportions: the frame as shares of the screen, the parts
// inside as shares of the frame (ww x wh).
struct CustomProportions {
    float landscapeWidth, landscapeHeight, portraitWidth, portraitHeight;
    // The spacing, in hundredths of the screen's height.
    float landscapeSpacing, portraitSpacing;
    float titleY, separatorWidth, separatorY;
    // A fifth of wh for the selector at most, five columns across.
    float selectorRows, columns;
    // The preview: its centre x in landscape, of the screen's width; in
    // portrait the share of the room above the window it may fill.
    float previewX, previewRoom;
};
// On a screen 1200 wide and 800 high the landscape frame is 540 by 480 with a spacing of 8.
constexpr CustomProportions kCustom{.landscapeWidth = 0.45f,
                                    .landscapeHeight = 0.6f,
                                    .portraitWidth = 0.9f,
                                    .portraitHeight = 0.4f,
                                    .landscapeSpacing = 1,
                                    .portraitSpacing = 1.5f,
                                    .titleY = 0.9f,
                                    .separatorWidth = 0.8f,
                                    .separatorY = 0.5f,
                                    .selectorRows = 5,
                                    .columns = 5,
                                    .previewX = 0.2f,
                                    .previewRoom = 0.8f};

// Where the theme stands in the standard four, -1 when it is not one of them.
int standardIndex(const std::string& theme) {
    for (int i = 0; i < texts::kThemeNames; ++i)
        if (theme == texts::themeName(i)) return i;
    return -1;
}

// The first call loads the picture file and stores its frame in the cache under the file name, so
// the later arrows are made from the cached frame.
engine::Ref<engine::Sprite> arrowSprite() {
    auto& cache = engine::SpriteFrameCache::getInstance();
    if (!cache.hasFrame(kArrow)) {
        auto loaded = engine::Sprite::createWithFile(kArrow);
        if (loaded->getFrame()) cache.addFrame(kArrow, loaded->getFrame());
    }
    return engine::Sprite::createWithFrameName(kArrow);
}

// An atlas frame wins over a separate file here; backdropThumb looks in the opposite order, file
// first.
engine::Ref<engine::Sprite> cardThumb(const std::string& name) {
    const std::string frame = "cardthumb_" + name;
    if (engine::SpriteFrameCache::getInstance().hasFrame(frame))
        return engine::Sprite::createWithFrameName(frame);
    return engine::Sprite::createWithFile(frame + ".png");
}

engine::Ref<engine::Sprite> backdropThumb(const std::string& name) {
    const std::string file = "bgthumb_" + name + ".png";
    if (engine::Files::exists(file)) return engine::Sprite::createWithFile(file);
    return engine::Sprite::createWithFrameName("bgthumb_" + name);
}

}  // namespace

engine::Ref<CustomMenu> CustomMenu::create(WindowOwner* owner) {
    engine::Ref<CustomMenu> menu(new CustomMenu(owner));
    menu->init();
    return menu;
}

CustomMenu::CustomMenu(WindowOwner* owner) : MenuWindow(owner) { listenSwallowing(); }

// Children and item lists are emptied first, so a repeated run does not leave doubled thumbnails
// or items of the previous layout. The steps depend on each other: addRows needs the frame's size
// and fills allItems_, the menu is made from that list, and addPreview measures from the frame's
// position.
bool CustomMenu::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    allItems_.clear();
    cardThumbs_.clear();
    backdropThumbs_.clear();
    placeFrame();
    addRows();
    menu_ = engine::Menu::create(allItems_);
    background_->addChild(menu_);
    addPreview();
    checkAppliLinkReady();
    return true;
}

// In landscape the frame is centred at two thirds of the width, leaving the left side to the
// preview: 1200 wide, it spans 530 to 1070. In portrait it stands on the bottom bar plus the
// spacing: with H 1000 and a bar of 100, the spacing is 15 and the frame reaches from 115 to 515.
void CustomMenu::placeFrame() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    const bool landscape = owner_->getLandScapeMode();
    spacing_ = landscape ? H / 100 * kCustom.landscapeSpacing : H / 100 * kCustom.portraitSpacing;
    background_ = makeUIWindow("UIWindow");
    const float ww = landscape ? W * kCustom.landscapeWidth : W * kCustom.portraitWidth,
                wh = landscape ? H * kCustom.landscapeHeight : H * kCustom.portraitHeight;
    background_->setContentSize({ww, wh});
    if (landscape)
        background_->setPosition(W * 2 / 3, H / 2);
    else
        background_->setPosition(W / 2, owner_->getTargetBarHeight() + spacing_ + wh / 2);
    addChild(background_);
    // Dividing by the content scale keeps the title the same size on screen: at a factor of 2 the
    // font size is 25.
    fontSize_ = kTitleSize / engine::Director::getInstance().getContentScaleFactor();
}

// The cards' title and row over the separator, the backdrops' under it.
void CustomMenu::addRows() {
    const engine::Size window = background_->getContentSize();
    const float ww = window.width, wh = window.height;
    const int lang = Settings::getLang();
    const char* font = texts::ttfFont(lang);
    Settings* settings = Settings::getInstance();

    auto cardsTitle = engine::Label::createWithTTF(texts::text(lang, TextId::kCards), font, fontSize_);
    cardsTitle->setAnchorPoint({0.5f, 0.4f});
    cardsTitle->setPosition(ww / 2, wh * kCustom.titleY);
    background_->addChild(cardsTitle);

    cardSelector_ = engine::Sprite::createWithFrameName("selector");
    backdropSelector_ = engine::Sprite::createWithFrameName("selector");
    const float selectorHeight = cardSelector_->getContentSize().height;
    // Only shrinks: with wh 400 a selector 160 high gets 80 / 160 = 0.5, while one 50 high stays
    // at 1. A selector without height also gets 1, which avoids dividing by zero.
    const float s = selectorHeight > 0 ? std::min(1.0f, wh / kCustom.selectorRows / selectorHeight) : 1;
    columnWidth_ = ww / kCustom.columns;
    // The row hangs below the title by the spacing, half the font size and half the scaled
    // selector: with wh 400, spacing 10, font 50 and a scaled selector of 80, that is 360 - 35 -
    // 40 = 285.
    const float cardRow = wh * kCustom.titleY - (spacing_ + fontSize_ / 2) - selectorHeight * s / 2;

    // A saved theme outside the standard four opens its row on the page with the arrows; the two
    // rows are decided independently.
    cardPage_ = standardIndex(settings->getCardTheme()) >= 0 ? kStandardPage : kOtherPage;
    backdropPage_ = standardIndex(settings->getBGTheme()) >= 0 ? kStandardPage : kOtherPage;

    auto separator = engine::Sprite::createWithFrameName("windowbar");
    if (const float w = separator->getContentSize().width; w > 0)
        separator->setScaleX(ww * kCustom.separatorWidth / w);
    separator->setPosition(ww / 2, wh * kCustom.separatorY);
    background_->addChild(separator);
    auto backdropTitle = engine::Label::createWithTTF(texts::text(lang, TextId::kBackdrop), font, fontSize_);
    backdropTitle->setAnchorPoint({0.5f, 0.4f});
    backdropTitle->setPosition(
        ww / 2, wh * kCustom.separatorY - 2 * heightOf(separator) - (spacing_ + fontSize_ / 2));
    background_->addChild(backdropTitle);
    const float backdropRow =
        backdropTitle->getPositionY() - (spacing_ + fontSize_ / 2) - selectorHeight * s / 2;

    // Must be set before buildRow, which fits the card thumbnails into this box.
    selectorBox_ = cardSelector_->getContentSize() * s;
    buildRow(true, cardRow, s);
    buildRow(false, backdropRow, s);
    for (engine::Sprite* selector : {cardSelector_.get(), backdropSelector_.get()}) {
        selector->setScale(s);
        background_->addChild(selector);
    }
    nameForLayout(cardSelector_, "cardSelector", true);
    nameForLayout(backdropSelector_, "backdropSelector", true);
    // Comes last because showPage reads the position of the first thumbnail and moves the
    // selectors, so both rows and both selectors must exist.
    showPage(true);
    showPage(false);
}

// The big cards: left of the window in landscape, in the room above it in portrait.
void CustomMenu::addPreview() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    preview_ = engine::Sprite::createWithFrameName("bigcards");
    if (owner_->getLandScapeMode()) {
        preview_->setPosition(W * kCustom.previewX, H / 2);
    } else {
        // The free room runs from the frame's top edge to one bar height below the screen's top.
        // With H 1000, a bar of 100 and the frame ending at 515, that is 385, of which 308 may be
        // filled, so a preview 616 high is scaled to 0.5. A smaller one keeps its size, and with
        // no room at all the scale falls to 0.
        const float bottom = background_->getPositionY() + background_->getContentSize().height / 2,
                    top = H - owner_->getTargetBarHeight();
        const float room = std::max(0.0f, top - bottom) * kCustom.previewRoom;
        const float h = preview_->getContentSize().height;
        if (h > room && h > 0) preview_->setScale(room / h);
        preview_->setPosition(W / 2, (bottom + top) / 2);
    }
    addChild(preview_);
    nameForLayout(preview_, "preview");
}

// Makes one row, cards or backdrops, with the items of both its pages, and adds them to allItems_
// for the shared menu. Visibility is left to showPage.
void CustomMenu::buildRow(bool cards, float y, float scale) {
    const float ww = background_->getContentSize().width;
    auto& thumbs = cards ? cardThumbs_ : backdropThumbs_;
    for (int k = 0; k < texts::kThemeNames; ++k) {
        const std::string name = texts::themeName(k);
        auto picture = cards ? cardThumb(name) : backdropThumb(name);
        // The card fans are small pictures: they fill the selector's box, so
        // the four themes can be told apart.
        float pictureScale = scale;
        // The smaller of the two ratios keeps the whole picture inside the box with an 8 percent
        // margin, and it may enlarge: a 46 by 46 picture in a box of 100 by 80 gets min(2, 1.6) =
        // 1.6. Backdrop pictures keep the selector's scale.
        if (cards && selectorBox_.width > 0) {
            const engine::Size own = picture->getContentSize();
            if (own.width > 0 && own.height > 0)
                pictureScale = std::min(selectorBox_.width * 0.92f / own.width,
                                        selectorBox_.height * 0.92f / own.height);
        }
        picture->setScale(pictureScale);
        // The content size does not include the scale, so the picture is wrapped in a node that
        // has the scaled size, which gives the menu item the size that is really drawn.
        auto node = engine::Node::create();
        const engine::Size size = picture->getContentSize() * pictureScale;
        node->setContentSize(size);
        picture->setPosition(size.width / 2, size.height / 2);
        node->addChild(picture);
        auto item = makeItem(node, cards ? "cardPushed" : "bgPushed", name,
                             [this, cards, k] { cards ? cardPushed(k) : bgPushed(k); });
        // Themes 0 to 3 stand on columns 1 to 4: in a window 500 wide, at 100, 200, 300 and 400.
        item->setPosition(columnWidth_ * static_cast<float>(1 + k), y);
        thumbs.push_back(item);
        allItems_.push_back(item);
    }
    const char* arrowCallback = cards ? "cardArrowPushed" : "bgArrowPushed";
    auto left = makeItem(arrowSprite(), arrowCallback, "left",
                         [this, cards] { cards ? cardArrowPushed(-1) : bgArrowPushed(-1); });
    auto right = makeItem(arrowSprite(), arrowCallback, "right",
                          [this, cards] { cards ? cardArrowPushed(1) : bgArrowPushed(1); });
    // Both arrows use the same picture; the left one is turned half way round.
    left->setRotation(180);
    const float arrowWidth = right->getContentSize().width;
    left->setPosition(arrowWidth, y);
    right->setPosition(ww - arrowWidth, y);
    (cards ? cardLeft_ : backdropLeft_) = left;
    (cards ? cardRight_ : backdropRight_) = right;
    allItems_.push_back(left);
    allItems_.push_back(right);
}

// Brings a row in line with its page number: thumbnails and arrows are never visible together. The
// selector is shown only when the page is the standard one and the current theme is among the
// four, so after an arrow step from another theme the thumbnails appear without a mark until one
// is picked.
void CustomMenu::showPage(bool cards) {
    const int page = cards ? cardPage_ : backdropPage_;
    const bool standard = page == kStandardPage;
    for (auto& thumb : cards ? cardThumbs_ : backdropThumbs_) thumb->setVisible(standard);
    for (auto& arrow : cards ? std::array{cardLeft_, cardRight_} : std::array{backdropLeft_, backdropRight_})
        arrow->setVisible(!standard);
    Settings* settings = Settings::getInstance();
    const int chosen = standardIndex(cards ? settings->getCardTheme() : settings->getBGTheme());
    engine::Sprite* selector = cards ? cardSelector_ : backdropSelector_;
    const auto& thumbs = cards ? cardThumbs_ : backdropThumbs_;
    // On its row even while hidden, so a later pick only moves it along.
    const float rowY = thumbs.front()->getPositionY();
    // Without a standard theme the selector waits, hidden, on the first column, since an index of
    // -1 must not reach the thumbnail list.
    selector->setPosition(
        chosen >= 0 ? thumbs[static_cast<std::size_t>(chosen)]->getPositionX() : columnWidth_, rowY);
    selector->setVisible(standard && chosen >= 0);
}

// A touch outside the window's rectangle closes it through the owner. The touch is reported as
// taken either way.
bool CustomMenu::TouchesBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!getBGRect().containsPoint(convertToNodeSpace(touch->getLocation()))) owner_->goBack();
    return true;
}

// Loads the theme through the owner, saves the settings, then moves the selector to the thumbnail.
// An index outside the list is ignored before anything is changed.
void CustomMenu::cardPushed(int index) {
    if (index < 0 || index >= texts::kThemeNames) return;
    owner_->loadCards(texts::themeName(index));
    Settings::getInstance()->saveSettings();
    // The frame name is the same for each theme, so it is set again after loadCards to take the
    // picture now held under that name.
    preview_->setFrameName("bigcards");
    cardSelector_->setPosition(cardThumbs_[static_cast<std::size_t>(index)]->getPosition());
    // Needed when the previous theme was not a standard one, because showPage had then hidden the
    // selector.
    cardSelector_->setVisible(true);
}

// Works as cardPushed does, but leaves the preview alone, as that shows only cards.
void CustomMenu::bgPushed(int index) {
    if (index < 0 || index >= texts::kThemeNames) return;
    owner_->loadBG(texts::themeName(index));
    Settings::getInstance()->saveSettings();
    backdropSelector_->setPosition(backdropThumbs_[static_cast<std::size_t>(index)]->getPosition());
    backdropSelector_->setVisible(true);
}

// Only the page of the four standard themes has thumbnails: any step lands there.
void CustomMenu::cardArrowPushed(int step) {
    cardPage_ = std::clamp(cardPage_ + step, kStandardPage, kStandardPage);
    // Shows the thumbnails and hides both arrows, so a row that has left the other page cannot be
    // stepped again while the window stays open.
    showPage(true);
}

void CustomMenu::bgArrowPushed(int step) {
    backdropPage_ = std::clamp(backdropPage_ + step, kStandardPage, kStandardPage);
    showPage(false);
}
