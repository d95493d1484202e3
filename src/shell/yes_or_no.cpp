#include "shell/yes_or_no.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "records/challenge_attempts.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "shell/menu_button.h"
#include "shell/touch_target.h"
#include "shell/window_layout.h"
#include "text/placeholders.h"
#include "text/text_tables.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint8_t kDimAlpha = 150;
constexpr engine::Color3B kScoreHint{106, 239, 200};
constexpr engine::Color3B kStatCaption{1, 250, 195};
using texts::TextId;
// Daily wins that unlock the custom theme.
constexpr int kWinsToUnlock = 3;
// Smallest font a message is shrunk to, in points.
constexpr float kSmallestMessageFont = 8;

// The dialog's proportions: the frames as shares of the screen, the parts
// inside as shares of the frame (ww x wh) or of the font size.
struct DialogProportions {
    // Most dialogs: of the short side wide, of the long side high.
    float plainWidth, plainHeight;
    // The daily challenge's own: of the short side wide, of the long side high.
    float challengeWidth, challengeHeight;
    // The daily win: of the short side wide, of the height high when upright.
    float wonWidth, wonHeight;
    // The largest share of the screen's height a dialog takes.
    float tallest;
    // The font: the frame's height over these.
    float fontDivisor, challengeFontDivisor;
    // Where the message's top stands and how much of the height the message
    // and the buttons below it fill; the message wraps at messageWidth.
    float messageTop, room, messageWidth;
    // A pair of buttons: their centres and their width (both the same, so
    // neither choice looks the lesser one), their height in fonts.
    float leftButton, rightButton, buttonWidth, buttonHeight;
};
constexpr DialogProportions kDialog{.plainWidth = 0.7f,
                                    .plainHeight = 0.3f,
                                    .challengeWidth = 0.8f,
                                    .challengeHeight = 0.5f,
                                    .wonWidth = 0.85f,
                                    .wonHeight = 0.65f,
                                    .tallest = 0.9f,
                                    .fontDivisor = 10,
                                    .challengeFontDivisor = 18,
                                    .messageTop = 0.9f,
                                    .room = 0.8f,
                                    .messageWidth = 0.9f,
                                    .leftButton = 0.25f,
                                    .rightButton = 0.75f,
                                    .buttonWidth = 0.4f,
                                    .buttonHeight = 1.5f};

engine::Size plainFrame(float W, float H) {
    return {std::min(W, H) * kDialog.plainWidth, std::max(W, H) * kDialog.plainHeight};
}

// Half the long side is taller than a landscape screen wider than 2:1 (1200
// of 2400 x 1080): there it keeps a tenth of the height free.
engine::Size challengeFrame(float W, float H) {
    return {std::min(W, H) * kDialog.challengeWidth,
            std::min(std::max(W, H) * kDialog.challengeHeight, H * kDialog.tallest)};
}

// A landscape screen would make W x 0.85 by H x 0.65 a wide strip too low for
// the picture, the numbers and the note: there it stands upright.
engine::Size challengeWonFrame(float W, float H) {
    return {W > H ? H * kDialog.wonWidth : W * kDialog.wonWidth,
            W > H ? H * kDialog.tallest : H * kDialog.wonHeight};
}

}  // namespace

// What sets one popup type apart: its frame, its font, its picture, the
// builder that places its message and buttons, and a pair of buttons' captions.
struct YesOrNo::Kind {
    int type;
    engine::Size (*frame)(float W, float H);
    float fontDivisor;
    const char* icon;
    void (YesOrNo::*layOut)();
    TextId noText = TextId::kNo, yesText = TextId::kYes;
};

