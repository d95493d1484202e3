/*
 * Shows notices on a strip that is built once, hidden, and then reused. Each call to show sets the
 * text, lays out the strip around it and starts the hold, fade and hide again. Visibility is the
 * state that show and getText share: while the node is visible its text still counts.
 */
#include "shell/notice_line.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "records/settings.h"
#include "text/text_tables.h"

namespace {

constexpr float kTextSize = 22;    // in points of a 640-point screen side
constexpr float kHeightAt = 0.8f;  // of the screen, from the bottom: below the header
constexpr float kMargin = 0.04f;   // of the screen width, each side
const engine::Color4B kStripColor{20, 20, 20, 200};

}  // namespace

engine::Ref<NoticeLine> NoticeLine::create() {
    auto line = engine::make<NoticeLine>();
    return line->init() ? line : nullptr;
}

bool NoticeLine::init() {
    strip_ = engine::ColorLayer::create(kStripColor, {1, 1});
    addChild(strip_, 0);
    const int lang = Settings::getLang();
    label_ = engine::Label::createWithTTF("", texts::ttfFont(lang), kTextSize, {}, engine::TextAlign::Center);
    addChild(label_, 1);
    setVisible(false);
    return true;
}

// Needs the text already set, since the strip takes its height from the label. At content scale 2
// the font is 11 and the padding 5.5, so text 30 high gets a strip of 41.
void NoticeLine::layOut() {
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    const float scale = engine::Director::getInstance().getContentScaleFactor();
    label_->setTTFSize(kTextSize / scale);
    label_->setDimensions({screen.width * (1 - 2 * kMargin), 0});
    const engine::Size text = label_->getContentSize();
    const float pad = kTextSize / scale / 2;
    label_->setPosition(screen.width / 2, screen.height * kHeightAt);
    strip_->setContentSize({screen.width, text.height + 2 * pad});
    strip_->setPosition(0, screen.height * kHeightAt - text.height / 2 - pad);
}

void NoticeLine::show(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    // New lines join a notice still on screen, even one that is fading; after the hide the text
    // starts afresh.
    std::string text = isVisible() ? label_->getString() : std::string();
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    label_->setString(text);
    layOut();
    // Without this the earlier sequence would hide the new text too soon.
    stopAllActions();
    setVisible(true);
    // An earlier fade may have left the opacity low.
    setOpacity(255);
    runAction(engine::Sequence::create({engine::DelayTime::create(kHoldSeconds),
                                        engine::FadeOut::create(kFadeSeconds), engine::Hide::create()}));
}

std::string NoticeLine::getText() const { return isVisible() ? label_->getString() : std::string(); }
