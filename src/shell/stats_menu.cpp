#include "shell/stats_menu.h"

#include "engine/director.h"
#include "records/played_count.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "records/utilities.h"
#include "shell/window_parts.h"
#include "text/text_tables.h"
#include "text/win_rate_texts.h"
#include "shell/touch_target.h"
#include "sound/facade/dnsound_manager.h"

#include <algorithm>
#include <string>

using record_windows::fitWidth;
using record_windows::label;
using record_windows::widthOf;

namespace {

using texts::TextId;
constexpr const char* kEmpty = "-";
// The widest date an entry shows: an empty entry's dash stands in its middle.
constexpr const char* kWidestDate = "12/31/2026";

}  // namespace

engine::Ref<StatsMenu> StatsMenu::create(WindowOwner* owner) {
    engine::Ref<StatsMenu> menu(new StatsMenu(owner));
    menu->init();
    return menu;
}

StatsMenu::StatsMenu(WindowOwner* owner) : MenuWindow(owner) {
    listenSwallowing();
    const Settings* settings = Settings::getInstance();
    cardsFlipped_ = settings->getNumCardsFlipped() == 1 ? 1 : 3;
    random_ = !settings->getWinnable();
}

engine::Ref<engine::MenuItem> StatsMenu::toggle(const std::string& text, engine::Size size, float font,
                                                bool selected, const char* callback, engine::Ref<MenuButton>& out,
                                                std::function<void()> fn) {
    auto button = MenuButton::create(text, size, selected, font, true, false);
    out = button;
    return makeItem(button, callback, text, std::move(fn));
}

