/*
 * Makes labels, icons and frame sizes for windows. Both label makers pick fonts by the current
 * language, one taking a single font and the other a chain. A label too wide for its place is then
 * shortened or scaled down by its measured width, while icons and frames take their size from a
 * height or the screen.
 */
#include "shell/window_parts.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "records/settings.h"
#include "shell/touch_target.h"
#include "text/text_tables.h"

namespace record_windows {

engine::Ref<engine::Label> label(const std::string& text, float size, engine::Vec2 anchor) {
    auto l = engine::Label::createWithTTF(text, texts::ttfFont(Settings::getLang()), size);
    l->setAnchorPoint(anchor);
    return l;
}

engine::Ref<engine::Label> playerTextLabel(const std::string& text, float size, engine::Vec2 anchor) {
    auto l = engine::Label::createWithTTFChain(text, texts::playerTextFonts(Settings::getLang()), size);
    l->setAnchorPoint(anchor);
    return l;
}

void cutToWidth(engine::Label* label, float maxWidth) {
    if (widthOf(label) <= maxWidth) return;
    // Works on code points, so dropping the last one can't leave half a UTF-8 sequence.
    std::u32string text = engine::decodeUtf8(label->getString());
    while (!text.empty()) {
        text.pop_back();
        while (!text.empty() && text.back() == U' ') text.pop_back();
        label->setString(engine::encodeUtf8(text) + "\u2026");
        if (widthOf(label) <= maxWidth) return;
    }
    // Reached when even the ellipsis alone is too wide, or the text was empty.
    label->setString("");
}

void fitWidth(engine::Node* node, float maxWidth) {
    const float w = widthOf(node);
    // The measured width includes the present scale, so that is multiplied in: 0.5 at 200 wide
    // with a limit of 100 gives 0.25.
    if (w > maxWidth && w > 0) node->setScale(node->getScaleX() * maxWidth / w);
}

engine::Ref<engine::Node> iconOfHeight(const std::string& frame, float height) {
    auto icon = engine::Sprite::createWithFrameName(frame);
    const float h = icon->getContentSize().height;
    if (h > 0) icon->setScale(touchSide(height) / h);
    auto node = engine::Node::create();
    node->setContentSize({widthOf(icon), heightOf(icon)});
    icon->setPosition(widthOf(icon) / 2, heightOf(icon) / 2);
    node->addChild(icon);
    return node;
}

engine::Size frameSize(float widthShare, float heightShare) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return {win.width * widthShare, win.height * heightShare};
}

}  // namespace record_windows
