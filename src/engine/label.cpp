/*
 * Lays out a string in a TrueType chain or a bitmap font and draws the result. The init functions
 * and setters store their input in the text, the box and the font pointers, then relayout()
 * rebuilds the cached layout and the node's content size. draw() works from that cache, so a
 * change to text, box or font must go through relayout() to be seen. The init functions leave at
 * most one of the two font pointers set, and drawing branches on it. The outline is painted around
 * the text without affecting the layout.
 */
#include "engine/label.h"

#include <algorithm>

#include "engine/canvas.h"

namespace engine {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

// The init result is dropped: a font that fails to load still gives a non-null label, which draws
// nothing.
Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions, TextAlign align, VerticalAlign verticalAlign) {
    Ref<Label> l = make<Label>();
    l->initWithTTF(text, fontFile, fontSize, dimensions, align, verticalAlign);
    return l;
}

Ref<Label> Label::createWithTTFChain(const std::string& text, const std::vector<std::string>& fontFiles,
                                     float fontSize, Size dimensions, TextAlign align,
                                     VerticalAlign verticalAlign) {
    Ref<Label> l = make<Label>();
    l->initWithTTFChain(text, fontFiles, fontSize, dimensions, align, verticalAlign);
    return l;
}

Ref<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextAlign align,
                                   float maxLineWidth) {
    Ref<Label> l = make<Label>();
    l->initWithBMFont(fntFile, text, align, maxLineWidth);
    return l;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                        TextAlign align, VerticalAlign verticalAlign) {
    return initWithTTFChain(text, {fontFile}, fontSize, dimensions, align, verticalAlign);
}

bool Label::initWithTTFChain(const std::string& text, const std::vector<std::string>& fontFiles,
                             float fontSize, Size dimensions, TextAlign align, VerticalAlign verticalAlign) {
    text_ = text;
    box_.dimensions = dimensions;
    box_.align = align;
    box_.verticalAlign = verticalAlign;
    ttf_ = TrueTypeFont::getChain(fontFiles, fontSize);
    // Clearing the other font kind keeps getFont() and draw() unambiguous when a label is
    // initialised again.
    bmfont_ = nullptr;
    relayout();
    return ttf_ != nullptr;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextAlign align,
                           float maxLineWidth) {
    text_ = text;
    // The box's dimensions and vertical alignment are not parameters here, so they keep their
    // earlier values.
    box_.align = align;
    box_.maxLineWidth = maxLineWidth;
    bmfont_ = BitmapFont::get(fntFile);
    ttf_ = nullptr;
    relayout();
    return bmfont_ != nullptr;
}

const Font* Label::getFont() const {
    if (ttf_) return ttf_;
    return bmfont_;
}

void Label::relayout() {
    const Font* font = getFont();
    layout_ = font ? layoutText(*font, text_, box_) : TextLayout{};
    // Without a font there is nothing to measure, so the node takes the requested dimensions.
    if (!font) layout_.size = box_.dimensions;
    // The qualified call is needed: Label's own override goes to setDimensions(), which would
    // overwrite the requested box with the measured size and enter relayout() again.
    Node::setContentSize(layout_.size);
    markSceneChanged();
}

void Label::setString(const std::string& text) {
    // Unchanged text costs one comparison, so callers may set it repeatedly without a new layout.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    if (width == box_.maxLineWidth) return;
    box_.maxLineWidth = width;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    if (dimensions == box_.dimensions) return;
    box_.dimensions = dimensions;
    relayout();
}

void Label::setContentSize(Size s) { setDimensions(s); }

void Label::setOutline(Color3B color, float width) {
    outlineColor_ = color;
    // A negative width becomes 0, which turns the outline off.
    outlineWidth_ = std::max(0.0f, width);
    markSceneChanged();
}

void Label::setAlignment(TextAlign align) {
    if (align == box_.align) return;
    box_.align = align;
    relayout();
}

void Label::setAlignment(TextAlign align, VerticalAlign verticalAlign) {
    box_.verticalAlign = verticalAlign;
    box_.align = align;
    relayout();
}

void Label::setTTFSize(float size) {
    if (!ttf_ || size == ttf_->getSize()) return;
    // The font is swapped only when the new size loads; otherwise the old font and layout stay in
    // place.
    if (Ref<TrueTypeFont> f = TrueTypeFont::getChain(ttf_->getChainFiles(), size)) {
        ttf_ = f;
        relayout();
    }
}

float Label::getTTFSize() const { return ttf_ ? ttf_->getSize() : 0; }

