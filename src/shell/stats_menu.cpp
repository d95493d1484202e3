/*
 * Shows the stored records of one game mode, given by the cards per draw and by random or winnable
 * deals, and lets the player switch between modes. init lays the window out from the top down,
 * each block placed from the one above, and then fills it. A mode change runs loadRecord,
 * refreshFigures and tableButtonPushed in that order, since the later two read the record that the
 * first one loads. The table's rows are rebuilt at each change, while the counters' labels are
 * kept and rewritten. The leaderboard button uses the mode on show and, when signed out, waits for
 * the sign-in in update.
 */
#include "shell/stats_menu.h"

#include "engine/director.h"
#include "records/played_count.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "records/utilities.h"
#include "shell/touch_target.h"
#include "shell/window_layout.h"
#include "shell/window_parts.h"
#include "sound/facade/dnsound_manager.h"
#include "text/text_tables.h"
#include "text/win_rate_texts.h"

#include <algorithm>
#include <string>

using record_windows::fitWidth;
using record_windows::label;

namespace {

using texts::TextId;
// The window's proportions: the frame as shares of the screen; columns and
// lines as shares of the frame (fw x fh); sizes in the small font.
struct StatsProportions {
    float landscapeWidth, landscapeHeight, portraitWidth, portraitHeight;
    // The font, of fh; the small one the window writes in, of the font; the spacing, of the small font.
    float font, landscapeSmall, portraitSmall, spacing;
    // The button height is in small fonts; top is a share of the frame's height, left and right
    // are shares of its width.
    float buttonHeight, top, left, right;
    // The two choice rows: the caption's width at most, where the buttons start, their widths.
    float captionWidth, choicesX, drawWidth, dealWidth;
    // Taken of the choice buttons' height, not of the small font.
    float iconHeight;
    // The counters: two columns, a line a little taller than the small font.
    float secondColumn, counterLine;
    // The lowest counter line and a half below the first, then the table's buttons and the table.
    float countersHeight, tableWidth, bottom;
    // The table's rows: at most the small font, six and a half fill its height.
    float tableLines;
};
constexpr StatsProportions kStats{.landscapeWidth = 0.6f,
                                  .landscapeHeight = 0.7f,
                                  .portraitWidth = 0.9f,
                                  .portraitHeight = 0.6f,
                                  .font = 0.075f,
                                  .landscapeSmall = 0.75f,
                                  .portraitSmall = 0.58f,
                                  .spacing = 0.25f,
                                  .buttonHeight = 1.6f,
                                  .top = 0.95f,
                                  .left = 0.05f,
                                  .right = 0.95f,
                                  .captionWidth = 0.25f,
                                  .choicesX = 0.33f,
                                  .drawWidth = 0.14f,
                                  .dealWidth = 0.26f,
                                  .iconHeight = 1.1f,
                                  .secondColumn = 0.5f,
                                  .counterLine = 1.3f,
                                  .countersHeight = 2.5f,
                                  .tableWidth = 0.9f,
                                  .bottom = 0.05f,
                                  .tableLines = 6.5f};

// Fills in for missing values and dates; fillTable also compares a date with it to recognise an
// empty row.
constexpr const char* kEmpty = "-";
// The widest date an entry shows: an empty entry's dash stands in its middle.
constexpr const char* kWidestDate = "12/31/2026";

}  // namespace

engine::Ref<StatsMenu> StatsMenu::create(WindowOwner* owner) {
    engine::Ref<StatsMenu> menu(new StatsMenu(owner));
    menu->init();
    return menu;
}

// The mode starts as that of the settings. It is read here and not in init, so a rebuild keeps the
// mode the player has switched to. A draw count other than 1 is treated as 3.
StatsMenu::StatsMenu(WindowOwner* owner) : MenuWindow(owner) {
    listenSwallowing();
    const Settings* settings = Settings::getInstance();
    cardsFlipped_ = settings->getNumCardsFlipped() == 1 ? 1 : 3;
    random_ = !settings->getWinnable();
}

// Makes a selectable button together with its menu item. The button is handed out through out,
// because later pushes change its selection, and the item is returned for the caller to place.
engine::Ref<engine::MenuItem> StatsMenu::toggle(const std::string& text, engine::Size size, float font,
                                                bool selected, const char* callback,
                                                engine::Ref<MenuButton>& out, std::function<void()> fn) {
    auto button = MenuButton::create(text, size, selected, font, true, false);
    out = button;
    return makeItem(button, callback, text, std::move(fn));
}

