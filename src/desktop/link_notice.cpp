/*
 * Shows a message and the address that could not be opened as centred text on a dark box, and
 * hides it again after a fixed time. Each show() rebuilds the box and label from scratch and
 * starts the timer that calls hide(). Visibility is the state that counts: text() depends on it,
 * since the label stays in place after hiding.
 */
#include "desktop/link_notice.h"

#include "engine/director.h"
#include "text/text_tables.h"

#include <algorithm>

namespace {

// Long enough to read an address and type it elsewhere.
constexpr float kShownSeconds = 12;
// Points at content scale 1, as the game's own texts.
constexpr float kTextSize = 26;
constexpr engine::Color4B kBox{15, 15, 15, 240};

// Language 1 gets the Japanese wording, every other number the English.
std::string message(int lang) {
    return lang == 1 ? "ウェブブラウザーでページを開けませんでした。次のアドレスを開いてください:"
                     : "No web browser could open the page. Open this address yourself:";
}

}  // namespace

engine::Ref<LinkNotice> LinkNotice::create() {
    engine::Ref<LinkNotice> notice(new LinkNotice());
    notice->init();
    return notice;
}

bool LinkNotice::init() {
    if (!Node::init()) return false;
    setVisible(false);
    return true;
}

void LinkNotice::show(const std::string& target, engine::Size screen, int lang) {
    removeAllChildren();
    const float scale = engine::Director::getInstance().getContentScaleFactor();
    // The size shrinks as the content scale grows: at scale 2, 26 becomes 13. A scale of zero or
    // less counts as 1, which avoids dividing by zero.
    const float size = kTextSize / (scale > 0 ? scale : 1);
    const float width = screen.width * 0.8f;
    // A long address, with no space to wrap at, breaks where the line is full.
    label_ = engine::Label::createWithTTF(message(lang) + "\n" + target, texts::ttfFont(lang), size, {},
                                          engine::TextAlign::Center);
    label_->setMaxLineWidth(width);
    const engine::Size text = label_->getContentSize();
    const float pad = size;
    // One text size of padding goes on each side: at size 13, a 300 by 40 text gets a 326 by 66
    // box, never wider than the screen.
    const engine::Size boxSize{std::min(screen.width, text.width + 2 * pad), text.height + 2 * pad};
    box_ = engine::ColorLayer::create(kBox, boxSize);
    box_->setPosition((screen.width - boxSize.width) / 2, (screen.height - boxSize.height) / 2);
    addChild(box_, 0);
    label_->setPosition(screen.width / 2, screen.height / 2);
    addChild(label_, 1);
    setVisible(true);
    scheduleOnce([this] { hide(); }, kShownSeconds, "hide");
}

void LinkNotice::hide() {
    // Without this, the timer of a notice hidden early could cut short the next one.
    unschedule("hide");
    setVisible(false);
}

std::string LinkNotice::text() const { return isVisible() && label_ ? label_->getString() : std::string(); }