// A line in one font is one draw; with a chain, each run of characters one
// font draws is its own draw, on the line's baseline.
void Label::drawTrueTypeLine(Canvas& canvas, const LayoutLine& line, const Affine& toWorld,
                             Color4B color) const {
    // Moves the origin to the bottom-left corner of the line's box.
    const Affine lineToWorld = toWorld * Affine::translation(line.box.origin.x, line.box.origin.y);
    if (ttf_->getChainFiles().size() < 2) {
        canvas.drawTextLine(*ttf_, line.text, line.box.size, lineToWorld, color);
        return;
    }
    const float baseline = line.box.size.height - ttf_->getAscent();
    const std::u32string cps = decodeUtf8(line.text);
    std::u32string run;
    float x = 0, runX = 0;
    const TrueTypeFont* runFont = nullptr;
    auto flush = [&] {
        if (!run.empty()) {
            const Size box{x - runX, baseline + runFont->getAscent()};
            canvas.drawTextLine(*runFont, encodeUtf8(run), box, lineToWorld * Affine::translation(runX, 0),
                                color);
        }
        run.clear();
        runX = x;
    };
    char32_t previous = 0;
    for (char32_t cp : cps) {
        const TrueTypeFont* f = &ttf_->fontFor(cp);
        if (f != runFont) {
            // Must come before runFont changes, since flush draws with it. On the first character
            // the run is empty, so the null runFont is not used.
            flush();
            runFont = f;
        }
        // Kerning is applied across a font change too. It is added before runX is set, so it
        // shifts a new run instead of widening its box.
        if (previous) x += ttf_->getKerning(previous, cp);
        if (run.empty()) runX = x;
        x += ttf_->getAdvance(cp);
        run.push_back(cp);
        previous = cp;
    }
    flush();
}

void Label::draw(Canvas& canvas, const Affine& toWorld, float opacity) {
    const Color3B c = getColor();
    // Expects opacity in 0..1. Adding 0.5 rounds to nearest, as the cast truncates: 0.5 gives 128.
    const Color4B color{c.r, c.g, c.b, static_cast<std::uint8_t>(opacity * 255.0f + 0.5f)};
    if (ttf_) {
        if (outlineWidth_ > 0) {
            // The text drawn in the outline's colour at eight offsets on every
            // ring out to the width, a point apart, so thin strokes leave no gap.
            const Color4B ring{outlineColor_.r, outlineColor_.g, outlineColor_.b, color.a};
            // A width of 2.5 gives rings at 1, 2 and 2.5. Capping d at the width makes the last
            // ring land exactly on it, which is what ends the loop.
            for (float d = std::min(1.0f, outlineWidth_);; d = std::min(d + 1.0f, outlineWidth_)) {
                // 0.7071 is about 1/√2, which puts the diagonal copies at the same distance d as
                // the straight ones.
                const float e = d * 0.7071f;
                const Vec2 offsets[8] = {{d, 0}, {-d, 0}, {0, d},  {0, -d},
                                         {e, e}, {-e, e}, {e, -e}, {-e, -e}};
                for (const Vec2& o : offsets)
                    for (const LayoutLine& line : layout_.lines)
                        if (!line.text.empty() && line.box.size.width > 0)
                            drawTrueTypeLine(canvas, line, toWorld * Affine::translation(o.x, o.y), ring);
                if (d >= outlineWidth_) break;
            }
        }
        // Drawn after all the rings, so one glyph's outline cannot cover its neighbour's fill.
        for (const LayoutLine& line : layout_.lines) {
            if (line.text.empty() || line.box.size.width <= 0) continue;
            drawTrueTypeLine(canvas, line, toWorld, color);
        }
        return;
    }
    if (!bmfont_) return;
    // Glyph measures are in page pixels while pens are in points, hence the divisions below.
    const float ppp = bmfont_->getPixelsPerPoint();
    const float ascent = bmfont_->getAscent();
    for (const LayoutGlyph& g : layout_.glyphs) {
        const BitmapGlyph* glyph = bmfont_->getGlyph(g.cp);
        // Glyphs without a picture, such as a space, need no quad.
        if (!glyph || glyph->rect.size.width <= 0 || glyph->rect.size.height <= 0) continue;
        const Texture* page = bmfont_->getPage(glyph->page);
        if (!page) continue;
        // Pens sit on the baseline with y up, while glyph offsets run down from the line top. With
        // pen y 10, ascent 20, yOffset 4, height 16 and 2 pixels per point, the top is 30 - 2 = 28
        // and the bottom 28 - 8 = 20.
        const float lineTop = g.pen.y + ascent;
        const float x0 = g.pen.x + glyph->xOffset / ppp;
        const float y1 = lineTop - glyph->yOffset / ppp;
        const float x1 = x0 + glyph->rect.size.width / ppp;
        const float y0 = y1 - glyph->rect.size.height / ppp;
        const Rect& r = glyph->rect;
        TexturedQuad q;
        q.corner[0] = toWorld.apply({x0, y0});
        q.corner[1] = toWorld.apply({x1, y0});
        q.corner[2] = toWorld.apply({x1, y1});
        q.corner[3] = toWorld.apply({x0, y1});
        // Same corner order as above, from bottom left anticlockwise. Page y runs down, so the
        // bottom corners take getMaxY().
        q.texel[0] = {r.getMinX(), r.getMaxY()};
        q.texel[1] = {r.getMaxX(), r.getMaxY()};
        q.texel[2] = {r.getMaxX(), r.getMinY()};
        q.texel[3] = {r.getMinX(), r.getMinY()};
        canvas.drawTexture(*page, q, color);
    }
}

}  // namespace engine