bool StatsMenu::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool landscape = win.width > win.height;
    const engine::Size frame = landscape
                                   ? record_windows::frameSize(kStats.landscapeWidth, kStats.landscapeHeight)
                                   : record_windows::frameSize(kStats.portraitWidth, kStats.portraitHeight);
    // On a landscape frame 800 high the font is 60, the small font 45 and the spacing 11.25. A
    // portrait frame of that height writes smaller, at 60 x 0.58 = 34.8.
    fontSize_ = frame.height * kStats.font;
    const float small = fontSize_ * (landscape ? kStats.landscapeSmall : kStats.portraitSmall);
    spacing_ = small * kStats.spacing;
    rowText_ = small;

    background_ = makeUIWindow("UIWindow");
    background_->setContentSize(frame);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);

    std::vector<engine::Ref<engine::MenuItem>> items;
    const float buttonHeight = touchSide(small * kStats.buttonHeight);
    // y0 is the centre of the first row, so that the buttons' upper edge meets the top margin.
    // With the landscape frame of 800 and buttons 72 high, y0 is 760 - 36 = 724 and the rows are
    // 94.5 apart.
    const float y0 = frame.height * kStats.top - buttonHeight / 2, rowStep = buttonHeight + spacing_ * 2;
    addChoiceRows(y0, rowStep, small, buttonHeight, items);
    const float y2 = y0 - rowStep * 2 - spacing_, counterStep = small * kStats.counterLine;
    addCounters(y2, counterStep, small);
    // Two steps lead to the third counter line and the extra half step clears it; then come two
    // spacings and half a button, since y3 is again a centre. In the same example y2 is 523.75 and
    // y3 is 523.75 - 146.25 - 22.5 - 36 = 319.
    const float y3 = y2 - counterStep * kStats.countersHeight - spacing_ * 2 - buttonHeight / 2;
    addTableButtons(y3, small, buttonHeight, items);
    addTable(y3 - buttonHeight / 2 - spacing_, small);

    menu_ = engine::Menu::create(items);
    background_->addChild(menu_);

    // Filling comes last: it needs the labels, the buttons and the table's background made above,
    // and the record has to be loaded before either of the other calls reads it. The table is
    // chosen silently, so opening the window plays no tap.
    loadRecord();
    refreshFigures();
    tableButtonPushed(kNormalTable, true);
    checkAppliLinkReady();
    return true;
}

// The draw and the deal rows from y0 down, and the leaderboard's icon at the
// top-right corner of the frame.
void StatsMenu::addChoiceRows(float y0, float rowStep, float small, float buttonHeight,
                              std::vector<engine::Ref<engine::MenuItem>>& items) {
    const int lang = Settings::getLang();
    const float fw = background_->getContentSize().width;
    // One row is a caption and two buttons of which exactly one starts selected. Both items share
    // a callback name, and the lambdas tell them apart.
    auto row = [&](float y, TextId caption, float buttonWidth, const std::string& a, const std::string& b,
                   bool firstOn, const char* callback, engine::Ref<MenuButton>& outA,
                   engine::Ref<MenuButton>& outB, std::function<void()> pushA, std::function<void()> pushB) {
        auto title = label(texts::text(lang, caption), small, {0, 0.5f});
        // From 0.05 the caption may reach 0.30 of the frame's width, which keeps it clear of the
        // buttons that start at 0.33.
        fitWidth(title, fw * kStats.captionWidth);
        title->setPosition(fw * kStats.left, y);
        background_->addChild(title);
        const float x0 = fw * kStats.choicesX;
        auto itemA = toggle(a, {buttonWidth, buttonHeight}, small, firstOn, callback, outA, std::move(pushA));
        auto itemB =
            toggle(b, {buttonWidth, buttonHeight}, small, !firstOn, callback, outB, std::move(pushB));
        // Items are placed by their centres. With a start of 330, buttons 140 wide and a spacing
        // of 10, the two stand at 400 and 550.
        itemA->setPosition(x0 + buttonWidth / 2, y);
        itemB->setPosition(x0 + buttonWidth * 1.5f + spacing_, y);
        items.push_back(itemA);
        items.push_back(itemB);
    };
    row(
        y0, TextId::kDraw, fw * kStats.drawWidth, "1", "3", cardsFlipped_ == 1, "drawPushed", drawOne_,
        drawThree_, [this] { drawPushed(true); }, [this] { drawPushed(false); });
    row(
        y0 - rowStep, TextId::kDeal, fw * kStats.dealWidth, texts::text(lang, TextId::kRandom),
        texts::text(lang, TextId::kWinnable), random_, "winnablePushed", randomButton_, winnableButton_,
        [this] { winnablePushed(true); }, [this] { winnablePushed(false); });

    // Shares the line of the draw row, whose narrow buttons end near 0.61 of the width; the wider
    // deal buttons below reach about 0.85.
    auto icon = record_windows::iconOfHeight("gpgsIcon", buttonHeight * kStats.iconHeight);
    auto gc = makeItem(icon, "gcPushed", "", [this] { gcPushed(); });
    gc->setPosition(fw * kStats.right - widthOf(icon) / 2, y0);
    items.push_back(gc);
}

