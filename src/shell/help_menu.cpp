/*
 * Shows one of three long texts in a scrolling window and builds it over several frames. init()
 * lays out the frame, the scroll view and, for the rules, two buttons; populate() then picks a
 * text table and points lineIndex_ at its last line. update() calls addNextLine() until the
 * frame's time is spent. Everything is stacked upwards from yCursor_, so what is added later
 * stands higher, which is why tables are read backwards and titles come last. finishBuild() gives
 * the content its real height and reveals it. switchMode() stores the new mode and runs init()
 * again, so init() has to clear what the last view left.
 */
#include "shell/help_menu.h"

#include "android/java_bridge.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "records/settings.h"
#include "shell/links.h"
#include "sound/facade/dnsound_manager.h"
#include "text/keyboard_shortcuts.h"
#include "text/text_tables.h"

#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

namespace {

using texts::TextId;
// Lines of the rules drawn as headings.
constexpr int kHeadingLines[] = {0, 6, 16};
// One turn of the loader, in seconds.
constexpr float kLoaderTurnSeconds = 1;

// The window's proportions: the frame as shares of the screen, the rest as
// shares of the frame (ww x wh). The font is a share of the frame's short
// side, smaller for the long notices; the rules leave room below for the two
// buttons and the separator.
struct HelpProportions {
    float width, height, font, noticeFont, spacing;
    // textTop is the upper edge of the view, measured from the frame's bottom. The rules view so
    // spans 0.25 to 0.95 of the height, above the separator at 0.2 and the buttons, which reach
    // 0.175; the notices span 0.05 to 0.95.
    float rulesView, noticeView, textWidth, textX, textTop;
    // The two buttons: of the short side wide, of wh high, their caption in fonts.
    float buttonWidth, buttonHeight, buttonFont, leftButton, rightButton, buttonsY;
    float separatorWidth, separatorY;
};
constexpr HelpProportions kHelp{.width = 0.9f,
                                .height = 0.7f,
                                .font = 0.05f,
                                .noticeFont = 0.75f,
                                .spacing = 0.25f,
                                .rulesView = 0.7f,
                                .noticeView = 0.9f,
                                .textWidth = 0.9f,
                                .textX = 0.05f,
                                .textTop = 0.95f,
                                .buttonWidth = 0.4f,
                                .buttonHeight = 0.15f,
                                .buttonFont = 1.2f,
                                .leftButton = 0.25f,
                                .rightButton = 0.75f,
                                .buttonsY = 0.1f,
                                .separatorWidth = 0.8f,
                                .separatorY = 0.2f};

// The fonts have no glyph for a tab: the number of a rule stands apart by two spaces.
std::string withoutTabs(std::string text) {
    // The search goes on from the replaced spot, which now holds spaces, so the loop ends once no
    // tab is left.
    for (std::size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at))
        text.replace(at, 1, "  ");
    return text;
}

// Only spaces, ASCII or full-width: the filler lines of the Japanese rules.
bool isBlank(std::string_view text) {
    // Its length in bytes is taken from the constant, as one full-width space is several bytes
    // long. substr() clamps to what is left, so a shorter tail just compares unequal.
    constexpr std::string_view kFullWidthSpace = "\u3000";
    while (!text.empty()) {
        if (text.front() == ' ')
            text.remove_prefix(1);
        else if (text.substr(0, kFullWidthSpace.size()) == kFullWidthSpace)
            text.remove_prefix(kFullWidthSpace.size());
        else
            return false;
    }
    // An empty text ends up here too and counts as blank.
    return true;
}

bool isHeading(int line) {
    for (int heading : kHeadingLines)
        if (line == heading) return true;
    return false;
}

}  // namespace

engine::Ref<HelpMenu> HelpMenu::create(WindowOwner* owner) {
    engine::Ref<HelpMenu> menu(new HelpMenu(owner));
    menu->init();
    return menu;
}

// The listener is asked for here and not in init(), which runs again for each change of view.
HelpMenu::HelpMenu(WindowOwner* owner) : MenuWindow(owner) { listenSwallowing(); }

