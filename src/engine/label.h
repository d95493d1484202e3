#pragma once
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/node.h"
#include "engine/text_layout.h"

namespace engine {

// A text node, TrueType or bitmap font. Its content size is the laid-out
// text (see TextBox), known at once after every change. The colour tints the
// text. Anchor (0.5, 0.5).
class Label : public Node {
public:
    static Ref<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                    Size dimensions = {}, TextAlign align = TextAlign::Left,
                                    VerticalAlign verticalAlign = VerticalAlign::Top);
    // A TrueType label whose font takes the characters it lacks from the
    // other files in turn (TrueTypeFont::getChain).
    static Ref<Label> createWithTTFChain(const std::string& text, const std::vector<std::string>& fontFiles,
                                         float fontSize, Size dimensions = {},
                                         TextAlign align = TextAlign::Left,
                                         VerticalAlign verticalAlign = VerticalAlign::Top);
    static Ref<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                       TextAlign align = TextAlign::Left, float maxLineWidth = 0);

    Label();
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextAlign align, VerticalAlign verticalAlign);
    bool initWithTTFChain(const std::string& text, const std::vector<std::string>& fontFiles, float fontSize,
                          Size dimensions, TextAlign align, VerticalAlign verticalAlign);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextAlign align,
                        float maxLineWidth);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return box_.maxLineWidth; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return box_.dimensions; }
    void setAlignment(TextAlign align);
    void setAlignment(TextAlign align, VerticalAlign verticalAlign);
    TextAlign getAlignment() const { return box_.align; }
    VerticalAlign getVerticalAlignment() const { return box_.verticalAlign; }

    // TrueType only: another size of the same font.
    void setTTFSize(float size);
    float getTTFSize() const;
    bool isTrueType() const { return ttf_ != nullptr; }
    bool isBitmapFont() const { return bmfont_ != nullptr; }
    const Font* getFont() const;

    std::size_t getLineCount() const { return layout_.lines.size(); }
    const TextLayout& getLayout() const { return layout_; }

    // TrueType only: a ring of the colour around every glyph, width in
    // points (0: none), so text reads over any picture.
    void setOutline(Color3B color, float width);
    float getOutlineWidth() const { return outlineWidth_; }
    Color3B getOutlineColor() const { return outlineColor_; }

    void setContentSize(Size s) override;  // labels size themselves: same as setDimensions
    void draw(Canvas& canvas, const Affine& toWorld, float opacity) override;

private:
    void relayout();
    void drawTrueTypeLine(Canvas& canvas, const LayoutLine& line, const Affine& toWorld, Color4B color) const;
    std::string text_;
    TextBox box_;
    Ref<TrueTypeFont> ttf_;
    Ref<BitmapFont> bmfont_;
    TextLayout layout_;
    Color3B outlineColor_{0, 0, 0};
    float outlineWidth_ = 0;
};

}  // namespace engine
