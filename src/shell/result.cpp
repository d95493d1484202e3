/*
 * Lays out the window of a won deal from fixed proportions and answers its two buttons. init takes
 * four finished strings from the owner, stacks them as caption and value pairs, and sets the
 * new-deal button and the leaderboard icon on one line below. A leaderboard push while signed out
 * only leaves a request flag and starts the sign-in; update then polls the sign-in state and opens
 * the board. The board is chosen from the settings at the moment it is shown.
 */
#include "shell/result.h"

#include "engine/director.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "shell/menu_button.h"
#include "shell/touch_target.h"
#include "shell/window_parts.h"
#include "sound/facade/dnsound_manager.h"
#include "text/text_tables.h"

using record_windows::fitWidth;
using record_windows::label;

namespace {

using texts::TextId;

// The window's proportions: the frame as shares of the screen; lines and
// columns as shares of the frame (fw x fh); sizes in fonts.
struct ResultProportions {
    float landscapeWidth, landscapeHeight, portraitWidth, portraitHeight;
    // The font, of fh; the spacing, of the font.
    float font, spacing;
    float titleFont, titleWidth, titleY;
    // The figures: from the first line down one and a half fonts apart, the
    // caption from its left column, the value up to its right one.
    float firstLine, line, captionX, captionWidth, valueRight, valueWidth;
    // NEW GAME and the leaderboard's icon on one line.
    float buttonsY, newGameX, newGameWidth, newGameHeight, iconX, iconHeight;
};
// With y growing upwards, the figures step down by 1.5 x 0.075 = 0.1125 of fh, so their centres
// fall at 0.7, 0.5875, 0.475 and 0.3625. The icon is 2 fonts high around 0.14 and reaches up to
// 0.215. A fifth figure would stand at 0.25, right on top of the icon's line, so adding one means
// moving firstLine or shrinking line.
constexpr ResultProportions kResult{.landscapeWidth = 0.5f,
                                    .landscapeHeight = 0.7f,
                                    .portraitWidth = 0.8f,
                                    .portraitHeight = 0.5f,
                                    .font = 0.075f,
                                    .spacing = 0.5f,
                                    .titleFont = 1.6f,
                                    .titleWidth = 0.9f,
                                    .titleY = 0.86f,
                                    .firstLine = 0.7f,
                                    .line = 1.5f,
                                    .captionX = 0.1f,
                                    .captionWidth = 0.5f,
                                    .valueRight = 0.9f,
                                    .valueWidth = 0.35f,
                                    .buttonsY = 0.14f,
                                    .newGameX = 0.42f,
                                    .newGameWidth = 0.5f,
                                    .newGameHeight = 1.8f,
                                    .iconX = 0.84f,
                                    .iconHeight = 2.0f};

// The second argument is true for random deals, hence the negated winnable setting; StatsMenu
// passes its random_ in the same place.
int modeBoard() {
    const Settings* settings = Settings::getInstance();
    return SocialServices::modeBoardBase(settings->getNumCardsFlipped(), !settings->getWinnable());
}

}  // namespace

engine::Ref<Result> Result::create(WindowOwner* owner) {
    engine::Ref<Result> window(new Result(owner));
    window->init();
    return window;
}

// Starts by dropping the old children and items, so a second call rebuilds the window instead of
// stacking a new one over the old.
bool Result::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    const int lang = Settings::getLang();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool landscape = win.width > win.height;
    const engine::Size frame =
        landscape ? record_windows::frameSize(kResult.landscapeWidth, kResult.landscapeHeight)
                  : record_windows::frameSize(kResult.portraitWidth, kResult.portraitHeight);
    const float fw = frame.width, fh = frame.height;
    // All text and button heights follow from the frame's height: 800 gives a font of 60 and a
    // spacing of 30.
    fontSize_ = fh * kResult.font;
    spacing_ = fontSize_ * kResult.spacing;

    background_ = makeUIWindow("UIWindow");
    background_->setContentSize(frame);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);

    auto title = label(texts::text(lang, TextId::kYouWon), fontSize_ * kResult.titleFont, {0.5f, 0.5f});
    fitWidth(title, fw * kResult.titleWidth);
    title->setPosition(fw / 2, fh * kResult.titleY);
    background_->addChild(title);

    // The order here is the order on the screen, from the top line down.
    const std::pair<TextId, std::string> rows[] = {{TextId::kResultMoves, owner_->getMoves()},
                                                   {TextId::kResultTime, owner_->getTime()},
                                                   {TextId::kResultScore, owner_->getScore()},
                                                   {TextId::kFinalScore, owner_->getFinalScore()}};
    float y = fh * kResult.firstLine;
    for (const auto& [caption, value] : rows) {
        auto name = label(texts::text(lang, caption), fontSize_, {0, 0.5f});
        name->setColor(record_windows::kAccent);
        fitWidth(name, fw * kResult.captionWidth);
        name->setPosition(fw * kResult.captionX, y);
        // Anchored at its right edge, so values of different lengths all end on the same column.
        auto shown = label(value, fontSize_, {1, 0.5f});
        fitWidth(shown, fw * kResult.valueWidth);
        shown->setPosition(fw * kResult.valueRight, y);
        background_->addChild(name);
        background_->addChild(shown);
        y -= fontSize_ * kResult.line;
    }

    const std::string caption = texts::text(lang, TextId::kNewGame);
    auto button = MenuButton::create(caption, {fw * kResult.newGameWidth, fontSize_ * kResult.newGameHeight},
                                     false, fontSize_, false, false);
    auto newGame = makeItem(button, "newGamePushed", caption, [this] { newGamePushed(); });
    newGame->setPosition(fw * kResult.newGameX, fh * kResult.buttonsY);
    auto icon = record_windows::iconOfHeight("gpgsIcon", fontSize_ * kResult.iconHeight);
    auto gc = makeItem(icon, "gcPushed", "", [this] { gcPushed(); });
    gc->setPosition(fw * kResult.iconX, fh * kResult.buttonsY);
    menu_ = engine::Menu::create({newGame, gc});
    background_->addChild(menu_);
    checkAppliLinkReady();
    return true;
}

// No member is read after the owner's call, so the sound does not depend on what the restart does
// to this window.
void Result::newGamePushed() {
    owner_->restartGame(false);
    DNSoundManager::getInstance()->play(GameSound::kDealStart);
}

void Result::gcPushed() {
    if (SocialServices::isLoggedIn()) {
        SocialServices::showLeaderboard(modeBoard());
        return;
    }
    // Set before the login call, so that even a sign-in finished at once is noticed by the next
    // update.
    leaderboardRequested_ = true;
    SocialServices::login();
}

// Clearing the flag before showing the board makes one request open it once, not again on each
// later update.
void Result::update(float) {
    if (!leaderboardRequested_ || !SocialServices::isLoggedIn()) return;
    leaderboardRequested_ = false;
    SocialServices::showLeaderboard(modeBoard());
}