const YesOrNo::Kind& YesOrNo::kindOf(int type) {
    constexpr float plain = kDialog.fontDivisor, daily = kDialog.challengeFontDivisor;
    using Y = YesOrNo;
    static constexpr Kind kinds[] = {
        {kPopupRedeal, plainFrame, plain, "redealButton", &Y::layOutIconDialog},
        {kPopupReplay, plainFrame, plain, "replayButton", &Y::layOutIconDialog},
        {kPopupAutoComplete, plainFrame, plain, "autocomplete", &Y::layOutIconDialog},
        {kPopupGoHome, plainFrame, plain, "homeButton", &Y::layOutIconDialog},
        {kPopupNoMoreMoves, plainFrame, plain, nullptr, &Y::layOutTwoButtons, TextId::kPlayOn,
         TextId::kPopupNewGame},
        {kPopupLikeGame, plainFrame, plain, nullptr, &Y::layOutTwoButtons},
        {kPopupRateApp, plainFrame, plain, nullptr, &Y::layOutRating},
        {kPopupFeedback, plainFrame, plain, nullptr, &Y::layOutTwoButtons, TextId::kCancel, TextId::kOk},
        {kPopupChallengeIntro, challengeFrame, daily, nullptr, &Y::layOutTwoButtons, TextId::kLater,
         TextId::kPopupPlay},
        {kPopupChallengePlayed, challengeFrame, daily, nullptr, &Y::layOutAlreadyPlayed},
        {kPopupSignInForBoard, plainFrame, plain, nullptr, &Y::layOutTwoButtons},
        {kPopupServiceDisabled, plainFrame, plain, nullptr, &Y::layOutOneButton},
        {kPopupQuitChallenge, plainFrame, plain, nullptr, &Y::layOutTwoButtons},
        {kPopupCustomLocked, plainFrame, plain, nullptr, &Y::layOutOneButton},
        {kPopupBonusAttempts, plainFrame, plain, nullptr, &Y::layOutOneButton},
        {kPopupChallengeWon, challengeWonFrame, daily, nullptr, &Y::layOutChallengeWon},
        {kPopupConnectionError, plainFrame, plain, nullptr, &Y::layOutOneButton},
        {kPopupNewTheme, plainFrame, plain, nullptr, &Y::layOutOneButton},
        {kPopupNews, plainFrame, plain, nullptr, &Y::layOutTwoButtons, TextId::kOk, TextId::kDetails},
    };
    static_assert(std::size(kinds) == kPopupTypeCount);
    static_assert(
        [] {
            for (int i = 0; i < kPopupTypeCount; ++i)
                if (kinds[i].type != i) return false;
            return true;
        }(),
        "the kinds stand in the order of their types");
    // A type no dialog is drawn for asks yes or no.
    static constexpr Kind unknown{-1, plainFrame, plain, nullptr, &Y::layOutTwoButtons};
    return type >= 0 && type < kPopupTypeCount ? kinds[type] : unknown;
}

// init runs after the constructor because it already reads the owner and the type. Its result is
// always true, so it is not checked.
engine::Ref<YesOrNo> YesOrNo::create(WindowOwner* owner, int type) {
    engine::Ref<YesOrNo> popup(new YesOrNo(owner, type));
    popup->init();
    return popup;
}

// The Japanese texts' invisible filler, U+3000, has no glyph in the English
// font: there a plain space keeps the blank line blank.
static std::string withEnglishBlanks(std::string text) {
    static const std::string kIdeographicSpace = "\u3000";
    for (std::size_t at = text.find(kIdeographicSpace); at != std::string::npos;
         at = text.find(kIdeographicSpace, at))
        text.replace(at, kIdeographicSpace.size(), " ");
    return text;
}

// The blanks are swapped after the text is complete, so the news from the owner is covered as well
// as the table strings.
std::string YesOrNo::messageText(int lang) {
    std::string text = rawMessageText(lang);
    return lang == 1 ? text : withEnglishBlanks(std::move(text));
}

