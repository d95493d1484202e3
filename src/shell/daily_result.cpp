/*
 * Builds and refreshes the daily leaderboard window. init lays the frame out from the top down,
 * each part handing on the line where the next one starts, with sizes taken from the unit s_.
 * loadLeaderboard asks SocialServices for the board in board_, and populate then rebuilds the rows
 * from what the service holds, or shows the sign-in prompt. newBoard and gcPushed lead back into
 * these two methods. The player's own result also passes through Settings, so a stored text can be
 * shown when the service has none for the board.
 */
#include "shell/daily_result.h"

#include "engine/director.h"
#include "records/settings.h"
#include "records/social_services.h"
#include "shell/touch_target.h"
#include "shell/window_parts.h"
#include "sound/facade/dnsound_manager.h"
#include "text/text_tables.h"

using record_windows::fitWidth;
using record_windows::label;

namespace {

using texts::TextId;
constexpr int kSignInMessage = 10;
constexpr const char* kMe = "Me";
// Columns of a row, as shares of the list's width.
constexpr float kRankRight = 0.10f, kScoreRight = 0.45f, kNameLeft = 0.65f;

// The window's proportions: the frame as shares of the screen; the unit
// size s a share of the frame's short side; lines and buttons in s.
struct DailyProportions {
    float frameWidth, frameHeight, unit;
    float titleFont, titleWidth, boardsLine, boardWidth, boardHeight;
    // The list's width, of the frame's; its foot, of the frame's height.
    float listWidth, bottom;
    // The sign-in prompt in place of the list: the message's width, of the
    // list's, its line and the icon's, of the list's height; the icon's height in s.
    float promptWidth, promptLine, iconLine, iconHeight;
};
// boardsLine is half of boardHeight, and addTitleAndBoards relies on that to keep the buttons
// clear of the title; change the two together.
constexpr DailyProportions kDaily{.frameWidth = 0.9f,
                                  .frameHeight = 0.7f,
                                  .unit = 0.05f,
                                  .titleFont = 2,
                                  .titleWidth = 0.9f,
                                  .boardsLine = 0.8f,
                                  .boardWidth = 0.25f,
                                  .boardHeight = 1.6f,
                                  .listWidth = 0.9f,
                                  .bottom = 0.06f,
                                  .promptWidth = 0.85f,
                                  .promptLine = 0.68f,
                                  .iconLine = 0.3f,
                                  .iconHeight = 3};

}  // namespace

engine::Ref<DailyResult> DailyResult::create(WindowOwner* owner) {
    engine::Ref<DailyResult> window(new DailyResult(owner));
    window->init();
    return window;
}

// The anchor decides which edge x stands for: with {1, 0.5} the text ends at x and grows to the
// left, with {0, 0.5} it starts there. s_ is the font size, so it must be set before the first
// call.
engine::Ref<engine::Label> DailyResult::column(const std::string& text, float x, float y,
                                               engine::Vec2 anchor) {
    auto l = label(text, s_, anchor);
    l->setPosition(x, y);
    return l;
}

// Can run again on the same window: children, items_ and the row count are cleared, while board_
// is kept, so the same board comes back. The parts are built before any text is filled in, because
// loadLeaderboard and populate write straight to the labels, the list and the prompt.
bool DailyResult::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    rowCount_ = 0;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool landscape = win.width > win.height;
    const engine::Size frame = record_windows::frameSize(kDaily.frameWidth, kDaily.frameHeight);
    // The short side follows the screen's orientation. A portrait frame 360 wide gives s_ = 18 and
    // gap_ = 4.5.
    s_ = (landscape ? frame.height : frame.width) * kDaily.unit;
    gap_ = s_ / 4;
    fontSize_ = s_;
    spacing_ = gap_;

    background_ = makeUIWindow("UIWindow");
    background_->setContentSize(frame);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);

    std::vector<engine::Ref<engine::MenuItem>> items;
    // y runs down through the parts in the frame's coordinates, with 0 at its foot. In a frame 360
    // by 560 the player's row lies at 454.7 and the list's top at 436.7.
    float y = addTitleAndBoards(items);
    addMyRow(y);
    y -= s_ / 2 + gap_ * 2;
    addList(y, items);
    // The board buttons and the sign-in icon share one menu, so it is made after both parts have
    // added their items.
    menu_ = engine::Menu::create(items);
    background_->addChild(menu_);

    // Filled in before the sign-in check, so that a signed-out player's row has its texts too;
    // loadLeaderboard writes them again after a fetch.
    myScore_->setString(displayMyScore());
    myRank_->setString(convertRank(myRank()));
    if (SocialServices::isLoggedIn()) loadLeaderboard();
    populate();
    checkAppliLinkReady();
    return true;
}