bool StatsMenu::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    const int lang = Settings::getLang();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool landscape = win.width > win.height;
    const engine::Size frame = landscape ? record_windows::frameSize(0.6f, 0.7f) : record_windows::frameSize(0.9f, 0.6f);
    const float fw = frame.width, fh = frame.height;
    fontSize_ = fh * 0.075f;
    const float small = fontSize_ * (landscape ? 0.75f : 0.58f);
    spacing_ = small * 0.25f;
    rowText_ = small;

    background_ = makeUIWindow("UIWindow");
    background_->setContentSize(frame);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);

    std::vector<engine::Ref<engine::MenuItem>> items;
    const float buttonHeight = touchSide(small * 1.6f);
    auto row = [&](float y, TextId caption, float buttonWidth, const std::string& a, const std::string& b,
                   bool firstOn, const char* callback, engine::Ref<MenuButton>& outA,
                   engine::Ref<MenuButton>& outB, std::function<void()> pushA, std::function<void()> pushB) {
        auto title = label(texts::text(lang, caption), small, {0, 0.5f});
        fitWidth(title, fw * 0.25f);
        title->setPosition(fw * 0.05f, y);
        background_->addChild(title);
        const float x0 = fw * 0.33f;
        auto itemA = toggle(a, {buttonWidth, buttonHeight}, small, firstOn, callback, outA, std::move(pushA));
        auto itemB = toggle(b, {buttonWidth, buttonHeight}, small, !firstOn, callback, outB, std::move(pushB));
        itemA->setPosition(x0 + buttonWidth / 2, y);
        itemB->setPosition(x0 + buttonWidth * 1.5f + spacing_, y);
        items.push_back(itemA);
        items.push_back(itemB);
    };
    const float y0 = fh * 0.95f - buttonHeight / 2, rowStep = buttonHeight + spacing_ * 2;
    row(
        y0, TextId::kDraw, fw * 0.14f, "1", "3", cardsFlipped_ == 1, "drawPushed", drawOne_, drawThree_,
        [this] { drawPushed(true); }, [this] { drawPushed(false); });
    row(
        y0 - rowStep, TextId::kDeal, fw * 0.26f, texts::text(lang, TextId::kRandom),
        texts::text(lang, TextId::kWinnable), random_, "winnablePushed", randomButton_, winnableButton_,
        [this] { winnablePushed(true); }, [this] { winnablePushed(false); });

    // The leaderboard of the mode, at the top-right corner of the frame.
    auto icon = record_windows::iconOfHeight("gpgsIcon", buttonHeight * 1.1f);
    auto gc = makeItem(icon, "gcPushed", "", [this] { gcPushed(); });
    gc->setPosition(fw * 0.95f - widthOf(icon) / 2, y0);
    items.push_back(gc);

    // Counters in two columns.
    const float y2 = y0 - rowStep * 2 - spacing_, counterStep = small * 1.3f;
    auto counter = [&](engine::Ref<engine::Label>& out, float x, float y) {
        out = label("", small, {0, 0.5f});
        out->setPosition(x, y);
        background_->addChild(out);
    };
    counter(wins_, fw * 0.05f, y2);
    counter(streak_, fw * 0.5f, y2);
    counter(bestStreak_, fw * 0.05f, y2 - counterStep);
    counter(bestCumulative_, fw * 0.5f, y2 - counterStep);
    counter(played_, fw * 0.05f, y2 - counterStep * 2);
    counter(shareWon_, fw * 0.5f, y2 - counterStep * 2);

    // The four tables' buttons, sharing the width, clear of the counters' lowest line.
    const float y3 = y2 - counterStep * 2.5f - spacing_ * 2 - buttonHeight / 2;
    const float tableWidth = fw * 0.9f;
    const float tw = (tableWidth - spacing_ * 3) / 4;
    const TextId captions[4] = {TextId::kNormal, TextId::kVegas, TextId::kStatsTime, TextId::kStatsMoves};
    const int tables[4] = {kNormalTable, kVegasTable, kTimeTable, kMovesTable};
    for (int i = 0; i < 4; ++i) {
        const int table = tables[i];
        auto item = toggle(texts::text(lang, captions[i]), {tw, buttonHeight}, small * 0.9f, table == kNormalTable,
                           "tableButtonPushed", tableButtons_[table], [this, table] { tableButtonPushed(table, false); });
        item->setPosition(fw * 0.05f + tw / 2 + i * (tw + spacing_), y3);
        if (table == kVegasTable) vegasItem_ = item;
        items.push_back(item);
    }

    // The table, from below the buttons to the frame's bottom margin.
    const float top = y3 - buttonHeight / 2 - spacing_, bottom = fh * 0.05f;
    table_bg_ = makeUIWindow("statwindow");
    table_bg_->setContentSize({tableWidth, top - bottom});
    table_bg_->setPosition(fw / 2, (top + bottom) / 2);
    background_->addChild(table_bg_);
    rowText_ = std::min(small, (top - bottom) / 6.5f);

    menu_ = engine::Menu::create(items);
    background_->addChild(menu_);

    loadRecord();
    refreshFigures();
    tableButtonPushed(kNormalTable, true);
    checkAppliLinkReady();
    return true;
}

void StatsMenu::loadRecord() { record_.emplace(random_ ? 0 : 1, cardsFlipped_); }

void StatsMenu::refreshFigures() {
    const int lang = Settings::getLang();
    const StatData& r = *record_;
    wins_->setString(std::string(texts::text(lang, TextId::kWins)) + std::to_string(r.getWins()));
    streak_->setString(std::string(texts::text(lang, TextId::kStreak)) +
                       std::to_string(r.getCurrentStreak()));
    bestStreak_->setString(std::string(texts::text(lang, TextId::kBestStreak)) + " " +
                           std::to_string(r.getBestStreak()));
    bestCumulative_->setString(std::string(texts::text(lang, TextId::kBestCumulative)) + " " +
                               (random_ ? "$" + std::to_string(r.getBestCumulative()) : std::string(kEmpty)));
    const PlayedCount count = PlayedCount::load(random_ ? 0 : 1, cardsFlipped_);
    const auto percent = count.percentWon();
    played_->setString(std::string(texts::winRateText(lang, texts::kPlayedText)) + std::to_string(count.played));
    shareWon_->setString(std::string(texts::winRateText(lang, texts::kShareWonText)) +
                         (percent ? std::to_string(*percent) + "%" : std::string(kEmpty)));
    const float column = background_->getContentSize().width * 0.44f;
    for (engine::Label* l : {wins_.get(), streak_.get(), bestStreak_.get(), bestCumulative_.get(), played_.get(),
                             shareWon_.get()}) {
        l->setScale(1);
        fitWidth(l, column);
    }
    tableButtons_[kVegasTable]->setEnabled(random_);
    if (vegasItem_) vegasItem_->setEnabled(random_);
}