std::string YesOrNo::rawMessageText(int lang) {
    Settings* settings = Settings::getInstance();
    switch (type_) {
    case kPopupCustomLocked: return texts::customThemeLockedMessage(lang, settings->getNumChallengesWon());
    case kPopupBonusAttempts: return texts::bonusAttemptsMessage(lang, challengeAttemptsLeft(*settings));
    case kPopupChallengeWon: return texts::challengeWinsMessage(lang, settings->getNumChallengesWon());
    case kPopupNews: return owner_->getNewsMessage(lang);
    default: return texts::popupMessage(lang, type_);
    }
}

bool YesOrNo::init() {
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    icon_ = nullptr;
    yesItem_ = noItem_ = otherItem_ = nullptr;
    kind_ = &kindOf(type_);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const int lang = Settings::getLang();

    dim_ = engine::ColorLayer::create({0, 0, 0, kDimAlpha}, win);
    addChild(dim_);

    const engine::Size frame = kind_->frame(win.width, win.height);
    ww_ = frame.width;
    wh_ = frame.height;
    background_ = makeUIWindow("PopupWindow");
    background_->setContentSize({ww_, wh_});
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);
    if (kind_->icon) addIcon(kind_->icon);

    fontSize_ = wh_ / kind_->fontDivisor;
    // Wrapped to the width; each layout then fits the height to the room it
    // leaves (the first-start notice's box is ww x 0.9 by wh x 0.9 at most).
    // The news comes from the network in whatever script its writer used.
    const std::vector<std::string> fonts =
        type_ == kPopupNews ? texts::playerTextFonts(lang) : std::vector<std::string>{texts::ttfFont(lang)};
    message_ = engine::Label::createWithTTFChain(messageText(lang), fonts, fontSize_,
                                                 {ww_ * kDialog.messageWidth, 0}, engine::TextAlign::Center);
    message_->setAnchorPoint({0.5f, 0.5f});
    message_->setPosition(ww_ / 2, wh_ / 2);
    background_->addChild(message_);

    (this->*kind_->layOut)();

    std::vector<engine::Ref<engine::MenuItem>> menuItems;
    for (const NamedItem& named : items_) menuItems.push_back(named.item);
    menu_ = engine::Menu::create(menuItems);
    background_->addChild(menu_);
    return true;
}

// The picture above the question: the finishing one large, the others a
// fifth of the height.
void YesOrNo::addIcon(const char* frame) {
    auto icon = engine::Sprite::createWithFrameName(frame);
    const engine::Size size = icon->getContentSize();
    if (size.width > 0 && size.height > 0) {
        if (type_ == kPopupAutoComplete) {
            icon->setScale(std::min({wh_ * 0.4f / size.height, ww_ * 0.9f / size.width, 1.0f}));
            icon->setPosition(ww_ / 2, wh_ * 2 / 3);
        } else {
            icon->setScale(wh_ / 5 / size.height);
            icon->setPosition(ww_ / 2, wh_ * 4 / 5);
        }
    }
    icon_ = icon;
    background_->addChild(icon);
    nameForLayout(icon, "icon", true);
}

engine::Ref<engine::MenuItem> YesOrNo::textButton(texts::TextId text, engine::Size size,
                                                  const std::string& callback, void (YesOrNo::*handler)(),
                                                  bool challenge) {
    const std::string caption = texts::text(Settings::getLang(), text);
    auto button = MenuButton::create(caption, size, false, fontSize_ * 0.8f, false, challenge);
    return makeItem(button, callback, caption, [this, handler] { (this->*handler)(); });
}

engine::Ref<engine::MenuItem> YesOrNo::iconButton(const std::string& frame, const std::string& callback,
                                                  void (YesOrNo::*handler)()) {
    auto sprite = engine::Sprite::createWithFrameName(frame);
    auto item = makeItem(sprite, callback, "", [this, handler] { (this->*handler)(); });
    const float width = sprite->getContentSize().width;
    // Makes the icon as wide as a fifth of the box height: in a box 240 high, a sprite 96 wide is
    // scaled by 0.5. The scale is set on the item, where heightOf reads it. A sprite without width
    // keeps its scale, which avoids a division by zero.
    if (width > 0) item->setScale(wh_ / 5 / width);
    return item;
}