bool HelpMenu::init() {
    // Drops a build that was cut short by a change of view. helpMode_ is left alone, since it is
    // what tells this method which view to lay out.
    textMode_ = kIdle;
    lineIndex_ = 0;
    yCursor_ = 0;
    MenuWindow::init();
    removeAllChildren();
    items_.clear();
    // Only the rules view gets a support button, from populate(); in the other modes the pointer
    // has to stay null.
    supportButton_ = nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;
    const bool landscape = owner_->getLandScapeMode();
    const int lang = Settings::getLang();

    background_ = makeUIWindow("UIWindow");
    // A portrait screen of 1000 x 2000 gives a frame of 900 x 1400. The short side is then ww, so
    // the rules get a font of 45 and a spacing of 11.25, and the notices round(33.75) = 34 and
    // 8.5.
    const float ww = W * kHelp.width, wh = H * kHelp.height;
    background_->setContentSize({ww, wh});
    background_->setPosition(W / 2, H / 2);
    addChild(background_);
    // Whole points: text drawn at a fractional size is resampled, and long lines blur.
    fontSize_ =
        std::round(kHelp.font * (landscape ? wh : ww) * (helpMode_ != kHelpRules ? kHelp.noticeFont : 1));
    spacing_ = fontSize_ * kHelp.spacing;

    viewHeight_ = helpMode_ == kHelpRules ? wh * kHelp.rulesView : wh * kHelp.noticeView;
    contentWidth_ = ww * kHelp.textWidth;
    // The text's height is unknown until the last line is in, so the content starts at the size of
    // the view and finishBuild() corrects it.
    content_ = engine::Node::create();
    content_->setContentSize({contentWidth_, viewHeight_});
    scrollView_ = engine::ScrollView::create({contentWidth_, viewHeight_}, content_);
    // The position is the view's lower edge, so both heights hang from the same top: with wh =
    // 1400 the rules view starts at 350 and the notices at 70.
    scrollView_->setPosition(ww * kHelp.textX, wh * kHelp.textTop - viewHeight_);
    background_->addChild(scrollView_);

    if (helpMode_ == kHelpRules) {
        const engine::Size size(kHelp.buttonWidth * (landscape ? wh : ww), wh * kHelp.buttonHeight);
        const std::string license = texts::text(lang, TextId::kLicenseAgreementTwoLines);
        const std::string terms = texts::text(lang, TextId::kTermsOfServiceTwoLines);
        const float font = fontSize_ * kHelp.buttonFont;
        // Both are toggles created as selected, which gives them the buttonDown frame and a white
        // caption. Pressing one leaves for another view, so the selection does not change here.
        licenseButton_ = MenuButton::create(license, size, true, font, true, false);
        termsButton_ = MenuButton::create(terms, size, true, font, true, false);
        // Two-line captions: each line centred on the button.
        for (MenuButton* button : {licenseButton_.get(), termsButton_.get()})
            button->getCaption()->setAlignment(engine::TextAlign::Center);
        auto licenseItem =
            makeItem(licenseButton_, "switchMode", license, [this] { switchMode(kHelpNotices); });
        auto termsItem = makeItem(termsButton_, "switchMode", terms, [this] { switchMode(kHelpTerms); });
        licenseItem->setPosition(ww * kHelp.leftButton, wh * kHelp.buttonsY);
        termsItem->setPosition(ww * kHelp.rightButton, wh * kHelp.buttonsY);
        menu_ = engine::Menu::create({licenseItem, termsItem});
        background_->addChild(menu_);
        auto separator = engine::Sprite::createWithFrameName("windowbar");
        // Stretches the bar to its share of the frame whatever the picture's own width; a picture
        // without width keeps its scale, as there is nothing to divide by.
        if (const float w = separator->getContentSize().width; w > 0)
            separator->setScaleX(ww * kHelp.separatorWidth / w);
        separator->setPosition(ww / 2, wh * kHelp.separatorY);
        background_->addChild(separator);
    } else {
        // The old buttons left the window with the other children; this lets go of the references
        // to them.
        licenseButton_ = termsButton_ = nullptr;
        menu_ = nullptr;
    }
    // Comes after the layout because it uses background_, content_, contentWidth_ and fontSize_.
    populate();
    checkAppliLinkReady();
    return true;
}

