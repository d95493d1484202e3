#include "shell/result.h"

#include "engine/director.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "shell/window_parts.h"
#include "shell/menu_button.h"
#include "text/text_tables.h"
#include "shell/touch_target.h"
#include "sound/facade/dnsound_manager.h"

using record_windows::fitWidth;
using record_windows::label;

namespace {

using texts::TextId;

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

bool Result::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    const int lang = Settings::getLang();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool landscape = win.width > win.height;
    const engine::Size frame = landscape ? record_windows::frameSize(0.5f, 0.7f) : record_windows::frameSize(0.8f, 0.5f);
    const float fw = frame.width, fh = frame.height;
    fontSize_ = fh * 0.075f;
    spacing_ = fontSize_ * 0.5f;

    background_ = makeUIWindow("UIWindow");
    background_->setContentSize(frame);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);

    auto title = label(texts::text(lang, TextId::kYouWon), fontSize_ * 1.6f, {0.5f, 0.5f});
    fitWidth(title, fw * 0.9f);
    title->setPosition(fw / 2, fh * 0.86f);
    background_->addChild(title);

    const std::pair<TextId, std::string> rows[] = {{TextId::kResultMoves, owner_->getMoves()},
                                                   {TextId::kResultTime, owner_->getTime()},
                                                   {TextId::kResultScore, owner_->getScore()},
                                                   {TextId::kFinalScore, owner_->getFinalScore()}};
    float y = fh * 0.7f;
    for (const auto& [caption, value] : rows) {
        auto name = label(texts::text(lang, caption), fontSize_, {0, 0.5f});
        name->setColor(record_windows::kAccent);
        fitWidth(name, fw * 0.5f);
        name->setPosition(fw * 0.1f, y);
        auto shown = label(value, fontSize_, {1, 0.5f});
        fitWidth(shown, fw * 0.35f);
        shown->setPosition(fw * 0.9f, y);
        background_->addChild(name);
        background_->addChild(shown);
        y -= fontSize_ * 1.5f;
    }

    const std::string caption = texts::text(lang, TextId::kNewGame);
    auto button = MenuButton::create(caption, {fw * 0.5f, fontSize_ * 1.8f}, false, fontSize_, false, false);
    auto newGame = makeItem(button, "newGamePushed", caption, [this] { newGamePushed(); });
    newGame->setPosition(fw * 0.42f, fh * 0.14f);
    auto icon = record_windows::iconOfHeight("gpgsIcon", fontSize_ * 2.0f);
    auto gc = makeItem(icon, "gcPushed", "", [this] { gcPushed(); });
    gc->setPosition(fw * 0.84f, fh * 0.14f);
    menu_ = engine::Menu::create({newGame, gc});
    background_->addChild(menu_);
    checkAppliLinkReady();
    return true;
}

void Result::newGamePushed() {
    owner_->restartGame(false);
    DNSoundManager::getInstance()->play(GameSound::kDealStart);
}

void Result::gcPushed() {
    if (SocialServices::isLoggedIn()) {
        SocialServices::showLeaderboard(modeBoard());
        return;
    }
    leaderboardRequested_ = true;
    SocialServices::login();
}

void Result::update(float) {
    if (!leaderboardRequested_ || !SocialServices::isLoggedIn()) return;
    leaderboardRequested_ = false;
    SocialServices::showLeaderboard(modeBoard());
}