engine::Ref<engine::Label> YesOrNo::plainLabel(const std::string& text, float size) {
    const int lang = Settings::getLang();
    auto label = engine::Label::createWithTTF(text, texts::ttfFont(lang), size,
                                              {ww_ * kDialog.messageWidth, 0}, engine::TextAlign::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// Shrinks the message font until the text fits, first against unwanted wrapping in Japanese, then
// against maxHeight. It never enlarges the font, and it must run before anything is placed by the
// message's height.
void YesOrNo::fitMessage(float maxHeight) {
    float size = message_->getTTFSize();
    // The Japanese messages break their own lines; a smaller font (down to
    // 70 %) keeps a line from wrapping a word or two onto a line of its own.
    if (Settings::getLang() == 1) {
        const std::string& text = message_->getString();
        // Lines the text asks for: its breaks plus one. If the label reports more lines than this,
        // at least one of them was wrapped by the width.
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') + 1);
        const float full = size, smallest = size * 0.7f;
        // The next size is tested before it is applied, so the font stays at or above 70 %. That
        // allows six cuts at most, since 0.95 to the sixth is about 0.735 and to the seventh about
        // 0.698.
        while (message_->getLineCount() > lines && size * 0.95f >= smallest) {
            size *= 0.95f;
            message_->setTTFSize(size);
        }
        // A line too long even then wraps anyway, at the full size.
        if (message_->getLineCount() > lines) {
            size = full;
            message_->setTTFSize(size);
        }
    }
    // The font limit also ends the loop when the buttons leave no room and maxHeight is zero or
    // negative.
    while (heightOf(message_) > maxHeight && size > kSmallestMessageFont) {
        size *= 0.9f;
        message_->setTTFSize(size);
    }
}

void YesOrNo::placeMessageAtTop() {
    message_->setPositionY(wh_ * kDialog.messageTop - heightOf(message_) / 2);
}

// The question between the picture above and the check and cancel icons below.
void YesOrNo::layOutIconDialog() {
    yesItem_ = iconButton("checkButton", "yesPushed", &YesOrNo::yesPushed);
    noItem_ = iconButton("cancelButton", "noPushed", &YesOrNo::noPushed);
    yesItem_->setPosition(ww_ * 0.7f, wh_ / 5);
    noItem_->setPosition(ww_ * 0.3f, wh_ / 5);
    const float buttonsTop = wh_ / 5 + heightOf(yesItem_) / 2;
    const float iconBottom = icon_ ? icon_->getPositionY() - heightOf(icon_) / 2 : wh_ * kDialog.messageTop;
    const float gap = fontSize_ * 0.15f;
    fitMessage(iconBottom - buttonsTop - 2 * gap);
    message_->setPositionY((iconBottom + buttonsTop) / 2);
}

void YesOrNo::layOutTwoButtons() {
    const engine::Size button{ww_ * kDialog.buttonWidth, touchSide(fontSize_ * kDialog.buttonHeight)};
    noItem_ = textButton(kind_->noText, button, "noPushed", &YesOrNo::noPushed);
    yesItem_ = textButton(kind_->yesText, button, "yesPushed", &YesOrNo::yesPushed);
    const float yesHeight = heightOf(yesItem_);
    fitMessage(wh_ * kDialog.room - yesHeight - fontSize_ * 0.5f);
    placeMessageAtTop();
    const float mh = heightOf(message_);
    const float free = wh_ * kDialog.room - (mh + yesHeight);
    const float y = message_->getPositionY() - (free + mh / 2 + yesHeight / 2);
    noItem_->setPosition(ww_ * kDialog.leftButton, y);
    yesItem_->setPosition(ww_ * kDialog.rightButton, y);
}

void YesOrNo::layOutRating() {
    otherItem_ = textButton(TextId::kMaybeLater,
                            {ww_ * kDialog.buttonWidth, touchSide(fontSize_ * kDialog.buttonHeight)},
                            "otherPushed", &YesOrNo::otherPushed);
    yesItem_ = textButton(TextId::kRateItNow, {ww_ * kDialog.buttonWidth, touchSide(fontSize_ * 1.4f)},
                          "yesPushed", &YesOrNo::yesPushed, true);
    // The quiet third choice stays smaller than the other two, but big
    // enough to hit and to read.
    auto small =
        MenuButton::create(texts::text(Settings::getLang(), TextId::kNoThankYou),
                           {ww_ * 0.3f, touchSide(fontSize_)}, false, fontSize_ * 0.6f, false, false);
    noItem_ = makeItem(small, "noPushed", texts::text(Settings::getLang(), TextId::kNoThankYou),
                       [this] { noPushed(); });

    const float rowHeight = std::max(heightOf(otherItem_), heightOf(yesItem_));
    const float smallHeight = heightOf(noItem_);
    fitMessage(wh_ * kDialog.room - rowHeight - smallHeight - fontSize_ * 0.5f);
    placeMessageAtTop();
    const float mh = heightOf(message_);
    const float free = (wh_ * kDialog.room - (mh + rowHeight + smallHeight)) / 2;
    const float rowY = message_->getPositionY() - (free + mh / 2 + rowHeight / 2);
    otherItem_->setPosition(ww_ * kDialog.leftButton, rowY);
    yesItem_->setPosition(ww_ * kDialog.rightButton, rowY - heightOf(yesItem_) * 0.105f);
    noItem_->setPosition(ww_ * 0.5f, rowY - (free + rowHeight / 2 + smallHeight / 2));
}

void YesOrNo::layOutOneButton() {
    noItem_ =
        textButton(TextId::kOk, {ww_ * kDialog.buttonWidth, touchSide(fontSize_ * kDialog.buttonHeight)},
                   "noPushed", &YesOrNo::noPushed);
    const float okHeight = heightOf(noItem_);
    fitMessage(wh_ * kDialog.room - okHeight - fontSize_ * 0.5f);
    placeMessageAtTop();
    const float mh = heightOf(message_);
    const float free = wh_ * kDialog.room - (mh + okHeight);
    noItem_->setPosition(ww_ * 0.5f, message_->getPositionY() - (free + mh / 2 + okHeight / 2));
}

void YesOrNo::layOutAlreadyPlayed() {
    const int lang = Settings::getLang();
    auto check = plainLabel(texts::text(lang, TextId::kCheckYourScore), fontSize_);
    check->setColor(kScoreHint);
    yesItem_ = textButton(TextId::kLeaderboard, {ww_ * 0.6f, touchSide(fontSize_ * kDialog.buttonHeight)},
                          "yesPushed", &YesOrNo::yesPushed);
    auto countdown = plainLabel(
        std::string(texts::text(lang, TextId::kNextChallengeIn)) + " " + Utilities::hereComesTomorrow() + "!",
        fontSize_);
    noItem_ = textButton(TextId::kOk, {ww_ * 0.35f, touchSide(fontSize_ * kDialog.buttonHeight)}, "noPushed",
                         &YesOrNo::noPushed);
    const float others = heightOf(check) + heightOf(yesItem_) + heightOf(countdown) + heightOf(noItem_);
    fitMessage(wh_ * kDialog.room - others - fontSize_);
    for (engine::Node* n : std::initializer_list<engine::Node*>{check, countdown}) {
        n->setPositionX(ww_ / 2);
        background_->addChild(n);
    }
    yesItem_->setPositionX(ww_ / 2);
    noItem_->setPositionX(ww_ / 2);
    // From wh x 0.9 down with equal gaps, so the bottom one ends at wh x 0.1.
    window_layout::spreadDown({message_, check, yesItem_, countdown, noItem_}, wh_ * kDialog.messageTop,
                              wh_ * kDialog.room);
}

void YesOrNo::layOutChallengeWon() {
    const int lang = Settings::getLang();
    Settings* settings = Settings::getInstance();
    auto congrats = engine::Sprite::createWithFrameName("congrats");
    if (const float w = congrats->getContentSize().width; w > ww_ * 0.9f) congrats->setScale(ww_ * 0.9f / w);
    congrats->setPositionX(ww_ / 2);
    background_->addChild(congrats);
    nameForLayout(congrats, "congrats", true);

    // The three numbers of today's deal on their panel.
    auto stats = MenuWindow::makeUIWindow("statwindow");
    stats->setContentSize({ww_ * 0.4f, fontSize_ * 6.5f});
    stats->setPositionX(ww_ * 0.75f);
    background_->addChild(stats);
    auto rows = engine::Node::create();
    rows->setContentSize({ww_, fontSize_ * 6.5f});
    rows->setAnchorPoint({0.5f, 0.5f});
    rows->setPositionX(ww_ / 2);
    background_->addChild(rows);
    const TextId captions[3] = {TextId::kResultMoves, TextId::kResultTime, TextId::kFinalScore};
    const std::string values[3] = {settings->getDailyMoves(), settings->getDailyTime(),
                                   settings->getDailyScore()};
    const float middle = fontSize_ * 3.25f;
    for (int i = 0; i < 3; ++i) {
        const float y = middle + fontSize_ * 2 * static_cast<float>(1 - i);
        auto caption =
            engine::Label::createWithTTF(texts::text(lang, captions[i]), texts::ttfFont(lang), fontSize_);
        caption->setAnchorPoint({0, 0.5f});
        caption->setColor(kStatCaption);
        caption->setPosition(ww_ * 0.05f, y);
        rows->addChild(caption);
        auto value = engine::Label::createWithTTF(values[i], texts::ttfFont(lang), fontSize_);
        value->setPosition(ww_ * 0.75f, y);
        rows->addChild(value);
        if (i < 2) {
            auto bar = engine::Sprite::createWithFrameName("statbar");
            if (const float w = bar->getContentSize().width; w > 0) bar->setScaleX(ww_ * 0.2f / w);
            bar->setPosition(ww_ * 0.75f, y - fontSize_);
            rows->addChild(bar);
        }
    }

    const int won = settings->getNumChallengesWon();
    const std::string note = won < kWinsToUnlock    ? texts::customThemeCountdownText(lang, won)
                             : won == kWinsToUnlock ? texts::text(lang, TextId::kCustomUnlocked)
                                                    : texts::text(lang, TextId::kComeBackTomorrow);
    auto unlock = plainLabel(note, fontSize_);
    unlock->setPositionX(ww_ / 2);
    background_->addChild(unlock);
    noItem_ = textButton(TextId::kOk, {ww_ * 0.3f, fontSize_ * kDialog.buttonHeight}, "noPushed",
                         &YesOrNo::noPushed);
    noItem_->setPositionX(ww_ / 2);

    // The picture's top sits at wh x 0.95; the rest stacks below it with equal gaps.
    const float top = wh_ * 0.95f;
    const float others = heightOf(congrats) + heightOf(rows) + heightOf(unlock) + heightOf(noItem_);
    fitMessage(wh_ * 0.9f - others - fontSize_);
    window_layout::spreadDown({congrats, message_, rows, unlock, noItem_}, top, top - wh_ * 0.05f);
    stats->setPositionY(rows->getPositionY());
}

void YesOrNo::pause() {
    if (yesItem_) yesItem_->setEnabled(false);
    if (noItem_) noItem_->setEnabled(false);
}

void YesOrNo::resume() {
    if (yesItem_) yesItem_->setEnabled(true);
    if (noItem_) noItem_->setEnabled(true);
}