// Counters in two columns, three lines from y down.
void StatsMenu::addCounters(float y, float step, float small) {
    const float fw = background_->getContentSize().width;
    auto counter = [&](engine::Ref<engine::Label>& out, float x, float lineY) {
        // Created empty: refreshFigures writes the text, at the first filling as well as after a
        // change of mode.
        out = label("", small, {0, 0.5f});
        out->setPosition(x, lineY);
        background_->addChild(out);
    };
    const float left = fw * kStats.left, right = fw * kStats.secondColumn;
    counter(wins_, left, y);
    counter(streak_, right, y);
    counter(bestStreak_, left, y - step);
    counter(bestCumulative_, right, y - step);
    counter(played_, left, y - step * 2);
    counter(shareWon_, right, y - step * 2);
}

// The four tables' buttons on the line y, sharing the table's width.
void StatsMenu::addTableButtons(float y, float small, float buttonHeight,
                                std::vector<engine::Ref<engine::MenuItem>>& items) {
    const int lang = Settings::getLang();
    const float fw = background_->getContentSize().width;
    // Four buttons and three spacings fill the table's width: 900 with a spacing of 12 gives 216
    // each.
    const float tw = (fw * kStats.tableWidth - spacing_ * 3) / 4;
    const TextId captions[4] = {TextId::kNormal, TextId::kVegas, TextId::kStatsTime, TextId::kStatsMoves};
    // The order on the screen is not that of the table numbers, so this array translates a
    // position into a number. tableButtons_ is indexed by the number, which is what
    // tableButtonPushed compares with.
    const int tables[4] = {kNormalTable, kVegasTable, kTimeTable, kMovesTable};
    for (int i = 0; i < 4; ++i) {
        const int table = tables[i];
        auto item = toggle(texts::text(lang, captions[i]), {tw, buttonHeight}, small * 0.9f,
                           table == kNormalTable, "tableButtonPushed", tableButtons_[table],
                           [this, table] { tableButtonPushed(table, false); });
        item->setPosition(window_layout::cellX(fw * kStats.left, tw, spacing_, i), y);
        // Kept because refreshFigures switches this item on and off with the kind of deal.
        if (table == kVegasTable) vegasItem_ = item;
        items.push_back(item);
    }
}

// The table, from top to the frame's bottom margin.
void StatsMenu::addTable(float top, float small) {
    const engine::Size frame = background_->getContentSize();
    const float bottom = frame.height * kStats.bottom;
    table_bg_ = makeUIWindow("statwindow");
    table_bg_->setContentSize({frame.width * kStats.tableWidth, top - bottom});
    table_bg_->setPosition(frame.width / 2, (top + bottom) / 2);
    background_->addChild(table_bg_);
    // The text shrinks if five rows would not fit with room between them. A table 260 high allows
    // 260 / 6.5 = 40, so a small font of 45 is cut to 40, and one of 35 stays.
    rowText_ = std::min(small, (top - bottom) / kStats.tableLines);
}

// The first argument is 0 for random and 1 for winnable deals. The new record replaces the old one
// in place, so no reference into it may be kept across this call.
void StatsMenu::loadRecord() { record_.emplace(random_ ? 0 : 1, cardsFlipped_); }

// Rewrites the counters for the current mode and opens or closes the Vegas table. The record must
// have been loaded, as it is read without a check.
void StatsMenu::refreshFigures() {
    const int lang = Settings::getLang();
    const StatData& r = *record_;
    wins_->setString(std::string(texts::text(lang, TextId::kWins)) + std::to_string(r.getWins()));
    streak_->setString(std::string(texts::text(lang, TextId::kStreak)) +
                       std::to_string(r.getCurrentStreak()));
    // A space is added in code for the two best figures, while the captions for wins and streak
    // are joined to their numbers as they stand.
    bestStreak_->setString(std::string(texts::text(lang, TextId::kBestStreak)) + " " +
                           std::to_string(r.getBestStreak()));
    // Winnable deals are not scored Vegas, so they show a dash in place of a sum of money.
    bestCumulative_->setString(std::string(texts::text(lang, TextId::kBestCumulative)) + " " +
                               (random_ ? "$" + std::to_string(r.getBestCumulative()) : std::string(kEmpty)));
    // The played count is loaded separately from the record but under the same pair of mode
    // numbers, so the two must be changed together. Without a percentage the share is shown as a
    // dash.
    const PlayedCount count = PlayedCount::load(random_ ? 0 : 1, cardsFlipped_);
    const auto percent = count.percentWon();
    played_->setString(std::string(texts::winRateText(lang, texts::kPlayedText)) +
                       std::to_string(count.played));
    shareWon_->setString(std::string(texts::winRateText(lang, texts::kShareWonText)) +
                         (percent ? std::to_string(*percent) + "%" : std::string(kEmpty)));
    // The columns start at 0.05 and 0.5 of the width, so a label of at most 0.44 ends at 0.49 or
    // 0.94 and stays out of its neighbour.
    const float column = background_->getContentSize().width * 0.44f;
    for (engine::Label* l : {wins_.get(), streak_.get(), bestStreak_.get(), bestCumulative_.get(),
                             played_.get(), shareWon_.get()}) {
        // The labels live on across mode changes, so the scale is reset before fitting; otherwise
        // a long figure's shrink would stay on the shorter one that follows.
        l->setScale(1);
        fitWidth(l, column);
    }
    tableButtons_[kVegasTable]->setEnabled(random_);
    // Disabling does not close a Vegas table already on show; the callers do that by going back to
    // the normal table right after.
    if (vegasItem_) vegasItem_->setEnabled(random_);
}