// Prepares a build but adds no line of text: it picks the table and the starting line, and a text
// mode other than kIdle makes update() do the rest.
void HelpMenu::populate() {
    content_->removeAllChildren();
    // A build that was cut short leaves its loader behind, and it may have lost its parent already
    // when init() cleared the window.
    if (loader_ && loader_->getParent()) loader_->removeFromParent();
    loader_ = engine::Sprite::createWithFrameName("loader");
    const engine::Size window = background_->getContentSize();
    loader_->setPosition(window.width / 2, window.height / 2);
    loader_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLoaderTurnSeconds, -360)));
    // The loader hangs on the frame and not on content_, which is hidden during the build and
    // would hide it too.
    background_->addChild(loader_);

    yCursor_ = 0;
    switch (helpMode_) {
    case kHelpTerms:
        textMode_ = kTextAdIdNotice;
        // Indexes count from 0, so a table of 10 lines is read from 9 down to 0.
        lineIndex_ = texts::kAdIdNoticeLines - 1;
        break;
    case kHelpNotices:
        textMode_ = kTextNotices;
        lineIndex_ = texts::kOpenSourceLines - 1;
        break;
    default: {
        // Built from the bottom up: the keys, when shown, come before the rules.
        textMode_ = showsKeys_ ? kTextKeys : kTextRules;
        lineIndex_ = showsKeys_ ? texts::kKeyboardShortcutLines - 1 : texts::kHelpLines - 1;
        const std::string caption = texts::text(Settings::getLang(), TextId::kSupport);
        // A size of zero lets the button take its size from the caption.
        supportButton_ = MenuButton::create(caption, {0, 0}, false, fontSize_ * 1.5f, false, false);
        auto item = makeItem(supportButton_, "launchSupport", caption, [this] { launchSupport(); });
        item->setPosition(contentWidth_ / 2, heightOf(supportButton_) / 2);
        content_->addChild(engine::Menu::create({item}));
        // Leaves one and a half fonts free above the button: with a font of 40 and a button 60
        // high the text starts at 120.
        yCursor_ = heightOf(supportButton_) + fontSize_ * 1.5f;
        break;
    }
    }
    // Until finishBuild() the content has neither its final height nor its place, so it would show
    // as text growing upwards.
    content_->setVisible(false);
}

// x is the middle of the bar. The cursor moves past the bar with the same space on both sides:
// from 100, with a spacing of 10 and a bar 8 high, the bar is centred at 114 and the cursor ends
// at 128.
engine::Ref<engine::Sprite> HelpMenu::addBar(float width, float x) {
    auto bar = engine::Sprite::createWithFrameName("windowbar");
    if (const float w = bar->getContentSize().width; w > 0) bar->setScaleX(width / w);
    const float half = heightOf(bar) / 2;
    yCursor_ += spacing_ + half;
    bar->setPosition(x, yCursor_);
    content_->addChild(bar);
    yCursor_ += spacing_ + half;
    return bar;
}

void HelpMenu::addLine(const char* text) {
    const int lang = Settings::getLang();
    // How many rows the text wraps to is known only once the label exists, so the cursor moves by
    // the measured height. A label 100 high in a font of 40, set at 200, leaves the cursor at 320.
    auto label = engine::Label::createWithTTF(withoutTabs(text), texts::ttfFont(lang), fontSize_,
                                              {contentWidth_, 0}, engine::TextAlign::Left);
    label->setAnchorPoint({0, 0});
    label->setPosition(0, yCursor_);
    content_->addChild(label);
    yCursor_ += heightOf(label) + fontSize_ / 2;
}

void HelpMenu::addHeading(const char* text, bool first) {
    const int lang = Settings::getLang();
    auto heading = engine::Label::createWithTTF(text, texts::ttfFont(lang), std::round(fontSize_ * 1.25f), {},
                                                engine::TextAlign::Center);
    // The heading is measured before it is placed, because its bar is as wide as the text and has
    // to be added first to end up below it.
    const float width = heading->getContentSize().width;
    // A filler heading keeps its space but gets no bar: a bar over nothing
    // reads as a stray line.
    if (!isBlank(text)) addBar(width, width / 2);
    heading->setAnchorPoint({0, 0});
    heading->setPosition(0, yCursor_);
    content_->addChild(heading);
    // The gap above is a full heading font, or half of it for the first heading, which has no text
    // over it: 50 or 25 with a font of 40.
    yCursor_ += heightOf(heading) + (first ? fontSize_ * 1.25f / 2 : fontSize_ * 1.25f);
}