void StatsMenu::fillTable() {
    if (rows_) rows_->removeFromParent();
    rows_ = engine::Node::create();
    table_bg_->addChild(rows_);
    const engine::Size size = table_bg_->getContentSize();
    const float t = rowText_, gap = (size.height - 5 * t) / 6;
    const StatData& r = *record_;
    for (int i = 0; i < StatData::kTableRows; ++i) {
        const auto row = static_cast<std::size_t>(i);
        std::string value = kEmpty, date = kEmpty;
        auto take = [&](const auto& list, auto format) {
            if (row >= list.size() || list[row].value == -1) return;
            value = format(list[row].value);
            date = list[row].text;
        };
        auto decimal = [](int v) { return std::to_string(v); };
        switch (table_) {
        case kNormalTable: take(r.getStandardScores(), decimal); break;
        case kVegasTable: take(r.getVegasScores(), decimal); break;
        case kTimeTable: take(r.getTimes(), [](float ms) { return Utilities::convertTime(ms); }); break;
        case kMovesTable: take(r.getMoves(), decimal); break;
        default: break;
        }
        const float y = size.height - gap * (i + 1) - t * (i + 0.5f);
        auto rank = label(std::to_string(i + 1), t, {0, 0.5f});
        rank->setColor(record_windows::kAccent);
        rank->setPosition(size.width * 0.05f, y);
        auto shown = label(value, t, {0, 0.5f});
        shown->setPosition(size.width * 0.3f, y);
        fitWidth(shown, size.width * 0.38f);
        auto when = label(date, t, {0, 0.5f});
        when->setPosition(size.width * 0.7f, y);
        fitWidth(when, size.width * 0.28f);
        if (date == kEmpty) {
            // Centred where a date stands, so the column of dashes lines up with the dates.
            const float dateWidth = std::min(widthOf(label(kWidestDate, t, {0, 0.5f})), size.width * 0.28f);
            when->setAnchorPoint({0.5f, 0.5f});
            when->setPositionX(size.width * 0.7f + dateWidth / 2);
        }
        rows_->addChild(rank);
        rows_->addChild(shown);
        rows_->addChild(when);
    }
}

void StatsMenu::drawPushed(bool drawOne) {
    cardsFlipped_ = drawOne ? 1 : 3;
    drawOne_->setSelected(drawOne);
    drawThree_->setSelected(!drawOne);
    loadRecord();
    refreshFigures();
    tableButtonPushed(kNormalTable, true);
    DNSoundManager::getInstance()->play(GameSound::kTap);
}

void StatsMenu::winnablePushed(bool random) {
    random_ = random;
    randomButton_->setSelected(random);
    winnableButton_->setSelected(!random);
    loadRecord();
    refreshFigures();
    tableButtonPushed(kNormalTable, true);
    DNSoundManager::getInstance()->play(GameSound::kTap);
}

void StatsMenu::tableButtonPushed(int table, bool silent) {
    if (table < kNormalTable || table > kVegasTable) return;
    table_ = table;
    for (int i = 0; i < 4; ++i) tableButtons_[i]->setSelected(i == table);
    fillTable();
    if (!silent) DNSoundManager::getInstance()->play(GameSound::kTap);
}

// The board of the mode the window shows, signed in or not: the player
// asks for the records in front of them, not for the next deal's mode.
void StatsMenu::gcPushed() {
    if (SocialServices::isLoggedIn()) {
        SocialServices::showLeaderboard(SocialServices::modeBoardBase(cardsFlipped_, random_));
        return;
    }
    leaderboardRequested_ = true;
    SocialServices::login();
}

void StatsMenu::update(float) {
    if (!leaderboardRequested_ || !SocialServices::isLoggedIn()) return;
    leaderboardRequested_ = false;
    SocialServices::showLeaderboard(SocialServices::modeBoardBase(cardsFlipped_, random_));
}

bool StatsMenu::TouchesBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!getBGRect().containsPoint(convertToNodeSpace(touch->getLocation()))) owner_->goBack();
    return true;
}