// The title and the three boards' buttons under it; returns the line of
// the player's own row below them.
float DailyResult::addTitleAndBoards(std::vector<engine::Ref<engine::MenuItem>>& items) {
    const int lang = Settings::getLang();
    const float fw = background_->getContentSize().width, fh = background_->getContentSize().height;
    float y = fh - gap_ * 3 - s_;
    auto title = label(texts::text(lang, TextId::kLeaderboard), s_ * kDaily.titleFont, {0.5f, 0.5f});
    fitWidth(title, fw * kDaily.titleWidth);
    title->setPosition(fw / 2, y);
    background_->addChild(title);
    // Down past the title's lower half (its font is two units), two gaps and the upper half of a
    // button.
    y -= s_ + gap_ * 2 + s_ * kDaily.boardsLine;

    // In the order of Board: i is the caption's index, the button's index and the number handed to
    // newBoard.
    const TextId captions[3] = {TextId::kResultScore, TextId::kResultTime, TextId::kResultMoves};
    const float bw = fw * kDaily.boardWidth, bh = s_ * kDaily.boardHeight;
    for (int i = 0; i < 3; ++i) {
        const std::string caption = texts::text(lang, captions[i]);
        boardButtons_[i] = MenuButton::create(caption, {bw, bh}, i == board_, s_, true, false);
        // i is captured by value, so each button keeps its own board. In a frame 360 wide with
        // gap_ = 4.5 the centres fall at 81, 180 and 279.
        auto item = makeItem(boardButtons_[i], "newBoard", caption, [this, i] { newBoard(i); });
        // The middle one centred.
        item->setPosition(fw / 2 + (i - 1) * (bw + gap_ * 2), y);
        items.push_back(item);
    }
    return y - (bh / 2 + gap_ * 2 + s_ / 2);
}

// The player's own row, in the list's columns.
void DailyResult::addMyRow(float y) {
    const float fw = background_->getContentSize().width;
    listWidth_ = fw * kDaily.listWidth;
    // The row is a child of the frame, not of the list, so it adds the list's left margin to line
    // up with the columns below. A frame 360 wide has a list of 324 and a margin of 18.
    const float left = (fw - listWidth_) / 2;
    myRank_ = column("", left + listWidth_ * kRankRight, y, {1, 0.5f});
    myScore_ = column("", left + listWidth_ * kScoreRight, y, {1, 0.5f});
    auto me = column(kMe, left + listWidth_ * kNameLeft, y, {0, 0.5f});
    for (engine::Label* l : {myRank_.get(), myScore_.get(), me.get()}) {
        l->setColor(record_windows::kAccent);
        background_->addChild(l);
    }
}

// The list from top to the frame's foot, and the sign-in prompt shown in
// its place while the player is signed out.
void DailyResult::addList(float top, std::vector<engine::Ref<engine::MenuItem>>& items) {
    const int lang = Settings::getLang();
    const float fw = background_->getContentSize().width, fh = background_->getContentSize().height;
    const float bottom = fh * kDaily.bottom;
    listHeight_ = top - bottom;
    listFrame_ = makeUIWindow("statwindow");
    listFrame_->setContentSize({listWidth_, listHeight_});
    listFrame_->setPosition(fw / 2, bottom + listHeight_ / 2);
    background_->addChild(listFrame_);
    // One gap shorter at the top and at the foot, so scrolled rows stop short of the list frame's
    // edges.
    list_ = engine::ScrollView::create({listWidth_, listHeight_ - gap_ * 2});
    list_->setPosition(0, gap_);
    listFrame_->addChild(list_);

    signInPrompt_ = engine::Node::create();
    auto message =
        engine::Label::createWithTTF(texts::popupMessage(lang, kSignInMessage), texts::ttfFont(lang), s_,
                                     {listWidth_ * kDaily.promptWidth, 0}, engine::TextAlign::Center);
    message->setPosition(fw / 2, bottom + listHeight_ * kDaily.promptLine);
    signInPrompt_->addChild(message);
    background_->addChild(signInPrompt_);
    auto icon = record_windows::iconOfHeight("gpgsIcon", s_ * kDaily.iconHeight);
    // The icon goes into the menu, not under signInPrompt_, so hiding the prompt does not hide it.
    // populate finds it in items_ by this callback name; the two strings must stay equal.
    auto gc = makeItem(icon, "gcPushed", "", [this] { gcPushed(); });
    gc->setPosition(fw / 2, bottom + listHeight_ * kDaily.iconLine);
    items.push_back(gc);
}

void DailyResult::loadLeaderboard() {
    SocialServices::loadDailyScores(SocialServices::kDailyScoreBoard + board_);
    list_->setContainer(nullptr);
    rowCount_ = 0;
    // The fetch has returned with the rows.
    myScore_->setString(displayMyScore());
    myRank_->setString(convertRank(myRank()));
    populate();
}