// Throws the old rows away and builds new ones for table_, all under one node so that a single
// removal clears them.
void StatsMenu::fillTable() {
    if (rows_) rows_->removeFromParent();
    rows_ = engine::Node::create();
    table_bg_->addChild(rows_);
    const engine::Size size = table_bg_->getContentSize();
    // Five lines of text leave six equal gaps, above, between and below them. A height of 240 with
    // text of 30 gives gaps of 15. The 5 here goes with StatData::kTableRows, which drives the
    // loop.
    const float t = rowText_, gap = (size.height - 5 * t) / 6;
    const StatData& r = *record_;
    for (int i = 0; i < StatData::kTableRows; ++i) {
        const auto row = static_cast<std::size_t>(i);
        std::string value = kEmpty, date = kEmpty;
        // Fills value and date together, or leaves both as dashes when the list is shorter than
        // the row or holds -1, the mark of an empty entry. It is generic because the lists and
        // their formats differ from table to table.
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
        // The row's centre: with a height of 240, text of 30 and gaps of 15, the first lies at 240
        // - 15 - 15 = 210 and the fifth at 240 - 75 - 135 = 30.
        const float y = size.height - gap * (i + 1) - t * (i + 0.5f);
        auto rank = label(std::to_string(i + 1), t, {0, 0.5f});
        rank->setColor(record_windows::kAccent);
        rank->setPosition(size.width * 0.05f, y);
        auto shown = label(value, t, {0, 0.5f});
        shown->setPosition(size.width * 0.3f, y);
        // Starting at 0.3, the value may reach 0.68, just short of the date's column, which runs
        // from 0.7 to 0.98.
        fitWidth(shown, size.width * 0.38f);
        auto when = label(date, t, {0, 0.5f});
        when->setPosition(size.width * 0.7f, y);
        fitWidth(when, size.width * 0.28f);
        // The date's width is capped at the same 0.28 as real dates. In a table 1000 wide, a date
        // of 200 puts the dash at 700 + 100 = 800.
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

// Changes only the mode on show and writes nothing to the settings. The table goes back to the
// normal one silently, so the push gives a single tap.
void StatsMenu::drawPushed(bool drawOne) {
    cardsFlipped_ = drawOne ? 1 : 3;
    drawOne_->setSelected(drawOne);
    drawThree_->setSelected(!drawOne);
    loadRecord();
    refreshFigures();
    tableButtonPushed(kNormalTable, true);
    DNSoundManager::getInstance()->play(GameSound::kTap);
}

// Works like drawPushed for the other half of the mode. The return to the normal table matters
// here, since winnable deals have no Vegas table to stay on.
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
    // Numbers outside the four tables are ignored before they can reach table_, so the earlier
    // table stays on show.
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
    // Raised ahead of the login call, so that a sign-in completed at once still finds the request
    // waiting.
    leaderboardRequested_ = true;
    SocialServices::login();
}

// Opens the board for the mode on show when the sign-in is done, which may differ from the one at
// the push if the player has switched since. The flag is lowered first, so one push opens one
// board.
void StatsMenu::update(float) {
    if (!leaderboardRequested_ || !SocialServices::isLoggedIn()) return;
    leaderboardRequested_ = false;
    SocialServices::showLeaderboard(SocialServices::modeBoardBase(cardsFlipped_, random_));
}

// A touch beside the frame leaves the window. The answer is true in either case, and nothing of
// the window is read once goBack has run.
bool StatsMenu::TouchesBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!getBGRect().containsPoint(convertToNodeSpace(touch->getLocation()))) owner_->goBack();
    return true;
}