void HelpMenu::addTitle(texts::TextId text) {
    const int lang = Settings::getLang();
    addBar(contentWidth_, contentWidth_ / 2);
    auto title = engine::Label::createWithTTF(texts::text(lang, text), texts::ttfFont(lang),
                                              fontSize_ * 1.25f, {}, engine::TextAlign::Center);
    title->setAnchorPoint({0.5f, 0});
    title->setPosition(contentWidth_ / 2, yCursor_);
    content_->addChild(title);
    // The title's own height, so its top is not cut off by the view.
    yCursor_ += std::max(heightOf(title), fontSize_ * 1.25f);
}

void HelpMenu::update(float) {
    if (textMode_ == kIdle) return;
    // As many lines as fit in the budget, and at least one: the longest view
    // is ready in a fraction of a second and no frame is held up by it.
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(frameBudgetMs_);
    // The clock is read only between lines, so a frame can exceed the budget by the time its last
    // line takes.
    do addNextLine();
    while (isBuilding() && std::chrono::steady_clock::now() - start < budget);
}

void HelpMenu::addNextLine() {
    const int lang = Settings::getLang();
    const int line = lineIndex_--;
    switch (textMode_) {
    case kTextRules:
        if (isHeading(line))
            addHeading(texts::helpLine(lang, line), line == 0);
        else
            addLine(texts::helpLine(lang, line));
        break;
    case kTextNotices: addLine(texts::openSourceNoticeLine(lang, line)); break;
    case kTextLicense: addLine(texts::licenseAgreementLine(lang, line)); break;
    case kTextAdIdNotice: addLine(texts::adIdNoticeLine(lang, line)); break;
    case kTextKeys:
        if (line == 0)
            addHeading(texts::keyboardShortcutLine(lang, line), false);
        else
            addLine(texts::keyboardShortcutLine(lang, line));
        break;
    default: break;
    }
    if (line > 0) return;
    switch (textMode_) {
    case kTextKeys:
        // The rules stand above the keys.
        textMode_ = kTextRules;
        lineIndex_ = texts::kHelpLines - 1;
        return;
    case kTextAdIdNotice:
        // The agreement stands above the notice.
        textMode_ = kTextLicense;
        lineIndex_ = texts::kLicenseLines - 1;
        return;
    // Titles follow the button that opened the view and not the name of the table: the notices are
    // reached by the licence button, the kTextLicense table by the terms button.
    case kTextNotices: addTitle(TextId::kLicenseAgreement); break;
    case kTextLicense: addTitle(TextId::kTermsOfService); break;
    default: break;
    }
    finishBuild();
}

void HelpMenu::finishBuild() {
    content_->setContentSize({contentWidth_, yCursor_});
    // Brings the top of the text to the top of the view: 3000 of text in a view of 980 sits at
    // -2020. A text of only 500 sits at 480 and still hangs from the top. yCursor_ has to be read
    // before it is cleared below.
    content_->setPosition(0, viewHeight_ - yCursor_);
    if (loader_ && loader_->getParent()) loader_->removeFromParent();
    loader_ = nullptr;
    // Ends the work of update() and lets secondsUntilUpdateMatters() report no deadline again.
    textMode_ = kIdle;
    lineIndex_ = 0;
    yCursor_ = 0;
    content_->setVisible(true);
}

bool HelpMenu::TouchesBegan(engine::Touch* touch, engine::TouchEvent*) {
    // The touch is brought into this layer's coordinates before the test. The window goes back
    // when the finger lands, not when it lifts.
    if (!getBGRect().containsPoint(convertToNodeSpace(touch->getLocation()))) owner_->goBack();
    return true;
}

void HelpMenu::switchMode(int mode) {
    // Has to precede init(), which chooses the layout by helpMode_. Returning to the rules makes
    // no sound here.
    setHelpMode(mode);
    if (mode != kHelpRules) DNSoundManager::getInstance()->play(GameSound::kTap);
    init();
}

void HelpMenu::launchSupport() { bridge::openURL(links::supportPage()); }