// Redraws from the service's present state without fetching. Signed out, it leaves the list empty,
// the count at 0 and the prompt showing.
void DailyResult::populate() {
    const bool signedIn = SocialServices::isLoggedIn();
    list_->setContainer(nullptr);
    rowCount_ = 0;
    listFrame_->setVisible(signedIn);
    signInPrompt_->setVisible(!signedIn);
    for (const NamedItem& named : items_)
        if (named.callback == "gcPushed") named.item->setVisible(!signedIn);
    if (!signedIn) return;

    const std::vector<Entry> entries = SocialServices::getInstance()->getEntryList();
    const float rowHeight = s_ + gap_ * 4;
    // Never less than the view's height, so a short list starts at the top instead of the foot.
    // With s_ = 18 a row takes 36: twenty entries need 720, while three need only 108 and get the
    // view's height.
    const float height =
        std::max(rowHeight * static_cast<float>(entries.size()), list_->getViewSize().height);
    auto rows = engine::Node::create();
    rows->setContentSize({listWidth_, height});
    float y = height - rowHeight / 2;
    for (const Entry& entry : entries) {
        auto rank = column(convertRank(entry.rank), listWidth_ * kRankRight, y, {1, 0.5f});
        auto score = column(entry.score, listWidth_ * kScoreRight, y, {1, 0.5f});
        // The score ends at 0.45 of the width, so a limit of 0.3 keeps its start at 0.15 or
        // beyond, clear of the rank that ends at 0.10.
        fitWidth(score, listWidth_ * 0.3f);
        // Names come from other players: any script, cut rather than shrunk.
        auto name = record_windows::playerTextLabel(entry.name, s_, {0, 0.5f});
        name->setPosition(listWidth_ * kNameLeft, y);
        record_windows::cutToWidth(name, listWidth_ * (1 - kNameLeft) - gap_);
        rows->addChild(rank);
        rows->addChild(score);
        rows->addChild(name);
        auto bar = engine::Sprite::createWithFrameName("statbar");
        // The width test keeps an empty picture from causing a division by zero.
        if (const float w = bar->getContentSize().width; w > 0) bar->setScaleX(listWidth_ * 0.9f / w);
        bar->setPosition(listWidth_ / 2, y - rowHeight / 2);
        rows->addChild(bar);
        y -= rowHeight;
        ++rowCount_;
    }
    list_->setContainer(rows);
    // Brings the top of the rows to the top of the view: a view of 400 over rows of 720 gives
    // -320, and equal heights give 0.
    list_->setContentOffset({0, list_->getViewSize().height - height});
}

void DailyResult::newBoard(int board) {
    // The range check also protects boardButtons_, which has three entries.
    if (board == board_ || board < kScoreBoard || board > kMovesBoard) return;
    DNSoundManager::getInstance()->play(GameSound::kTap);
    for (int i = 0; i < 3; ++i) boardButtons_[i]->setSelected(i == board);
    // Set before the calls below, since the fetch, the rank and the score all read board_.
    board_ = board;
    if (SocialServices::isLoggedIn()) loadLeaderboard();
    populate();
    myScore_->setString(displayMyScore());
}

// populate reads the sign-in state afresh at the end of the load, so a login that did not succeed
// leaves the prompt in place.
void DailyResult::gcPushed() {
    if (!SocialServices::isLoggedIn()) SocialServices::login();
    loadLeaderboard();
}

// -1 stands for no rank; myRank returns it when the last fetch was of another board.
std::string DailyResult::convertRank(int rank) { return rank == -1 ? "-" : std::to_string(rank); }

bool DailyResult::lastFetchIsOfBoardShown() const {
    return SocialServices::getInstance()->getLoadedBoard() == SocialServices::kDailyScoreBoard + board_;
}

int DailyResult::myRank() const {
    return lastFetchIsOfBoardShown() ? SocialServices::getInstance()->getMyRank() : -1;
}

// More than a getter: a non-empty service text is stored in the setting of the board shown and
// saved, and the setting is then read back. With the time board shown and the score board fetched
// last, own stays empty and the stored time is returned untouched.
std::string DailyResult::displayMyScore() {
    Settings* settings = Settings::getInstance();
    // The service's own text of another board (the last one looked at before
    // signing out) is not this board's result.
    const std::string own = lastFetchIsOfBoardShown() ? SocialServices::getInstance()->getMyScore() : "";
    if (!own.empty()) {
        switch (board_) {
        case kScoreBoard: settings->setDailyScore(own); break;
        case kTimeBoard: settings->setDailyTime(own); break;
        default: settings->setDailyMoves(own); break;
        }
        settings->saveSettings();
    }
    switch (board_) {
    case kScoreBoard: return settings->getDailyScore();
    case kTimeBoard: return settings->getDailyTime();
    default: return settings->getDailyMoves();
    }
}
