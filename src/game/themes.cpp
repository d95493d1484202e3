#include "game/solitaire.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/sprite_frame_cache.h"
#include "records/settings.h"
#include "text/text_tables.h"

#include <algorithm>
#include <cmath>

namespace {

std::string cardSheet(const std::string& theme) { return "cards_" + theme + ".plist"; }
std::string cardTexture(const std::string& theme) { return "cards_" + theme + ".png"; }
// A theme's own menu sheet, or the classic one.
std::string menuTexture(const std::string& theme) {
    std::string themed = "menu_" + theme + ".png";
    return engine::Files::exists(themed) ? themed : "menu.png";
}

// The backdrop image a theme shows on a screen of this size, and how it is fitted.
struct Backdrop {
    std::string file;
    bool landscapeImage = false;    // drawn upright on a landscape screen
    bool threeByFourImage = false;  // the large image of 3:4 portrait screens
};

Backdrop chooseBackdrop(const std::string& theme, engine::Size win) {
    Backdrop b{"bg_" + theme + ".png"};
    if (win.height < win.width) {
        std::string wide = "bg_" + theme + "Landscape.png";
        if (engine::Files::exists(wide)) {
            b.file = wide;
            b.landscapeImage = true;
        }
    } else if (win.width / win.height == 0.75f) {
        std::string tall = "bg_" + theme + "ipad.png";
        if (engine::Files::exists(tall)) {
            b.file = tall;
            b.threeByFourImage = true;
        }
    }
    return b;
}

float backdropScale(const Backdrop& b) { return b.threeByFourImage ? 0.45f : 1.0f; }

// The portrait image turned to fill a landscape screen.
bool backdropTurned(const Backdrop& b, engine::Size win) {
    return win.height < win.width && !b.landscapeImage;
}

}  // namespace

std::vector<engine::Ref<engine::Texture>> Solitaire::decodeThemeImagesAhead() {
    Settings* settings = Settings::getInstance();
    auto& cache = engine::TextureCache::getInstance();
    std::vector<engine::Ref<engine::Texture>> started;
    // Decoded in the form loadBG shows them: turned upright on a landscape
    // screen without a landscape image, shrunk for the 3:4 image.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const Backdrop backdrop = chooseBackdrop(settings->getBGTheme(), win);
    if (auto texture = cache.prefetch(backdrop.file, backdropScale(backdrop), backdropTurned(backdrop, win)))
        started.push_back(texture);
    if (auto texture = cache.prefetch(cardTexture(settings->getCardTheme()))) started.push_back(texture);
    if (auto texture = cache.prefetch(menuTexture(settings->getBGTheme()))) started.push_back(texture);
    return started;
}

std::string Solitaire::launchImage() {
    const std::string thumb = "bgthumb_" + Settings::getInstance()->getBGTheme() + ".png";
    return engine::Files::exists(thumb) ? engine::Files::fullPath(thumb) : std::string();
}

const char* Solitaire::rankName(int number) { return texts::cardName(number); }
const char* Solitaire::suitName(int suit) { return texts::suitName(suit); }

void Solitaire::loadCards(const std::string& theme) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    Settings* settings = Settings::getInstance();
    const bool stockBlocked = stockBase_ && stockBase_->getFrame() == cache.getFrame("card_block").get();
    cache.removeSheet(cardSheet(settings->getCardTheme()));
    cache.addSheet(cardSheet(theme), cardTexture(theme));
    settings->setCardTheme(theme);

    // The corner rank and suit are laid out on the widest of each, so every
    // card of the theme lines them up alike.
    float maxWidth = 0, maxHeight = 0;
    for (int number = 1; number <= 13; ++number) {
        auto sprite = engine::Sprite::createWithFrameName(std::string("black_") + rankName(number));
        auto size = sprite->getContentSize();
        maxWidth = std::trunc(std::max(maxWidth, size.width));
        maxHeight = std::trunc(std::max(maxHeight, size.height));
    }
    maxNumWidth_ = maxWidth;
    float suitWidth = 0;
    for (int suit = 0; suit < 4; ++suit) {
        auto sprite = engine::Sprite::createWithFrameName(suitName(suit));
        auto size = sprite->getContentSize();
        suitWidth = std::trunc(std::max(suitWidth, size.width));
        maxHeight = std::trunc(std::max(maxHeight, size.height));
    }
    maxSuitWidth_ = suitWidth;
    faceUpOffset_ = maxHeight + 8;

    // Sprites keep the frames they were given, so every card and place on the
    // table takes the new sheet's now rather than when it next turns.
    for (auto& card : cards_)
        if (card) card->flip(card->getFlipped());
    if (stockBase_) stockBase_->setFrameName(stockBlocked ? "card_block" : "waste_empty");
    for (auto& placeholder : foundationPlaceholders_) placeholder->setFrameName("foundation_empty");
    for (auto& placeholder : columnPlaceholders_) placeholder->setFrameName("column_empty");
}

void Solitaire::loadBG(const std::string& theme) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    const std::string themedMenu = menuTexture(theme);
    if (themedMenu != "menu.png") {
        cache.removeSheet("menu.plist");
        cache.addSheet("menu.plist", themedMenu);
        menuTheme_ = theme;
    } else if (menuTheme_ != "classic") {
        cache.removeSheet("menu.plist");
        cache.addSheet("menu.plist", "menu.png");
        menuTheme_ = "classic";
    }

    auto win = engine::Director::getInstance().getWinSize();
    const Backdrop choice = chooseBackdrop(theme, win);

    // The new sprite first: when it shows the same file, the texture the old one
    // holds is reused instead of being freed and decoded again.
    auto backdrop = engine::Sprite::createWithFile(choice.file);
    backdropContainer_->removeAllChildren();
    backdrop_ = backdrop;
    backdrop_->setPosition(win.width / 2, win.height / 2);
    backdropContainer_->addChild(backdrop_);
    backdropBaseScale_ = backdrop_->getScale() * backdropScale(choice);
    backdrop_->setRotation(backdropTurned(choice, win) ? 90 : 0);
    coverScreenWithBackdrop();
    Settings::getInstance()->setBGTheme(theme);
}

void Solitaire::coverScreenWithBackdrop() {
    if (!backdrop_) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Size image = backdrop_->getContentSize() * backdropBaseScale_;
    const bool turned = std::fmod(std::fabs(backdrop_->getRotation()), 180.0f) == 90.0f;
    const float across = turned ? image.height : image.width, down = turned ? image.width : image.height;
    float factor = 1;
    if (across > 0 && down > 0) factor = std::max({1.0f, win.width / across, win.height / down});
    backdrop_->setScale(backdropBaseScale_ * factor);
}

void Solitaire::loadTheme(const std::string& theme) {
    loadCards(theme);
    loadBG(theme);
}

void Solitaire::contentScaleChanged() { loadCards(Settings::getInstance()->getCardTheme()); }
